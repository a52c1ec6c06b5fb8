#pragma once
// Durable local key-value stores. A store is a JSON object in memory, shared by every
// reader: a map taken from it is the store's own. flush() writes it atomically and
// durably (temporary file, fsync, rename, fsync of the folder), so a crash at any moment
// leaves either the old or the new store on disk.
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

using Json = nlohmann::json;

struct WriteStatus;

// What reading a store's file gives, without touching the file.
struct StoreFile {
    enum State { Missing, NotAFile, Damaged, Read };
    State state = Missing;       // NotAFile: a folder, a FIFO, a device
    Json data = Json::object();  // the store when Read, else empty
    std::string why;             // what is wrong when Damaged
};

class LocalStore {
  public:
    // Loads `<dir>/<name>.json`. A file that cannot be read or parsed, is not an object,
    // is larger than kMaxBytes or nested deeper than kMaxDepth is kept aside under a name
    // of its own (`<name>.json.bad`, then `<name>.json.bad-<time>[-n]`; none is ever
    // overwritten), traced, and the store starts empty. A path that is not a regular file
    // (a folder, a FIFO, a device) is reported and read as absent, without blocking.
    // Temporary files left by a write that was cut short are removed.
    LocalStore(std::string dir, std::string name);
    // Reads a store's file by the rules above, without blocking and without moving it.
    static StoreFile readFile(const std::string& file);

    static constexpr std::size_t kMaxBytes = 8u << 20;
    static constexpr int kMaxDepth = 128;

    Json& data() { return data_; }  // always an object
    const Json& data() const { return data_; }
    const std::string& name() const { return name_; }
    std::string path() const;

    // Writes the store. True on success; a failure is traced and leaves the file on disk
    // as it was. The data stays in memory and the next flush tries again; the first
    // failure of a run of them is also reported on standard error with the folder's path.
    // With background writes on, the store is encoded here and written by the writer
    // thread; flush gives true at once and the outcome is reported as above.
    bool flush();
    // The last write failed (and no later one has succeeded).
    bool failing() const;
    // Empties the store and deletes its file at once.
    void clear();

  private:
    void keepAside(const std::string& file, const std::string& why);
    void removeStaleTemporaries() const;
    bool fail(const std::string& what);

    std::string dir_, name_;
    Json data_ = Json::object();
    std::shared_ptr<WriteStatus> status_;
};

// Background writes: every flush hands its store to one writer thread, which writes the
// stores durably in the order they were flushed, so the frame loop never waits on a disk.
// Turning them off waits for the writes in hand.
void setBackgroundStoreWrites(bool on);
// Waits until every store handed to the writer thread is on disk (before quitting, and
// before reading a store's file).
void drainStoreWrites();

// The folder of the stores: $MARROWCREST_SAVE_DIR when set, else SDL_GetPrefPath for
// (org, app). Created when missing.
std::string defaultStoreDir(const std::string& org, const std::string& app);
// Creates a folder and its parents; false on failure.
bool makeDirs(const std::string& dir);
// The deepest nesting of arrays and objects in a JSON text (strings are skipped), counted
// without recursion; stops counting at `limit` + 1.
int jsonDepth(const std::string& text, int limit);

}  // namespace eng
