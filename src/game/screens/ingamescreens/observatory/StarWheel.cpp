/*
 * Runs the star chart: restores the recorded constellation and star, slides neighbours into the
 * panel and matches taps to named stars. A press arrives in onDragBegan and its release in onDrag,
 * and together they end in slide() or StarHitCheck(). `shown_` owns the pictures and regions of
 * what is on view, `currentConstel` names the constellation at rest, and `Animating` keeps touches
 * out during a slide. Changes are written at once to the record that onLoadAssets reads on the
 * next visit.
 */
#include "screens/ingamescreens/observatory/StarWheel.h"

#include <cmath>
#include <string>
#include <vector>

#include "Clues.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"
#include "screens/ingamescreens/observatory/StarCatalogue.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(StarWheel);

namespace {
// Loading, saving and the record shape at the end all go by this one name.
constexpr const char* kRecord = "StarWheel";
constexpr std::uint32_t kLcdColour = 0x00CCFF;
constexpr const char* kFont = "Fake Receipt";
}  // namespace

StarWheel::StarWheel(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::StarWheel) {}

Scene::FileTable StarWheel::files() const {
    return {
        {"starWheel_03", "StarWheel_SpriteSheet_02.png"},
        {"starWheel_04", "StarWheel_SpriteSheet_02.xml"},
        {"starWheel_05", "plate_star_wheel_v001a002.ktx"},
    };
}

std::shared_ptr<eng::TextField> StarWheel::makeLine(const std::string& place, float size,
                                                    eng::HAlign h, const std::string& text) {
    auto line = std::make_shared<eng::TextField>(200, 65, text, kFont, size, kLcdColour);
    line->setName(place);
    line->setHAlign(h);
    line->setVAlign(eng::VAlign::Top);
    line->setTouchable(false);
    // `place` serves as the object's name and as its layout key; without a layout entry the line
    // keeps its default position.
    if (auto p = layout().picture(place)) line->setPosition(p->x, p->y);
    addChild(line);
    return line;
}

void StarWheel::onLoadAssets() {
    deepBg = std::make_shared<eng::Quad>(800.f, 480.f, 0x000000);
    deepBg->setName("deepBg");
    constelHolder = std::make_shared<eng::Container>();
    constelHolder->setName("constelHolder");
    constelHolder->setPosition(kHolderX, kHolderY);
    constelHolder->setTouchable(false);
    // The plate hides the constellations outside its round window: cut to the window's box,
    // a slide draws no more than shows.
    if (auto w = layout().picture("ConstelWindow"))
        constelHolder->setClip({w->x - kHolderX, w->y - kHolderY, w->w, w->h});
    addPlate("plate_star_wheel_v001a002");
    // Both inserts go to index 0, so the second pushes the first up: from back to front the result
    // is black quad, constellations, plate. Swapping the two lines would put the black over the
    // stars.
    addChildAt(constelHolder, 0);
    addChildAt(deepBg, 0);
    buttonRight = addElement("btn_right_v001a001");
    buttonLeft = addElement("btn_left_v001a001");
    ConstelText = makeLine("ConstelText", 20, eng::HAlign::Left, kNone);
    StarText = makeLine("StarText", 20, eng::HAlign::Left, kNone);
    SyncText = makeLine("SyncText", 12, eng::HAlign::Right, kNoSync);

    // Read once during loading; the touch handlers and the remarks below go by this flag rather
    // than by the record.
    ConstelActive = recordIs("Quantum", "PowerTubed", "green");
    if (ConstelActive) {
        // A stored constellation outside the cycle reads as none stored.
        const eng::Json* stored = recordValue(kRecord, "currentConstel");
        // The type test comes before get<std::string>(), and a rejected value leaves the default,
        // Capricornus, in place.
        if (stored && stored->is_string() && stars::find(stored->get<std::string>()))
            currentConstel = stored->get<std::string>();
        // This has to come first: CreateStars and CreateStarHits return without doing anything
        // while `shown_` has no entry for the name.
        makeConstel(currentConstel, 0);
        CreateStars(currentConstel);
        CreateStarHits(currentConstel);
        ConstelText->setText(currentConstel);
        const eng::Json* star = recordValue(kRecord, "currentStar");
        if (star && star->is_string() &&
            (star->get<std::string>() == kNone || stars::isDisplayText(star->get<std::string>()))) {
            StarText->setText(star->get<std::string>());
            // The sync state is not stored; it is worked out again from the recorded star.
            if (star->get<std::string>() == clues::kTargetStar) SyncText->setText(kSync);
        }
    } else {
        ConstelText->setVisible(false);
        StarText->setVisible(false);
        SyncText->setVisible(false);
    }
    addRegion("hit_Constel");
    addRegion("hit_lcd");
    addRegion("hit_buttonLeft");
    addRegion("hit_buttonRight");
    // The dark chart only answers with remarks; the arrows do nothing.
    onTap(
        "hit_Constel", [this] { return !ConstelActive; },
        [this] { remark("A viewing panel... Doesn't seem to be working."); });
    onTap(
        "hit_lcd", [this] { return !ConstelActive; },
        [this] { remark("A small LCD screen. No Output."); });
    addGoBack(SceneName::Telescope, GamePlayHandler::TelescopeObj);
    setModal([this](eng::Point, bool) { return Animating; });
}

