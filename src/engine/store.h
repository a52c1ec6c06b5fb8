#pragma once
// Durable local key-value stores. A store is a JSON object in memory, shared by every
// reader: a map taken from it is the store's own. flush() writes it atomically and
// durably (temporary file, fsync, rename, fsync of the folder), so a crash at any moment
// leaves either the old or the new store on disk.
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

using Json = nlohmann::json;

class LocalStore {
  public:
    // Loads `<dir>/<name>.json`. A file that cannot be read or parsed (or is not an
    // object) is renamed to `<name>.json.bad`, traced, and the store starts empty.
    LocalStore(std::string dir, std::string name);

    Json& data() { return data_; }  // always an object
    const Json& data() const { return data_; }
    const std::string& name() const { return name_; }
    std::string path() const;

    // True on success; a failure is traced and leaves the file on disk as it was.
    bool flush();
    // Empties the store and deletes its file at once.
    void clear();

  private:
    std::string dir_, name_;
    Json data_ = Json::object();
};

// The folder of the stores: $MARROWCREST_SAVE_DIR when set, else SDL_GetPrefPath for
// (org, app). Created when missing.
std::string defaultStoreDir(const std::string& org, const std::string& app);
// Creates a folder and its parents; false on failure.
bool makeDirs(const std::string& dir);

}  // namespace eng
