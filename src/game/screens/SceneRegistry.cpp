#include "screens/SceneRegistry.h"

#include <algorithm>
#include <map>

#include "engine/trace.h"
#include "screens/StandInScene.h"

namespace {

// A local static, because registrations in other .cpp files run during static initialisation, in
// no fixed order between files; a namespace-level map might not exist yet at the first add().
std::map<std::string, SceneRegistry::Factory>& factories() {
    static std::map<std::string, SceneRegistry::Factory> map;
    return map;
}

}  // namespace

const std::vector<SceneInfo>& SceneRegistry::table() {
    static const std::vector<SceneInfo> rows = {
#define MARROWCREST_SCENE_ROW(Class, area, resumable, slot) {#Class, #area, resumable, slot},
        MARROWCREST_SCENES(MARROWCREST_SCENE_ROW)
#undef MARROWCREST_SCENE_ROW
    };
    return rows;
}

const SceneInfo* SceneRegistry::find(const std::string& name) {
    for (const SceneInfo& row : table())
        if (name == row.name) return &row;
    return nullptr;
}

const std::vector<std::string>& SceneRegistry::resumableClasses() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const SceneInfo& row : table())
            if (row.resumable) list.emplace_back(row.name);
        return list;
    }();
    return names;
}

bool SceneRegistry::isResumable(const std::string& name) {
    const SceneInfo* row = find(name);
    return row && row->resumable;
}

// The introduction has no row, so find() gives null for it and it has to be named here.
bool SceneRegistry::isStorySequence(const std::string& name) {
    const SceneInfo* row = find(name);
    return name == SceneName::IntroSequence || (row && !row->resumable);
}

std::vector<std::string> SceneRegistry::builtClasses() {
    std::vector<std::string> names;
    for (const SceneInfo& row : table())
        if (isRegistered(row.name)) names.emplace_back(row.name);
    return names;
}

bool SceneRegistry::add(const std::string& name, Factory factory) {
    // An unknown name is only traced; its factory is stored all the same, and create() will use
    // it.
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
    // An empty factory is not stored, since isRegistered() would count the entry and create()
    // would call it.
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