void StarWheel::onGoBack() {
    sfx().PlaySFX_Powm();
    FadeOut(SceneName::Telescope, GamePlayHandler::TelescopeObj);
}

// ---- touches -----------------------------------------------------------------------------

bool StarWheel::onDragBegan(eng::Point p) {
    if (!ConstelActive) return false;
    // The touch is followed to its release, which may end a swipe or a star tap.
    if (inRegion("hit_Constel", p)) {
        // Zero doubles as "no press in the panel", which is why onDrag turns away values of zero
        // or less.
        MouseDownX = int(p.x);
        return true;
    }
    // A swipe counts only from a press in the panel: any other press forgets the point of
    // one that was let go outside it.
    MouseDownX = 0;
    if (inRegion("hit_buttonLeft", p))
        slide("prev");
    else if (inRegion("hit_buttonRight", p))
        slide("next");
    else if (inRegion("hit_lcd", p))
        remark("The screen gives information on constellation and stars on view-panel.");
    return true;
}

// Acts on the release alone. With a press at x = 400, a release at 340 gives -60 and slides to the
// next constellation; one at 360 gives -40 and counts as a tap at the release point. A distance of
// exactly 50 is still a tap.
void StarWheel::onDrag(DragPhase phase, eng::Point p) {
    if (phase != DragPhase::Ended || Animating || !ConstelActive) return;
    if (MouseDownX <= 0 || !inRegion("hit_Constel", p)) return;
    MouseUpX = int(p.x);
    const int distance = MouseUpX - MouseDownX;
    if (distance > kSwipe) {
        slide("prev");
    } else if (distance < -kSwipe) {
        slide("next");
    } else {
        // A tap clears the points here; after a swipe the slide clears them when it ends.
        MouseDownX = MouseUpX = 0;
        StarHitCheck(currentConstel, p);
    }
}

void StarWheel::StarHitCheck(const std::string& constel, eng::Point stagePoint) {
    const stars::Constellation* c = stars::find(constel);
    const Shown* on = shown(constel);
    if (c && on) {
        // The first hit in table order wins, so where two regions overlap the star listed earlier
        // answers.
        for (const stars::Star& s : c->named) {
            auto it = on->hits.find(s.field);
            if (it == on->hits.end()) continue;
            const auto& poly = it->second;
            const bool hit = c->rectangles ? poly->boundsIn(nullptr).contains(stagePoint)
                                           : poly->containsStagePoint(stagePoint);
            if (!hit) continue;
            sfx().PlaySFX_Click();
            const std::string text = stars::displayText(s.field);
            StarText->setText(text);
            // Only Leo changes the sync line. Elsewhere it keeps the failure text set at the end
            // of a slide, and in Leo a tap on another star brings that text back.
            if (constel == "Leo") SyncText->setText(text == clues::kTargetStar ? kSync : kNoSync);
            break;
        }
    }
    // Runs on a miss too, and then writes back the text already on display.
    SaveStar(StarText->text());
}

void StarWheel::SaveStar(const std::string& StarName) {
    setRecord(kRecord, "currentStar", StarName);
}

// ---- constellations ----------------------------------------------------------------------

const StarWheel::Shown* StarWheel::shown(const std::string& constel) const {
    auto it = shown_.find(constel);
    return it == shown_.end() ? nullptr : &it->second;
}

// Creates or resets the entry for `name` and hangs its container in the holder, without stars or
// regions yet. `x` is the starting offset: 0 at rest, plus or minus kSlide for a slide. The
// returned reference survives later insertions, since std::map does not move its elements.
StarWheel::Shown& StarWheel::makeConstel(const std::string& name, float x) {
    Shown& s = shown_[name];
    // Drops pictures and regions left from an earlier entry of the same name.
    s = Shown{};
    s.sprite = std::make_shared<eng::Container>();
    s.sprite->setName(name + "Sprite");
    s.sprite->setPosition(x, 0);
    s.sprite->setTouchable(false);
    s.picture = std::make_shared<eng::Image>(assets.getTexture(name));
    s.picture->setName(name);
    s.sprite->addChild(s.picture);
    constelHolder->addChild(s.sprite);
    return s;
}

