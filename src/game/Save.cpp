/*
 * Keeps progress, volumes and the hint switch in three separate JSON stores. A write changes the
 * store's data in memory and then flushes it, and the readers look a key up in the same data, test
 * its type and return a value or a pointer. Such a pointer leads into the live store, so clearing
 * the store or replacing the record makes it stale. Room records go through RoomRecord and
 * SetRoomValue, which end in SaveRoomData.
 */
#include "Save.h"

#include <algorithm>
#include <cmath>

#include "engine/trace.h"

Save::Save(const std::string& dir)
    : SavedGameObj(std::make_unique<eng::LocalStore>(dir, kProgressStore)),
      SavedSoundObj(std::make_unique<eng::LocalStore>(dir, kSoundStore)),
      SavedHintObj(std::make_unique<eng::LocalStore>(dir, kHintStore)) {
    // A missing or non-Boolean flag counts as unfinished too, so rooms and items stored before
    // DeclareSavedGame ran do not survive a restart.
    if (!HasSavedGame()) {
        SavedGameObj->clear();
        SavedGameObj->data()["DeclareSave"] = false;
        SavedGameObj->flush();
    }
}

void Save::ClearSavedGame() {
    SavedGameObj->clear();
}

void Save::DeclareSavedGame() {
    progress()["DeclareSave"] = true;
    SavedGameObj->flush();
}

void Save::SaveCurrentRoom(const std::string& classval, const std::string& val) {
    progress()["CurrentRoomClass"] = classval;
    progress()["CurrentRoomName"] = val;
    SavedGameObj->flush();
}

void Save::SaveRoomData(const std::string& roomName, const eng::Json& saveArray) {
    eng::Json& data = progress();
    // The test compares addresses, not contents: SetRoomValue edits the record in place and passes
    // it back, which needs a flush but no copy.
    auto it = data.find(roomName);
    // A writer that changed the stored record in place hands the record itself back.
    if (it == data.end() || &*it != &saveArray) data[roomName] = saveArray;
    SavedGameObj->flush();
}

void Save::SaveInventoryData(const eng::Json& inventory) {
    eng::Json& data = progress();
    auto it = data.find("Inventory");
    if (it == data.end() || &*it != &inventory) data["Inventory"] = inventory;
    SavedGameObj->flush();
}

void Save::SaveMusicVol(double val) {
    SavedSoundObj->data()["MusicVol"] = val;
    SavedSoundObj->flush();
}

void Save::SaveSoundFXVol(double val) {
    SavedSoundObj->data()["SoundFXVol"] = val;
    SavedSoundObj->flush();
}

void Save::SaveHintsToggle(bool val) {
    SavedHintObj->data()["Enabled"] = val;
    SavedHintObj->flush();
}

bool Save::HasSavedGame() const {
    auto it = progress().find("DeclareSave");
    // The type test comes before get, so a stored 1 or "true" reads as no saved game.
    return it != progress().end() && it->is_boolean() && it->get<bool>();
}

const eng::Json* Save::CurrentRoomValue() const {
    auto it = progress().find("CurrentRoomClass");
    if (it == progress().end() || it->is_null()) return nullptr;
    return &*it;
}

eng::Json* Save::RoomRecord(const std::string& key) {
    auto it = progress().find(key);
    if (it == progress().end() || !it->is_object()) return nullptr;
    return &*it;
}

const eng::Json* Save::RoomRecord(const std::string& key) const {
    auto it = progress().find(key);
    if (it == progress().end() || !it->is_object()) return nullptr;
    return &*it;
}

const eng::Json* Save::RoomValue(const std::string& key, const std::string& sub) const {
    const eng::Json* rec = RoomRecord(key);
    if (!rec) return nullptr;
    auto it = rec->find(sub);
    if (it == rec->end() || it->is_null()) return nullptr;
    return &*it;
}

void Save::SetRoomValue(const std::string& key, const std::string& sub, eng::Json value) {
    eng::Json* rec = RoomRecord(key);
    if (!rec) {
        // A key that is absent is the normal first write and goes untraced; a value of another
        // type is reported, then replaced by the fresh map.
        if (progress().contains(key))
            eng::trace("save: record " + key + " is not a map, starting anew");
        eng::Json fresh = eng::Json::object();
        fresh[sub] = std::move(value);
        SaveRoomData(key, fresh);
        return;
    }
    (*rec)[sub] = std::move(value);
    SaveRoomData(key, *rec);
}

const eng::Json* Save::InventoryList() const {
    auto it = progress().find("Inventory");
    if (it == progress().end() || !it->is_array()) return nullptr;
    return &*it;
}

std::optional<double> Save::volume(const char* key) const {
    const eng::Json& data = SavedSoundObj->data();
    auto it = data.find(key);
    if (it == data.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // This must come before the clamp, which would let NaN through. Finite values are pulled into
    // range: 1.7 gives 1 and -0.2 gives 0.
    if (!std::isfinite(v)) return std::nullopt;
    return std::clamp(v, 0.0, 1.0);
}

std::optional<double> Save::MusicVol() const {
    return volume("MusicVol");
}
std::optional<double> Save::SoundFXVol() const {
    return volume("SoundFXVol");
}

bool Save::HintsEnabled() const {
    const eng::Json& data = SavedHintObj->data();
    auto it = data.find("Enabled");
    return it != data.end() && it->is_boolean() && it->get<bool>();
}
