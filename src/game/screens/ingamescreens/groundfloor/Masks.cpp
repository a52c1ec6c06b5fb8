/*
 * Runs the puzzle of the mask wall. Three flags hold what hangs at each place; the pictures and
 * the saved record are changed along with them. A press acts at once through onDragBegan, on the
 * top mask and on at most one place, while the winning order is checked only when the press ends.
 * Swapping takes two taps, with ArmedMask carrying the first choice to the second. Once solved,
 * the top mask becomes a flap that opens and closes over the coin.
 */
#include "screens/ingamescreens/groundfloor/Masks.h"

#include "Game.h"
#include "Save.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/hud/GoBackButton.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Masks);

namespace {

constexpr const char* kRecord = "Masks";
MC_RECORD_SHAPE(kRecord, records::each({"pos_1", "pos_2", "pos_3"},
                                       records::oneOf({"grey", "orange", "bull", "empty"})));
constexpr const char* kTopOn = "element_topMask_on_v001a002";
constexpr const char* kTopOff = "element_topMask_off_v001a002";

// Slot 2 gives "pos_2", which is the key in the record and, with "hit_" in front, the name of the
// tap region.
std::string slotKey(int slot) {
    return "pos_" + std::to_string(slot);
}

// Slot 2 with "bull" gives "element_pos2_bull_v001a002". Callers pass a mask word, not "empty";
// showSlot() sorts that out first.
std::string slotTexture(int slot, const std::string& mask) {
    return "element_pos" + std::to_string(slot) + "_" + mask + "_v001a002";
}

}  // namespace

Masks::Masks(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Masks) {}

Scene::FileTable Masks::files() const {
    return {
        {"masks_01", "plate_masks_v001a004.jpg"},
        {"masks_02", "Masks_Sprite.png"},
        {"masks_03", "Masks_Sprite.xml"},
    };
}

bool Masks::isMask(const std::string& content) {
    return content == "grey" || content == "orange" || content == "bull";
}

// A slot other than 1 or 2 falls through to the third place, so callers must keep to 1 to 3.
std::string& Masks::contentRef(int slot) {
    return slot == 1 ? pos_1_flag : slot == 2 ? pos_2_flag : pos_3_flag;
}

const std::string& Masks::content(int slot) const {
    return slot == 1 ? pos_1_flag : slot == 2 ? pos_2_flag : pos_3_flag;
}

const std::shared_ptr<eng::Image>& Masks::picture(int slot) const {
    return slot == 1 ? pos_1 : slot == 2 ? pos_2 : pos_3;
}

// Reads the record and not the three flags, so moving masks after the solution does not undo it.
bool Masks::solved() const {
    return recordIs(kRecord, "Solved", "yes");
}

// ---- building --------------------------------------------------------------------------

void Masks::onLoadAssets() {
    addPlate("plate_masks_v001a004");
    CoinCane = addElement("element_coin_cane_v001a001", false);
    CoinCane->setSmoothing(false);
    top_mask = addElement(kTopOn);
    top_mask->setSmoothing(false);
    // These three pictures match the starting values of the flags: grey, empty, orange. The bull
    // texture in the middle is only a start for a hidden picture; showSlot() sets the right one
    // before showing it.
    pos_1 = addElement(slotTexture(1, "grey"));
    pos_2 = addElement(slotTexture(2, "bull"), false);
    pos_3 = addElement(slotTexture(3, "orange"));
    for (int k = 1; k <= 3; ++k) picture(k)->setSmoothing(false);
    CreateMaskHit();
    CreateTopMaskHit(false);
    if (hasRecord(kRecord)) {
        for (int k = 1; k <= 3; ++k) {
            const eng::Json* v = recordValue(kRecord, slotKey(k));
            // A place whose value is missing or not a string keeps its starting mask, and so does
            // one with an unknown word below.
            if (!v || !v->is_string()) continue;
            const std::string& word = v->get_ref<const std::string&>();
            if (isMask(word) || word == "empty") {
                contentRef(k) = word;
                showSlot(k, word);
            }
        }
        // A solved wall is built open unless the player put the top mask back, so a missing
        // "TopMask" counts as open here.
        if (solved() && !recordIs(kRecord, "TopMask", "closed")) setTopMask(true);
    }
    addGoBack(SceneName::LivingRoom, GamePlayHandler::LivingRoomObj);
    // The go-back lies right above the plate; no mask reaches its corner.
    setChildIndex(goback, 1);
}

void Masks::CreateMaskHit() {
    for (int k = 1; k <= 3; ++k) addRegion("hit_" + slotKey(k));
}

// Both outlines go under the one name "hit_topmask", so tapTopMask() asks for the same region in
// either state.
void Masks::CreateTopMaskHit(bool open) {
    addRegion("hit_topmask", open ? "hit_topmask_open" : "hit_topmask");
}

void Masks::CreateCoinCaneHit() {
    addRegion("hit_CoinCane");
}

// Changes the picture only; callers keep the flag and the record in step. A word that is no mask,
// "empty" included, just hides the picture. For a mask, texture, size and position all change, and
// the alpha is raised because the place may have been empty before.
void Masks::showSlot(int slot, const std::string& mask) {
    const auto& pic = picture(slot);
    if (!isMask(mask)) {
        pic->setAlpha(0);
        return;
    }
    const std::string tex = slotTexture(slot, mask);
    pic->setTexture(assets.getTexture(tex));
    pic->readjustSize();
    if (auto p = layout().picture(tex)) pic->setPosition(p->x, p->y);
    pic->setAlpha(1);
}

