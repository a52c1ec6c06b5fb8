#include "store.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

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

LocalStore::LocalStore(std::string dir, std::string name) : dir_(std::move(dir)) {
    if (dir_.empty()) dir_ = ".";
    name_ = sanitiseName(name);
    if (name_ != name) trace("store: refused name \"" + name + "\", using \"" + name_ + "\"");
    removeStaleTemporaries();

    const std::string file = path();
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return;  // first run: an empty store
    if (!S_ISREG(st.st_mode)) {
        trace("store " + name_ + ": " + file + " is not a regular file; read as absent");
        return;
    }
    if (std::uint64_t(st.st_size) > kMaxBytes) {
        keepAside(file, "is larger than " + std::to_string(kMaxBytes >> 20) + " MB");
        return;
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
                data_ = std::move(parsed);
        }
    }
    if (!why.empty()) keepAside(file, why);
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

bool LocalStore::fail(const std::string& detail) {
    // One trace line per failure; the first of a run of them also tells the player, on
    // standard error, that progress is not reaching the disk.
    if (!failing_) {
        const std::string msg = "Marrowcrest: cannot save \"" + name_ + "\" in the folder " + dir_ +
                                "; progress is kept while the game runs and saving is "
                                "tried again at every change";
        std::fprintf(stderr, "%s (%s)\n", msg.c_str(), detail.c_str());
        trace("store " + name_ + ": " + detail + ". " + msg);
    } else {
        trace("store " + name_ + ": " + detail);
    }
    failing_ = true;
    return false;
}

bool LocalStore::flush() {
    const bool ok = write();
    if (ok && failing_) {
        failing_ = false;
        trace("store " + name_ + ": saved again in " + dir_);
    }
    return ok;
}

bool LocalStore::write() {
    const std::string file = path();
    if (!makeDirs(dir_)) {
        return fail("cannot create folder " + dir_);
    }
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

    std::string tmp = file + ".tmp.XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        return fail("cannot create a temporary file in " + dir_ + ": " + errnoText());
    }
    auto failed = [&](const std::string& what) {
        const std::string why =
            what + " " + tmp + ": " + errnoText() + "; the saved store is unchanged";
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return fail(why);
    };
    if (::fchmod(fd, 0644) != 0) return failed("cannot set the mode of");
    if (!writeAll(fd, bytes)) return failed("cannot write");
    if (::fsync(fd) != 0) return failed("cannot sync");
    int closing = fd;
    fd = -1;
    if (::close(closing) != 0) return failed("cannot close");
    if (::rename(tmp.c_str(), file.c_str()) != 0) return failed("cannot rename");
    if (!syncFolder(dir_)) {
        // The new store is in place; only its durability across a power cut is in doubt.
        trace("store " + name_ + ": cannot sync folder " + dir_ + ": " + errnoText());
        return false;
    }
    return true;
}

void LocalStore::clear() {
    data_ = Json::object();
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
