#pragma once
// Scene classes by name. Every scene class registers itself in its .cpp with
//
//   MC_REGISTER_SCENE(Foyer);
//
// and the host creates scenes from the text of their class name (a resumed game names
// its room by class). A class of the game that is not built yet gets a stand-in. The
// classes of the game are the rows of MARROWCREST_SCENES (screens/SceneTable.h); a
// registered class that is not in the table fails to compile.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "screens/SceneTable.h"

class Game;
class Scene;

// One row of the scene table.
struct SceneInfo {
    const char* name;  // the class name
    const char* area;  // "groundfloor", "kitchen", ...
    bool resumable;
    int slot;  // place of "<name>Obj" among the host's name slots
};

class SceneRegistry {
  public:
    using Factory = std::function<std::shared_ptr<Scene>(eng::AssetManager&, Game&)>;

    // The rows of the scene table, in table order (the introduction is not among them).
    static const std::vector<SceneInfo>& table();
    // The row of a class, or null.
    static const SceneInfo* find(const std::string& name);
    // The classes of the table that are built (registered), in table order: the scenes that
    // the registry-driven tests walk through.
    static std::vector<std::string> builtClasses();

    // The 73 classes that save themselves as the current room, so a game can resume there.
    static const std::vector<std::string>& resumableClasses();
    static bool isResumable(const std::string& name);
    // The story sequences: created by name, never resumed.
    static bool isStorySequence(const std::string& name);

    // Returns true so that it can initialise a static.
    static bool add(const std::string& name, Factory factory);
    static bool isRegistered(const std::string& name);
    // Puts `factory` in place of the class's own and gives back what was there (an empty
    // factory takes the entry away). Tests use it to stand probes in for real scenes.
    static Factory replace(const std::string& name, Factory factory);
    // A scene of the class; a stand-in for a class of the game that is not registered;
    // null for a name that is no scene class at all.
    static std::shared_ptr<Scene> create(const std::string& name, eng::AssetManager& assets,
                                         Game& game);
};

#define MC_SCENE_CONCAT_(a, b) a##b
#define MC_SCENE_CONCAT(a, b) MC_SCENE_CONCAT_(a, b)
#define MC_REGISTER_SCENE(Class)                                                         \
    [[maybe_unused]] static const bool MC_SCENE_CONCAT(mcRegistered_, Class) =           \
        ::SceneRegistry::add(::SceneName::Class, [](::eng::AssetManager& a, ::Game& g) { \
            return std::static_pointer_cast<::Scene>(std::make_shared<Class>(a, g));     \
        })