void StarWheel::CreateStars(const std::string& constel) {
    const stars::Constellation* c = stars::find(constel);
    auto it = shown_.find(constel);
    if (!c || it == shown_.end()) return;
    Shown& s = it->second;
    // Children are added in this order, so it decides which star lies over which.
    for (const stars::Picture& p : stars::pictureOrder(*c)) {
        auto pic = std::make_shared<eng::Image>(assets.getTexture(stars::texture(p.colour)));
        pic->setName(p.field);
        pic->setTouchable(false);
        // Every star picture hangs on the point (40, 36) of its texture.
        pic->setPivotX(40);
        pic->setPivotY(36);
        if (p.lesser) pic->setScale(0.5f);
        // Layout boxes are in stage coordinates: take the box's centre, then remove the holder's
        // offset. A box at x = 100 with width 80 puts the pivot at 100 + 40 - 3 = 137.
        if (auto place = layout().picture(p.field))
            pic->setPosition(place->x + place->w / 2 - kHolderX,
                             place->y + place->h / 2 - kHolderY);
        s.sprite->addChild(pic);
        s.stars[p.field] = pic;
    }
}

void StarWheel::CreateStarHits(const std::string& constel) {
    const stars::Constellation* c = stars::find(constel);
    auto it = shown_.find(constel);
    if (!c || it == shown_.end()) return;
    Shown& s = it->second;
    for (const stars::Star& star : c->named) {
        const std::string name = std::string("hit_") + star.field;
        std::vector<eng::Point> corners = layout().region(name);
        // Moves the outline from stage to holder coordinates, because the polygon lives in a
        // container inside the holder.
        for (eng::Point& pt : corners) pt = {pt.x - kHolderX, pt.y - kHolderY};
        auto poly = std::make_shared<eng::Polygon>(std::move(corners));
        poly->setName(name);
        // The polygon is there for its geometry only; StarHitCheck asks it directly, so it needs
        // neither visibility nor touches of its own.
        poly->setAlpha(0);
        poly->setTouchable(false);
        s.sprite->addChild(poly);
        s.hits[star.field] = poly;
    }
}

// ---- sliding -----------------------------------------------------------------------------

std::string StarWheel::getNextPrevConstel(const std::string& NextPrev) {
    Animating = true;
    return stars::neighbour(currentConstel, NextPrev == "next");
}

void StarWheel::slide(const std::string& NextPrev) {
    CreateNextPrevConstel(NextPrev, getNextPrevConstel(NextPrev));
}

// Blanks the display, builds the incoming constellation off to one side and moves both containers
// together. For "next" the new one travels from 475 to 0 while the old one goes from 0 to -475;
// "prev" mirrors this.
void StarWheel::CreateNextPrevConstel(const std::string& NextPrev, const std::string& ConstelName) {
    Animating = true;
    const bool next = NextPrev == "next";
    sfx().PlaySFX_ClickTiny();
    ConstelText->setText(kNone);
    StarText->setText(kNone);
    SyncText->setText("");
    // The recorded star belonged to the constellation now leaving.
    SaveStar(kNone);
    const std::string outgoing = currentConstel;
    // Looked up before makeConstel inserts; std::map insertions leave the iterator valid.
    auto out = shown_.find(outgoing);
    Shown& in = makeConstel(ConstelName, next ? kSlide : -kSlide);
    std::shared_ptr<eng::Container> outSprite =
        out != shown_.end() ? out->second.sprite : std::shared_ptr<eng::Container>();
    // Recorded as the slide starts, so a visit cut short reopens on the new constellation, while
    // `currentConstel` changes only at the end.
    setRecord(kRecord, "currentConstel", ConstelName);
    CreateStars(ConstelName);
    auto inSprite = in.sprite;
    if (outSprite) {
        // The callback runs after this function has returned, so it holds copies of the names and
        // a shared pointer to the container rather than the reference parameters.
        tween(outSprite, eng::Prop::X, next ? -kSlide : kSlide, kSlideTime, eng::Ease::EaseInOut,
              [this, outgoing, outSprite, ConstelName] {
                  constelHolder->removeChild(outSprite, true);
                  // The test keeps the entry of the constellation now on view from being erased if
                  // both names are the same.
                  if (outgoing != ConstelName) shown_.erase(outgoing);
                  currentConstel = ConstelName;
                  ConstelText->setText(ConstelName);
                  SyncText->setText(kNoSync);
                  Animating = false;
                  // Until this point the incoming constellation has no tap regions.
                  CreateStarHits(ConstelName);
              });
    }
    tween(inSprite, eng::Prop::X, 0, kSlideTime, eng::Ease::EaseInOut,
          [this] { MouseUpX = MouseDownX = 0; });
}

// The chart's record: a constellation of the cycle at rest, and the star line's text (a named
// star's, or none).
MC_RECORD_SHAPE(kRecord, [] {
    // The star list starts with the "none" text and holds display forms, matching what SaveStar
    // writes.
    std::vector<std::string> constellations, shown{StarWheel::kNone};
    for (const stars::Constellation& c : stars::catalogue()) {
        constellations.emplace_back(c.name);
        for (const stars::Star& s : c.named) shown.push_back(stars::displayText(s.field));
    }
    return std::vector<records::Field>{{"currentConstel", records::oneOf(constellations)},
                                       {"currentStar", records::oneOf(shown)}};
}());
