// contact_sheets: every built scene of the game as a player first sees it, and in the looks
// a file of looks names, one picture each and one contact sheet an area, for looking the
// drawings over with the HUD on top.
//   contact_sheets [--media DIR] [--out DIR] [--looks FILE]
// writes OUT/<area>/<Scene>.png, OUT/<area>/<Scene>-<look>.png and OUT/<area>.png (OUT
// defaults to "contact"). Each scene is entered by black-out from an empty room on records
// that hold nothing but the current room, as on a new game; a look adds its records first
// and taps its regions once the scene has settled ("wait": seconds before the picture,
// 0.6 unless given):
//   {"FrontDoor": [{"look": "newspaper", "records": {}, "taps": ["hit_letter"]}]}
// A scene or look that cannot be shown, or that shows a text outside its box, is named and
// the rest go on.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "Game.h"
#include "PlayDriver.h"
#include "Save.h"
#include "TextCheck.h"
#include "screens/GamePlayHandler.h"
#include "screens/Scene.h"
#include "screens/SceneRegistry.h"
#include "screens/StandInScene.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLobby = "ContactLobby";

// Resumes a saved game at the front door.
bool intoPlay(PlayDriver& d) {
    eng::Json& p = d.game().SavedGame->progress();
    p = eng::Json::object();
    p["DeclareSave"] = true;
    p["CurrentRoomClass"] = SceneName::FrontDoor;
    p["CurrentRoomName"] = std::string(SceneName::FrontDoor) + "Obj";
    d.game().SavedGame->SavedGameObj->flush();
    return d.toMenu() && d.startPlay();
}

// Leaves the current scene by black-out for `cls`; true once it is built and settled.
bool goTo(PlayDriver& d, const std::string& cls) {
    if (d.scene())
        d.scene()->FadeOut(cls, {}, false);
    else
        d.host()->LoadScene(cls);
    const bool there = d.advanceUntil(
        [&] { return d.sceneClass() == cls && d.scene()->built() && !d.host()->previous(); }, 5);
    d.advance(1.0);  // the black-out clears, fades on entry end
    return there;
}

// Only the records a game keeps outside the rooms stay, and then `records`.
void keepOnly(PlayDriver& d, const eng::Json& records) {
    eng::Json& p = d.game().SavedGame->progress();
    eng::Json kept = eng::Json::object();
    for (const char* k : {"DeclareSave", "CurrentRoomClass", "CurrentRoomName", "Inventory"})
        if (p.contains(k)) kept[k] = p[k];
    if (records.is_object())
        for (auto it = records.begin(); it != records.end(); ++it) kept[it.key()] = it.value();
    p = kept;
    d.game().SavedGame->SavedGameObj->flush();
}

// The looks of a scene named in the file (none when the file does not say).
std::vector<eng::Json> looksOf(const eng::Json& looks, const std::string& cls) {
    std::vector<eng::Json> out;
    if (looks.is_object() && looks.contains(cls) && looks[cls].is_array())
        for (const eng::Json& l : looks[cls])
            if (l.is_object() && l.contains("look") && l["look"].is_string()) out.push_back(l);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    PlayDriver::Options opts;
    fs::path out = "contact";
    std::string looksFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--media" && i + 1 < argc) {
            opts.mediaDir = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--looks" && i + 1 < argc) {
            looksFile = argv[++i];
        } else {
            std::cout << "usage: contact_sheets [--media DIR] [--out DIR] [--looks FILE]\n";
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    SceneRegistry::replace(kLobby, [](eng::AssetManager& a, Game& g) {
        return std::static_pointer_cast<Scene>(std::make_shared<StandInScene>(a, g, kLobby));
    });

    eng::Json looks = eng::Json::object();
    if (!looksFile.empty()) {
        std::ifstream in(looksFile);
        looks = eng::Json::parse(in, nullptr, false);
        if (!looks.is_object()) {
            std::cerr << "contact_sheets: " << looksFile << " holds no looks\n";
            return 2;
        }
    }

    auto d = std::make_unique<PlayDriver>(opts);
    if (!intoPlay(*d)) {
        std::cerr << "contact_sheets: play does not start\n";
        return 1;
    }
    std::map<std::string, std::vector<ContactShot>> areas;
    std::vector<std::string> order;
    int missed = 0;
    for (const std::string& cls : SceneRegistry::builtClasses()) {
        const std::string area = SceneRegistry::find(cls)->area;
        std::vector<eng::Json> shots = {eng::Json::object()};  // the first visit
        for (const eng::Json& l : looksOf(looks, cls)) shots.push_back(l);
        for (const eng::Json& look : shots) {
            const std::string name = look.value("look", "");
            if (!d->host() && !intoPlay(*d)) {  // a story sequence ended play
                d = std::make_unique<PlayDriver>(opts);
                if (!intoPlay(*d)) return 1;
            }
            bool shown = goTo(*d, kLobby);
            keepOnly(*d, look.value("records", eng::Json::object()));
            shown = shown && goTo(*d, cls);
            for (const eng::Json& t : look.value("taps", eng::Json::array()))
                shown = shown && t.is_string() && d->tapRegion(t.get<std::string>());
            d->advance(look.value("wait", name.empty() ? 0.0 : 0.6));  // a look: its taps show
            const std::string png =
                (out / area / (cls + (name.empty() ? "" : "-" + name) + ".png")).string();
            if (!shown || !d->snapshot(png)) {
                std::cerr << "contact_sheets: " << cls << (name.empty() ? "" : " " + name)
                          << " could not be shown (now: " << d->sceneClass() << ")\n";
                ++missed;
                continue;
            }
            for (const std::string& misfit : textcheck::textsOutsideTheirBoxes(d->app().stage())) {
                std::cerr << "contact_sheets: " << cls << (name.empty() ? "" : " " + name)
                          << ": a text outside its box: " << misfit << "\n";
                ++missed;
            }
            if (!areas.count(area)) order.push_back(area);
            areas[area].push_back({name.empty() ? cls : cls + ": " + name, png});
        }
    }
    for (const std::string& area : order) {
        const std::string sheet = (out / (area + ".png")).string();
        if (!writeContactSheet(areas[area], d->mediaDir() + "/fonts/UnderwoodChampion.ttf",
                               sheet)) {
            std::cerr << "contact_sheets: " << sheet << " was not written\n";
            ++missed;
            continue;
        }
        std::cout << sheet << ": " << areas[area].size() << " pictures\n";
    }
    return missed == 0 ? 0 : 1;
}
