#include "store.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "trace.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string errnoText() {
    return std::strerror(errno);
}

// A store name becomes a file name: it must stay a single name inside the folder.
std::string sanitiseName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '/' || c == '\\' || c == '\0')
            out += '_';
        else if (c == '.' && i + 1 < name.size() && name[i + 1] == '.') {
            out += "__";
            ++i;
        } else
            out += c;
    }
    if (out.empty()) out = "_";
    return out;
}

bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

bool syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

}  // namespace

LocalStore::LocalStore(std::string dir, std::string name)
    : dir_(std::move(dir)), status_(std::make_shared<WriteStatus>()) {
    if (dir_.empty()) dir_ = ".";
    name_ = sanitiseName(name);
    if (name_ != name) trace("store: refused name \"" + name + "\", using \"" + name_ + "\"");
    removeStaleTemporaries();

    const std::string file = path();
    StoreFile read = readFile(file);
    switch (read.state) {
        case StoreFile::Missing:  // first run: an empty store
            return;
        case StoreFile::NotAFile:
            trace("store " + name_ + ": " + file + " is not a regular file; read as absent");
            return;
        case StoreFile::Damaged:
            keepAside(file, read.why);
            return;
        case StoreFile::Read:
            data_ = std::move(read.data);
            return;
    }
}

StoreFile LocalStore::readFile(const std::string& file) {
    StoreFile out;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return out;
    if (!S_ISREG(st.st_mode)) {
        out.state = StoreFile::NotAFile;
        return out;
    }
    out.state = StoreFile::Damaged;
    if (std::uint64_t(st.st_size) > kMaxBytes) {
        out.why = "is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
        return out;
    }
    // O_NONBLOCK: should the path turn into a FIFO after the check, opening never waits.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    std::string text, why;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "cannot be read";
    } else {
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = "cannot be read";
                break;
            }
            if (n == 0) break;
            text.append(buf, std::size_t(n));
            if (text.size() > kMaxBytes) {
                why = "is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
                break;
            }
        }
    }
    if (fd >= 0) ::close(fd);
    if (why.empty()) {
        if (jsonDepth(text, kMaxDepth) > kMaxDepth) {
            why = "is nested deeper than " + std::to_string(kMaxDepth) + " levels";
        } else {
            Json parsed = Json::parse(text, nullptr, false);
            if (parsed.is_discarded())
                why = "is not valid JSON";
            else if (!parsed.is_object())
                why = "is not a JSON object";
            else
                out.data = std::move(parsed);
        }
    }
    out.why = why;
    if (why.empty()) out.state = StoreFile::Read;
    return out;
}

void LocalStore::keepAside(const std::string& file, const std::string& why) {
    // Every damaged file keeps a name of its own: the first `.bad`, later ones stamped.
    std::string bad = file + ".bad";
    std::error_code ec;
    if (fs::symlink_status(bad, ec).type() != fs::file_type::not_found) {
        const std::string stamp = file + ".bad-" + std::to_string(std::time(nullptr));
        bad = stamp;
        for (int n = 1; fs::symlink_status(bad, ec).type() != fs::file_type::not_found; ++n)
            bad = stamp + "-" + std::to_string(n);
    }
    fs::rename(file, bad, ec);
    if (ec)
        trace("store " + name_ + ": " + file + " " + why + " and cannot be moved aside (" +
              ec.message() + "); starting empty");
    else
        trace("store " + name_ + ": " + file + " " + why + "; kept as " + bad + ", starting empty");
}

void LocalStore::removeStaleTemporaries() const {
    // A write cut short by a crash leaves `<name>.json.tmp.XXXXXX` behind; the store on
    // disk is whole either way, so they can go.
    const std::string prefix = name_ + ".json.tmp.";
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string leaf = it->path().filename().string();
        if (leaf.size() != prefix.size() + 6 || leaf.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::error_code rm;
        if (it->is_regular_file(rm)) fs::remove(it->path(), rm);
    }
}

int jsonDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string LocalStore::path() const {
    return dir_ + "/" + name_ + ".json";
}

// How the writes of one store have gone, shared with the writer thread.
struct WriteStatus {
    std::mutex mutex;
    bool failing = false;
};

