#include "screens/SceneRegistry.h"

#include <algorithm>
#include <map>

#include "engine/trace.h"
#include "screens/StandInScene.h"

namespace {

std::map<std::string, SceneRegistry::Factory>& factories() {
    static std::map<std::string, SceneRegistry::Factory> map;
    return map;
}

}  // namespace

const std::vector<std::string>& SceneRegistry::resumableClasses() {
    static const std::vector<std::string> names = {
        // front of the house and ground floor
        "FrontDoor",
        "BirdHouse",
        "Foyer",
        "Bench",
        "LivingRoom",
        "CoffeeTable",
        "CoffeeTableCloseUp",
        "ArmSphere",
        "ConstelPainting",
        "Masks",
        "VantrelChair",
        "DiningRoom",
        "Clock",
        "DiningTable",
        // kitchen and backyard
        "Kitchen",
        "Fridge",
        "KitchenCabinet",
        "KitchenDrawers",
        "KitchenTable",
        "Oven",
        "Backyard",
        "TreeHouse",
        "Vista",
        "Well",
        "Arduino",
        // upper floor
        "Stairs",
        "WheelLock",
        "Vanity",
        "SecondFloor",
        "Hall",
        "BedRoom",
        "BathRoom",
        "WallPics",
        "BedRoomUnderBed",
        "BedroomPaintings",
        "Zovar",
        "NightStand",
        "BathRoomCabinet",
        "BathTub",
        "Mirror",
        // child's room and attic
        "LifeDisc",
        "SolarPoster",
        "KidsRoom",
        "Attic",
        "KidsRoomUnderBed",
        "KidsBed",
        "KidsBox",
        "KidsDesk",
        "Chest",
        "LockPick",
        // laboratory
        "Lab",
        "BioPuzzle",
        "ChemSet",
        "Desk",
        "DeskDetail",
        "Computer",
        // observatory
        "Telescope",
        "Quantum",
        "FourDisc",
        "StarWheel",
        // basement, cave and rocket hangar
        "Basement",
        "Vault",
        "Calculator",
        "HatchPuzzle",
        "Hatch",
        "Coffin",
        "LionDoor",
        "Cave",
        "MagicDesk",
        "Cauldron",
        "Tunnel",
        "Hanger",
        "HangerSwitch",
    };
    return names;
}

bool SceneRegistry::isResumable(const std::string& name) {
    const auto& names = resumableClasses();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool SceneRegistry::isStorySequence(const std::string& name) {
    return name == "IntroSequence" || name == "Capsule" || name == "Outtro";
}

bool SceneRegistry::add(const std::string& name, Factory factory) {
    if (!isResumable(name) && !isStorySequence(name))
        eng::trace("scenes: " + name + " is not a scene class of the game");
    factories()[name] = std::move(factory);
    return true;
}

bool SceneRegistry::isRegistered(const std::string& name) {
    return factories().count(name) > 0;
}

SceneRegistry::Factory SceneRegistry::replace(const std::string& name, Factory factory) {
    auto& map = factories();
    Factory old;
    if (auto it = map.find(name); it != map.end()) {
        old = std::move(it->second);
        map.erase(it);
    }
    if (factory) map[name] = std::move(factory);
    return old;
}

std::shared_ptr<Scene> SceneRegistry::create(const std::string& name, eng::AssetManager& assets,
                                             Game& game) {
    auto it = factories().find(name);
    if (it != factories().end()) return it->second(assets, game);
    if (isResumable(name) || isStorySequence(name))
        return std::make_shared<StandInScene>(assets, game, name);
    return nullptr;
}
