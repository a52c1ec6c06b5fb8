/*
 * Shows one picture whose marked areas answer a tap with a fixed line of text. The table in
 * signs() drives it: loading walks it once to create the regions and again to attach the handlers,
 * so the two steps stay in agreement. A tap reported as missed gets the parchment line instead.
 */
#include "screens/ingamescreens/groundfloor/ConstelPainting.h"

#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(ConstelPainting);

ConstelPainting::ConstelPainting(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::ConstelPainting) {}

const std::vector<ConstelPainting::Sign>& ConstelPainting::signs() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<Sign> list = {
        {"hit_Aquarius", "Aquarius, the Water Carrier."},
        {"hit_Pisces", "Pisces, the Fish."},
        {"hit_Aries", "Aries, the Ram"},
        {"hit_Taurus", "Taurus, the Bull."},
        {"hit_Gemini", "Gemini, the Twins"},
        {"hit_Cancer", "Cancer, the Crab."},
        {"hit_Leo", "Leo, the Lion"},
        {"hit_Virgo", "Virgo, the Maiden."},
        {"hit_Libre", "Libre, the Scales."},
        {"hit_Scorpius", "Scorpio, the Scorpion."},
        {"hit_Sagittarius", "Sagittarius, the mythogical Centaur - half horse, half archer."},
        {"hit_Capricornus", "Capricorn, the Goat."},
    };
    return list;
}

Scene::FileTable ConstelPainting::files() const {
    return {{"constel_01", "plate_ConstelPainting_v001a003.jpg"}};
}

void ConstelPainting::onLoadAssets() {
    addPlate("plate_ConstelPainting_v001a003");
    CreateConstelHits();
    setTapMode(TapMode::Chain);
    for (const Sign& s : signs()) {
        // The handler captures its own std::string, so it needs nothing from the loop once loading
        // is done.
        const std::string text = s.remark;
        onTap(s.region, [this, text] { remark(text); });
    }
    addGoBack(SceneName::LivingRoom, GamePlayHandler::LivingRoomObj);
}

void ConstelPainting::CreateConstelHits() {
    for (const Sign& s : signs()) addRegion(s.region);
}

void ConstelPainting::onMissedTap(eng::Point) {
    remark(kParchment);
}