namespace {

// Reports one write's outcome: a trace line per failure; the first of a run of them also
// tells the player, on standard error, that progress is not reaching the disk; the first
// success after them says it is saved again. Any thread.
bool report(WriteStatus& st, const std::string& name, const std::string& dir, bool ok,
            const std::string& detail) {
    std::lock_guard<std::mutex> lock(st.mutex);
    if (ok) {
        if (st.failing) trace("store " + name + ": saved again in " + dir);
        st.failing = false;
        return true;
    }
    if (!st.failing) {
        const std::string msg = "Marrowcrest: cannot save \"" + name + "\" in the folder " + dir +
                                "; progress is kept while the game runs and saving is "
                                "tried again at every change";
        std::fprintf(stderr, "%s (%s)\n", msg.c_str(), detail.c_str());
        trace("store " + name + ": " + detail + ". " + msg);
    } else {
        trace("store " + name + ": " + detail);
    }
    st.failing = true;
    return false;
}

// The durable write: a temporary file beside the store, fsync, rename over the store,
// fsync of the folder. Gives false with the reason in `detail`; the store on disk is then
// as it was. `folderOnly` is set when only the folder's sync failed.
bool writeDurably(const std::string& dir, const std::string& file, const std::string& bytes,
                  std::string& detail, bool& folderOnly) {
    folderOnly = false;
    if (!makeDirs(dir)) {
        detail = "cannot create folder " + dir;
        return false;
    }
    std::string tmp = file + ".tmp.XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        detail = "cannot create a temporary file in " + dir + ": " + errnoText();
        return false;
    }
    auto failed = [&](const std::string& what) {
        detail = what + " " + tmp + ": " + errnoText() + "; the saved store is unchanged";
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    if (::fchmod(fd, 0644) != 0) return failed("cannot set the mode of");
    if (!writeAll(fd, bytes)) return failed("cannot write");
    if (::fsync(fd) != 0) return failed("cannot sync");
    int closing = fd;
    fd = -1;
    if (::close(closing) != 0) return failed("cannot close");
    if (::rename(tmp.c_str(), file.c_str()) != 0) return failed("cannot rename");
    if (!syncFolder(dir)) {
        // The new store is in place; only its durability across a power cut is in doubt.
        detail = "cannot sync folder " + dir + ": " + errnoText();
        folderOnly = true;
        return false;
    }
    return true;
}

// One thread that writes stores in the order they were handed over. A store handed over
// again before its earlier write has begun replaces that write (only the newest matters,
// and it keeps its place in the order).
class Writer {
  public:
    struct Job {
        std::shared_ptr<WriteStatus> status;
        std::string name, dir, file, bytes;
    };
    static Writer& instance() {
        static Writer w;
        return w;
    }
    void submit(Job job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto same = std::find_if(queue_.begin(), queue_.end(),
                                     [&](const Job& j) { return j.file == job.file; });
            if (same != queue_.end())
                same->bytes = std::move(job.bytes);
            else
                queue_.push_back(std::move(job));
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
    }
    void drain() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }
    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();  // writes what is queued first
    }

  private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, nothing left
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            std::string detail;
            bool folderOnly = false;
            const bool ok = writeDurably(job.dir, job.file, job.bytes, detail, folderOnly);
            if (folderOnly)
                trace("store " + job.name + ": " + detail);
            else
                report(*job.status, job.name, job.dir, ok, detail);
            lock.lock();
            busy_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    bool busy_ = false, stop_ = false;
    std::thread thread_;
};

std::atomic<bool> gBackground{false};

}  // namespace

void setBackgroundStoreWrites(bool on) {
    if (!on) drainStoreWrites();
    gBackground = on;
}

void drainStoreWrites() {
    Writer::instance().drain();
}

bool LocalStore::failing() const {
    std::lock_guard<std::mutex> lock(status_->mutex);
    return status_->failing;
}

bool LocalStore::fail(const std::string& detail) {
    return report(*status_, name_, dir_, false, detail);
}

bool LocalStore::flush() {
    if (!data_.is_object()) {
        trace("store " + name_ + ": the data is not a map; not written");
        return false;
    }
    std::string bytes;
    try {
        // Texts that are not valid UTF-8 are written with replacement characters rather
        // than losing the whole store.
        bytes = data_.dump(1, '\t', false, Json::error_handler_t::replace);
    } catch (const std::exception& e) {
        return fail(std::string("cannot encode: ") + e.what());
    }
    bytes += '\n';
    if (gBackground) {
        Writer::instance().submit({status_, name_, dir_, path(), std::move(bytes)});
        return true;
    }
    std::string detail;
    bool folderOnly = false;
    const bool ok = writeDurably(dir_, path(), bytes, detail, folderOnly);
    if (folderOnly) {
        trace("store " + name_ + ": " + detail);
        return false;
    }
    return report(*status_, name_, dir_, ok, detail);
}

void LocalStore::clear() {
    data_ = Json::object();
    drainStoreWrites();  // a queued write must not bring the file back
    const std::string file = path();
    if (::unlink(file.c_str()) != 0) {
        if (errno != ENOENT)
            trace("store " + name_ + ": cannot delete " + file + ": " + errnoText());
        return;
    }
    syncFolder(dir_);
}

std::string defaultStoreDir(const std::string& org, const std::string& app) {
    std::string dir;
    const char* env = std::getenv("MARROWCREST_SAVE_DIR");
    if (env && *env) {
        dir = env;
    } else {
        char* pref = SDL_GetPrefPath(org.c_str(), app.c_str());
        if (pref) {
            dir = pref;
            SDL_free(pref);
        } else {
            trace(std::string("store: no folder for saved data (") + SDL_GetError() +
                  "); using the current folder");
            dir = ".";
        }
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!makeDirs(dir)) trace("store: cannot create folder " + dir);
    return dir;
}

bool makeDirs(const std::string& dir) {
    if (dir.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

}  // namespace eng
