/*
 * Builds the living room from saved records and turns taps into moves to other scenes or into
 * lighting the fire. onLoadAssets first places the pictures in their starting look, then corrects
 * them from four records: the hall's for the door, this room's for the fire, and those of the
 * sphere and the mask wall. Only the door and the fire are touched again by the taps set up here.
 * The fire's state is asked from the record each time, so the picture, the remarks and the save
 * follow one source.
 */
#include "screens/ingamescreens/groundfloor/LivingRoom.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(LivingRoom);

namespace {

// The door between the hall and this room lives in the hall's record.
constexpr const char* kFoyer = "Foyer";
constexpr const char* kLivingRoomDoor = "LivingRoomDoor";

constexpr const char* kStatuette = "element_statue_v001a001";
constexpr const char* kShelf = "element_shelf_v001a001";
constexpr const char* kTopMaskClosed = "element_top_mask_closed";
constexpr const char* kTopMaskOpen = "element_top_mask_open";

}  // namespace

LivingRoom::LivingRoom(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::LivingRoom) {}

Scene::FileTable LivingRoom::files() const {
    return {
        {"livingroom_01", "LivingRoom_SpriteSheet.png"},
        {"livingroom_02", "LivingRoom_SpriteSheet.xml"},
        {"livingroom_03", "element_foyer_door_v001a003.png"},
        {"livingroom_04", "plate_livingRoom_v001a003.jpg"},
    };
}

// A picture made with shown false still exists, so the record checks and the fire's fade can bring
// it up later through its alpha alone.
std::shared_ptr<eng::Image> LivingRoom::addPicture(const std::string& texture, bool shown) {
    auto pic = addElement(texture, shown);
    pic->setSmoothing(false);
    return pic;
}

// Size is readjusted after the swap, since the new texture may have other dimensions than the old
// one. The position changes only if the layout knows the new texture; otherwise the picture stays
// where it was.
void LivingRoom::retexture(const std::shared_ptr<eng::Image>& pic, const std::string& texture) {
    pic->setTexture(assets.getTexture(texture));
    pic->readjustSize();
    pic->setName(texture);
    if (auto place = layout().picture(texture)) pic->setPosition(place->x, place->y);
}

// All pictures must exist before showSphere() and showMaskWall() run, because both work on the
// members filled here.
void LivingRoom::onLoadAssets() {
    addPlate("plate_livingRoom_v001a003");
    door_LivingRoom = addPicture("element_foyer_door_v001a003", true);
    fire = addPicture("element_fire_lit_v001a001", false);
    statuette = addPicture(kStatuette, false);
    rowLights = addPicture("element_buttons_v001a001", false);
    topMask = addPicture(kTopMaskClosed, true);
    pos_1 = addPicture("element_pos1_greyl_v001a001", true);
    pos_2 = addPicture("element_pos2_bull_v001a001", false);
    pos_3 = addPicture("element_pos3_orangel_v001a001", true);

    // An open door is shown by making the picture of the closed one transparent; there is no
    // second texture for it.
    door_LivingRoom->setAlpha(doorIsOpen(*this, kFoyer, kLivingRoomDoor) ? 0 : 1);
    // A fire lit on an earlier visit appears at once, without the fade or the sounds of tapFire().
    if (fireLit()) fire->setAlpha(1);
    showSphere();
    showMaskWall();

    CreateFoyerRoomHit();
    CreateVantrelChairHit();
    Create_HitArea("hit_CoffeeTable", layout().region("hit_CoffeeTable"));
    CreateMasksHit();
    CreateConstelPaintingHit();
    CreateFireHit();
    CreateDiningRoomHit();

    // One region acts per tap, the first that holds the point.
    setTapMode(TapMode::Chain);
    // The result of openDoorTap decides whether this tap also leaves: the fade to the foyer starts
    // only on true.
    onTap("hit_Foyer", [this] {
        if (openDoorTap(*this, kFoyer, kLivingRoomDoor, door_LivingRoom))
            FadeOut(SceneName::Foyer, GamePlayHandler::FoyerObj, true);
    });
    onTap("hit_VantrelChair",
          [this] { FadeOut(SceneName::VantrelChair, GamePlayHandler::VantrelChairObj, true); });
    onTap("hit_CoffeeTable",
          [this] { FadeOut(SceneName::CoffeeTable, GamePlayHandler::CoffeeTableObj, true); });
    onTap("hit_Masks", [this] { FadeOut(SceneName::Masks, GamePlayHandler::MasksObj, true); });
    onTap("hit_DiningRoom",
          [this] { FadeOut(SceneName::DiningRoom, GamePlayHandler::DiningRoomObj, true); });
    onTap("hit_ConstelPainting", [this] {
        FadeOut(SceneName::ConstelPainting, GamePlayHandler::ConstelPaintingObj, true);
    });
    onTap("hit_Fire", [this] { tapFire(); });
}

