/*
 * Drives the real game headless for room tests and checks scene drawings for overlaps. One
 * PlayDriver is made per suite and shared by its tests, so newGame and resume first go back to the
 * menu, prepare the progress store there and then start play on it. The fixture itself is new for
 * each test, with its sound mark at 0, and those two move the mark past whatever the shared driver
 * logged before. drawingFault stands apart: it reads a layout and needs no running game.
 */
#include "GroundFloorTest.h"

#include <algorithm>
#include <set>

#include "Game.h"
#include "Save.h"
#include "screens/GamePlayHandler.h"
#include "screens/Scene.h"
#include "screens/SceneLayout.h"
#include "screens/hud/Menu.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemCatalogue.h"

namespace groundfloor {

namespace {

// Goes depth first, an object before its children, so of several with one name the first in child
// order is returned; null when none has it.
const eng::DisplayObject* findNamed(const eng::DisplayObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    if (auto* c = dynamic_cast<const eng::Container*>(&o)) {
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* hit = findNamed(*c->getChildAt(i), name)) return hit;
    }
    return nullptr;
}

}  // namespace

std::string iconOf(const std::string& item) {
    const ItemInfo* info = findItem(item);
    return info ? info->icon : "";
}

std::unique_ptr<PlayDriver> RoomTest::shared_;

void RoomTest::SetUpTestSuite() {
    shared_ = std::make_unique<PlayDriver>();
}

void RoomTest::TearDownTestSuite() {
    shared_.reset();
}

RoomTest::RoomTest() : d(*shared_) {}

bool RoomTest::toMenu() {
    // Back to the menu the player's way: much quicker than a new start of the program.
    if (!d.host()) return d.toMenu();
    // The introduction has no menu button: it is played to its end.
    d.advanceUntil([&] {
        // The condition itself taps the middle of the stage each time it is asked, which moves the
        // introduction on until another scene is there.
        if (d.sceneClass() != "IntroSequence") return true;
        d.tap(400, 240);
        return false;
    });
    d.advance(2.2);  // whatever change is under way ends first
    GamePlayHandler* h = d.host();
    if (!h || !h->MenuButtonObj || !h->MenuButtonObj->picture) return false;
    const eng::Rect r = h->MenuButtonObj->picture->boundsIn(nullptr);
    d.tap(r.x + r.w / 2, r.y + r.h / 2);
    return d.toMenu();
}

bool RoomTest::newGame() {
    if (!toMenu()) return false;
    d.game().SavedGame->ClearSavedGame();
    if (!d.startPlay()) return false;
    newSounds();
    return d.sceneClass() == "IntroSequence";
}

