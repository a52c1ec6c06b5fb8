#pragma once
// The game's three persistent local stores and the operations that write them. Every
// operation but the reset writes and flushes its store at once.
//
// Store content comes from disk and is treated as outside input: the readers below give
// "absent" for anything of the wrong type, so a damaged store never takes the game down.
#include <memory>
#include <optional>
#include <string>

#include "engine/store.h"

class Save {
  public:
    static constexpr const char* kProgressStore = "Marrowcrest_Save";
    static constexpr const char* kSoundStore = "Marrowcrest_Sounds_Save";
    static constexpr const char* kHintStore = "Marrowcrest_Hint_Save";

    // Opens the three stores in `dir` and applies the start rule: a game whose
    // introduction was never finished starts from an empty progress store.
    explicit Save(const std::string& dir);

    std::unique_ptr<eng::LocalStore> SavedGameObj;   // progress
    std::unique_ptr<eng::LocalStore> SavedSoundObj;  // MusicVol, SoundFXVol
    std::unique_ptr<eng::LocalStore> SavedHintObj;   // Enabled

    // Empties the progress store and deletes its file at once. Volumes and hints stay.
    void ClearSavedGame();
    void DeclareSavedGame();
    void SaveCurrentRoom(const std::string& classval, const std::string& val);
    // Stores the map under the key and flushes. Passing the store's own record (as the
    // room-record rule does) is fine.
    void SaveRoomData(const std::string& roomName, const eng::Json& saveArray);
    void SaveInventoryData(const eng::Json& inventory);
    void SaveMusicVol(double val);
    void SaveSoundFXVol(double val);
    void SaveHintsToggle(bool val);

    // ---- readers ----
    eng::Json& progress() { return SavedGameObj->data(); }
    const eng::Json& progress() const { return SavedGameObj->data(); }
    const eng::Json& sounds() const { return SavedSoundObj->data(); }

    // DeclareSave is exactly true.
    bool HasSavedGame() const;
    // CurrentRoomClass: absent or null gives null; any other value is given as it is
    // stored (it may not be a text).
    const eng::Json* CurrentRoomValue() const;
    // The stored room record, or null when it is absent or not a map.
    eng::Json* RoomRecord(const std::string& key);
    const eng::Json* RoomRecord(const std::string& key) const;
    // A sub-key of a room record; null when the record or sub-key is absent or null.
    const eng::Json* RoomValue(const std::string& key, const std::string& sub) const;
    // The room-record rule in one call: takes the stored map (a fresh one when there is
    // none, or when what is stored is not a map), sets the sub-key and saves at once.
    void SetRoomValue(const std::string& key, const std::string& sub, eng::Json value);
    // The inventory list, or null when absent or not a list.
    const eng::Json* InventoryList() const;
    // A volume in 0..1 (clamped), or nullopt when absent or not a number.
    std::optional<double> MusicVol() const;
    std::optional<double> SoundFXVol() const;
    // Only the Boolean true turns hints on.
    bool HintsEnabled() const;

  private:
    std::optional<double> volume(const char* key) const;
};