// "Solved" is tested first because the record can hold both keys: with Solved "yes" and Statuette
// "attached" the shelf must win. With neither, the statuette and the lights stay hidden as built.
void LivingRoom::showSphere() {
    if (!hasRecord("ArmSphere")) return;
    if (recordIs("ArmSphere", "Solved", "yes")) {
        // The open shelf stands where the statuette stood, a little larger and higher.
        retexture(statuette, kShelf);
        statuette->setAlpha(1);
        rowLights->setAlpha(1);
    } else if (recordIs("ArmSphere", "Statuette", "attached")) {
        statuette->setAlpha(1);
        rowLights->setAlpha(1);
    }
}

// Without a record the wall keeps its starting look of grey, nothing and orange, the same contents
// the close-up's flags start with. The texture names follow no single pattern ("greyl" beside
// "grey"), so each is written out instead of being put together from the slot number.
void LivingRoom::showMaskWall() {
    if (!hasRecord("Masks")) return;
    showSlot(pos_1, "pos_1", "element_pos1_greyl_v001a001", "element_pos1_orangel_v001a001",
             "element_pos1_bull_v001a001");
    showSlot(pos_2, "pos_2", "element_pos2_grey_v001a001", "element_pos2_orange_v001a001",
             "element_pos2_bull_v001a001");
    showSlot(pos_3, "pos_3", "element_pos3_grey_v001a001", "element_pos3_orangel_v001a001",
             "element_pos3_bull_v001a001");
    // Only "open" changes the top mask; any other value leaves the closed texture from the build.
    if (recordIs("Masks", "TopMask", "open")) retexture(topMask, kTopMaskOpen);
}

// A slot shows the mask its sub-key names, or nothing for "empty"; any other value (or
// none) leaves the slot as the wall first hangs.
void LivingRoom::showSlot(const std::shared_ptr<eng::Image>& pic, const std::string& sub,
                          const std::string& grey, const std::string& orange,
                          const std::string& bull) {
    const std::pair<const char*, const std::string*> kinds[] = {
        {"grey", &grey}, {"orange", &orange}, {"bull", &bull}};
    // If "pos_2" holds "orange", the first pass fails on "grey" and the second gives the slot
    // element_pos2_orange_v001a001. The alpha must be set as well, because the second slot is
    // built hidden.
    for (const auto& [word, texture] : kinds) {
        if (recordIs("Masks", sub, word)) {
            retexture(pic, *texture);
            pic->setAlpha(1);
            return;
        }
    }
    if (recordIs("Masks", sub, "empty")) pic->setAlpha(0);
}

void LivingRoom::CreateFoyerRoomHit() {
    addRegion("hit_Foyer");
}
void LivingRoom::CreateVantrelChairHit() {
    addRegion("hit_VantrelChair");
}
void LivingRoom::CreateMasksHit() {
    addRegion("hit_Masks");
}
void LivingRoom::CreateConstelPaintingHit() {
    addRegion("hit_ConstelPainting");
}
void LivingRoom::CreateFireHit() {
    addRegion("hit_Fire");
}
void LivingRoom::CreateDiningRoomHit() {
    addRegion("hit_DiningRoom");
}

// Takes a ready outline by value and moves it on, where the other helpers pass a region's name
// alone.
void LivingRoom::Create_HitArea(const std::string& shapeObj, std::vector<eng::Point> shapeArray) {
    addRegion(shapeObj, std::move(shapeArray));
}

// Becomes true as soon as tapFire() has stored "lit", even while the picture is still fading in.
bool LivingRoom::fireLit() const {
    return recordIs(kRecord, kFire, "lit");
}

// Lights the fire only when the matches are armed and the record does not say "lit"; every other
// tap ends in a remark.
void LivingRoom::tapFire() {
    const bool matches = isArmed(*this, ItemName::Matches);
    if (matches && !fireLit()) {
        sfx().PlaySFX_Match();
        // Saved at the strike: a visit cut short during the fade still finds it burning.
        setRecord(kRecord, kFire, "lit");
        // Another tap during this fade already finds fireLit() true, so it gets a remark and
        // starts no second tween.
        FireTween = tween(fire, eng::Prop::Alpha, 1, kFireFade, eng::Ease::Linear,
                          [this] { sfx().PlaySFX_FireBall(); });
        return;
    }
    // Armed matches that get this far mean the fire is already lit, so this test comes before the
    // general one for a burning fire.
    if (matches)
        remark("The fire is already lit.");
    else if (fireLit())
        remark("The fire is warm and inviting.");
    else
        remark("It's a little chilly. Maybe I could light a fire.");
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("LivingRoom", {{"Fire", records::oneOf({"lit"})}});