eng::Point RoomTest::layoutPoint(const std::string& folder, const std::string& region) const {
    const SceneLayout l =
        SceneLayout::read(d.mediaDir() + "/graphics/InGame/" + folder + "/layout.json");
    const auto pts = l.region(region);
    // The middle of the outline's box: the outlines used here are convex.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const eng::Point& p : pts) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // A region without points gives (0, 0), as the two start values cancel out.
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

bool RoomTest::resume(const std::string& room, const eng::Json& progress, double settle) {
    if (!toMenu()) return false;
    Save& save = *d.game().SavedGame;
    // Old progress goes first, so that no key of an earlier test remains; the records are all
    // written before startPlay, which resumes from them.
    save.ClearSavedGame();
    save.DeclareSavedGame();
    for (auto it = progress.begin(); it != progress.end(); ++it) {
        if (it.key() == "Inventory")
            save.SaveInventoryData(it.value());
        else
            save.SaveRoomData(it.key(), it.value());
    }
    save.SaveCurrentRoom(room, room + "Obj");
    if (!d.startPlay()) return false;
    d.advance(settle);  // the black-out of the resume clears
    newSounds();
    return d.sceneClass() == room;
}

bool RoomTest::arrive(const std::string& cls) {
    const bool ok =
        d.advanceUntil([&] { return d.sceneClass() == cls && d.scene() && d.scene()->built(); });
    // Spent even when the wait failed; the result tells of the wait alone.
    d.advance(1.6);  // the longer of the two changes is over
    return ok;
}

void RoomTest::tap(const std::string& region) {
    // A failed assertion leaves just this helper, so the calling test goes on unless it checks for
    // the failure.
    ASSERT_TRUE(d.tapRegion(region)) << "no region " << region << " in " << d.sceneClass();
}

void RoomTest::arm(const std::string& item) {
    Inventory& inv = inventory();
    ASSERT_TRUE(d.giveItem(item));
    ASSERT_TRUE(d.closeCloseUp());
    // The button is a toggle: tapped with the bar closed, it would open it.
    if (inv.barOpen() && inv.toggleButton) {
        const eng::Rect r = inv.toggleButton->boundsIn(nullptr);
        d.tap(r.x + r.w / 2, r.y + r.h / 2);
        d.advance(0.4);
    }
    newSounds();
}

std::vector<std::string> RoomTest::newSounds() {
    std::vector<std::string> out;
    const auto& log = d.sounds();
    for (std::size_t i = soundMark_; i < log.size(); ++i)
        if (log[i].registry == "sfx" && log[i].what == "play") out.push_back(log[i].id);
    // Moves past the skipped entries too, so that none is looked at twice.
    soundMark_ = log.size();
    return out;
}

eng::Json RoomTest::stored(const std::string& key, const std::string& sub) const {
    const eng::Json& p = d.game().SavedGame->progress();
    auto it = p.find(key);
    // An absent key, an absent sub-key and a record that is no object all give null, which can't
    // be told from a stored null.
    if (it == p.end()) return eng::Json();
    if (sub.empty()) return *it;
    if (!it->is_object()) return eng::Json();
    auto s = it->find(sub);
    return s == it->end() ? eng::Json() : *s;
}

Inventory& RoomTest::inventory() const {
    return *d.host()->InventoryObj;
}

Scene& RoomTest::scene() const {
    return *d.scene();
}

bool RoomTest::shows(const std::string& texture) const {
    // A texture the scene lacks has alpha -1 and so counts as not shown, like a hidden one at 0.
    return alphaOf(texture) > 0;
}

float RoomTest::alphaOf(const std::string& texture) const {
    const eng::DisplayObject* o = d.scene() ? findNamed(scene(), texture) : nullptr;
    return o ? o->alpha() : -1;
}

bool RoomTest::hasRegion(const std::string& name) const {
    return d.regionPoint(name).has_value() && scene().regionNamed(name);
}

std::string drawingFault(const std::string& scene, const std::vector<std::string>& regions,
                         bool clearOfGoBack,
                         const std::vector<std::pair<std::string, std::string>>& mayOverlap) {
    const SceneLayout layout = SceneLayout::read(PlayDriver::defaultMediaDir() +
                                                 "/graphics/InGame/" + scene + "/layout.json");
    std::vector<std::shared_ptr<eng::Polygon>> shapes;
    for (const auto& r : regions) {
        // Fewer than three corners enclose nothing; returning here also keeps shapes and regions
        // on the same index.
        if (layout.region(r).size() < 3) return r + " is not drawn";
        shapes.push_back(std::make_shared<eng::Polygon>(layout.region(r)));
    }
    std::set<std::pair<std::string, std::string>> allowed;
    // Stored both ways round, as hits come in the order of regions, whatever order the caller
    // wrote the pair in.
    for (const auto& [a, b] : mayOverlap) allowed.insert({a, b}), allowed.insert({b, a});
    const eng::Rect back{690, 0, 106, 90};  // the go-back's picture
    const eng::Rect bag{0, 379, 100, 101}, box{601, 350, 199, 130};
    // Samples the middle of every second pixel each way, 240 rows of 400 points; an overlap
    // thinner than this grid can slip through.
    for (float y = 0.5f; y < 480; y += 2) {
        for (float x = 0.5f; x < 800; x += 2) {
            std::vector<std::string> hits;
            for (std::size_t i = 0; i < shapes.size(); ++i)
                if (shapes[i]->containsStagePoint({x, y})) hits.push_back(regions[i]);
            const std::string at = " at " + std::to_string(int(x)) + "," + std::to_string(int(y));
            for (std::size_t i = 0; i < hits.size(); ++i)
                for (std::size_t j = i + 1; j < hits.size(); ++j)
                    if (!allowed.count({hits[i], hits[j]}))
                        return hits[i] + " and " + hits[j] + " overlap" + at;
            // Overlaps were looked for first, so at a point with two faults the overlap is the one
            // reported.
            if (hits.empty()) continue;
            if (clearOfGoBack && back.contains({x, y}))
                return hits.front() + " reaches the go-back";
            if (bag.contains({x, y}) || box.contains({x, y}))
                return hits.front() + " lies under the HUD" + at;
        }
    }
    return "";
}

}  // namespace groundfloor