// Changes the flag, pictures and regions but saves nothing, so the build can call it without
// writing to the record. Callers that act for the player store "TopMask" themselves.
void Masks::setTopMask(bool open) {
    TopMaskOpen = open;
    const char* tex = open ? kTopOff : kTopOn;
    top_mask->setTexture(assets.getTexture(tex));
    top_mask->readjustSize();
    if (auto p = layout().picture(tex)) top_mask->setPosition(p->x, p->y);
    CreateTopMaskHit(open);
    if (open) {
        CoinCane->setAlpha(recordIs(kRecord, "CoinCane", "PickedUp") ? 0 : 1);
        CreateCoinCaneHit();
    } else {
        CoinCane->setAlpha(0);
        clearRegion("hit_CoinCane");
    }
}

// ---- touches ---------------------------------------------------------------------------

bool Masks::onDragBegan(eng::Point p) {
    // Each test on its own: one that acts does not end the handling of the tap.
    tapTopMask(p);
    // At most one place acts per press; where outlines overlap, the lowest number wins.
    for (int k = 1; k <= 3; ++k) {
        if (inRegion("hit_" + slotKey(k), p)) {
            tapSlot(k);
            break;
        }
    }
    return true;
}

// The solved() test keeps the success sounds from playing again at every later release. The record
// test costs nothing, since a wall without a record still has its empty place and cannot be right.
void Masks::onDrag(DragPhase phase, eng::Point) {
    if (phase == DragPhase::Ended && hasRecord(kRecord) && !solved()) Solve();
}

void Masks::tapTopMask(eng::Point p) {
    if (!solved()) {
        if (inRegion("hit_topmask", p)) remark("The mask is fixed to the wall.");
        return;
    }
    // The coin is tested before the flap moves. The other way round, a press inside both outlines
    // could open the mask and take the coin in one go.
    if (TopMaskOpen && inRegion("hit_CoinCane", p))
        pickUpTap(*this, kRecord, "CoinCane", CoinCane, ItemName::CoinCane,
                  "element_Coin_Cane_inven_v001a001");
    if (inRegion("hit_topmask", p)) {
        sfx().PlaySFX_Thump();
        setTopMask(!TopMaskOpen);
        // TopMaskOpen was turned over by the call above, so this stores the new state.
        setRecord(kRecord, "TopMask", TopMaskOpen ? "open" : "closed");
    }
}

void Masks::tapSlot(int k) {
    std::string& here = contentRef(k);
    // Hanging the bull mask from the inventory comes before any choosing, and it leaves a choice
    // already made in ArmedMask.
    if (here == "empty" && isArmed(*this, ItemName::Mask)) {
        AddBullMask(slotKey(k));
        return;
    }
    // A first tap only remembers the content. Picking an empty place counts as no choice, so the
    // next tap chooses afresh.
    if (ArmedMask.empty() || ArmedMask == "empty") {
        ArmedMask = here;
        if (here == "empty") {
            static const char* const kEmptyRemarks[] = {"A nail, something could be hung here.",
                                                        "An empty space.",
                                                        "A space for another mask."};
            remark(kEmptyRemarks[k - 1]);
        }
        return;
    }
    // The first place is found again by its content, which works because each kind of mask hangs
    // only once. With grey, bull, orange, a tap on place 1 arms "grey"; a tap on place 3 then
    // finds j = 1, sends orange there and takes grey. The wall reads orange, bull, grey, which
    // Solve() accepts at the release. If place k was "empty", place j ends up hidden.
    for (int j = 1; j <= 3; ++j) {
        if (j == k || content(j) != ArmedMask) continue;
        sfx().PlaySFX_Thump();
        const std::string was = here;
        showSlot(k, ArmedMask);
        showSlot(j, was);
        contentRef(j) = was;
        here = ArmedMask;
        SavePos(slotKey(k), here);
        SavePos(slotKey(j), contentRef(j));
        ArmedMask.clear();
        return;
    }
    // The chosen mask hangs here already: it stays chosen.
}

void Masks::AddBullMask(const std::string& key) {
    // The last character of "pos_2" less '0' gives 2, which holds only for slot numbers of one
    // digit.
    const int k = key.back() - '0';
    sfx().PlaySFX_ItemPlace();
    sfx().PlaySFX_Thump();
    showSlot(k, "bull");
    contentRef(k) = "bull";
    takeItem(*this, ItemName::Mask);
    // This write makes sure a record exists before the release, so hanging the bull mask between
    // orange and grey can itself solve the wall.
    SavePos(key, "bull");
}

void Masks::SavePos(const std::string& key, const std::string& value) {
    setRecord(kRecord, key, value);
}

void Masks::Solve() {
    if (pos_1_flag != "orange" || pos_2_flag != "bull" || pos_3_flag != "grey") return;
    sfx().PlaySFX_SuccessLow();
    sfx().PlaySFX_Thump();
    setTopMask(true);
    CoinCane->setAlpha(1);
    // From this write on solved() is true, which stops further checks and lets tapTopMask() move
    // the flap.
    setRecords(kRecord, {{"TopMask", "open"}, {"Solved", "yes"}});
}

// The wall once solved: the top mask swung open or put back, the coin behind it taken.
MC_RECORD_SHAPE(kRecord, {{"CoinCane", records::oneOf({"PickedUp"})},
                          {"Solved", records::oneOf({"yes"})},
                          {"TopMask", records::oneOf({"open", "closed"})}});
