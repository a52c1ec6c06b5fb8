#include "store.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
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

    const std::string file = path();
    std::error_code ec;
    if (!fs::exists(file, ec)) return;  // first run: an empty store

    std::string why;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot be read";
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            why = "cannot be read";
        } else {
            Json parsed = Json::parse(text.str(), nullptr, false);
            if (parsed.is_discarded())
                why = "is not valid JSON";
            else if (!parsed.is_object())
                why = "is not a JSON object";
            else
                data_ = std::move(parsed);
        }
    }
    if (why.empty()) return;

    const std::string bad = file + ".bad";
    fs::rename(file, bad, ec);
    if (ec)
        trace("store " + name_ + ": " + file + " " + why + " and cannot be moved aside (" +
              ec.message() + "); starting empty");
    else
        trace("store " + name_ + ": " + file + " " + why + "; kept as " + bad + ", starting empty");
}

std::string LocalStore::path() const {
    return dir_ + "/" + name_ + ".json";
}

bool LocalStore::flush() {
    const std::string file = path();
    if (!makeDirs(dir_)) {
        trace("store " + name_ + ": cannot create folder " + dir_);
        return false;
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
        trace("store " + name_ + ": cannot encode: " + e.what());
        return false;
    }
    bytes += '\n';

    std::string tmp = file + ".tmp.XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        trace("store " + name_ + ": cannot create a temporary file in " + dir_ + ": " +
              errnoText());
        return false;
    }
    auto fail = [&](const std::string& what) {
        trace("store " + name_ + ": " + what + " " + tmp + ": " + errnoText() +
              "; the saved store is unchanged");
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    if (::fchmod(fd, 0644) != 0) return fail("cannot set the mode of");
    if (!writeAll(fd, bytes)) return fail("cannot write");
    if (::fsync(fd) != 0) return fail("cannot sync");
    int closing = fd;
    fd = -1;
    if (::close(closing) != 0) return fail("cannot close");
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("cannot rename");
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
