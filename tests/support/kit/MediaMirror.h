#pragma once
// The build's media mirrored as links in a folder of its own, so that a test can damage or
// take away one file without touching the build's:
//
//   kit::MediaMirror media;
//   writeText(media.replace("graphics/InGame/Bench/layout.json"), "{{{");
//   PlayDriver::Options o;
//   o.mediaDir = media.dir();
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "PlayDriver.h"

namespace kit {

class MediaMirror {
  public:
    MediaMirror() {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "mc-media-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) return;
        root_ = tmpl;
        dir_ = root_ + "/media";
        from_ = PlayDriver::defaultMediaDir();
        for (auto it = fs::recursive_directory_iterator(from_); it != fs::end(it); ++it) {
            const fs::path to = fs::path(dir_) / fs::relative(it->path(), from_);
            if (it->is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(it->path(), to);
        }
    }
    ~MediaMirror() {
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    MediaMirror(const MediaMirror&) = delete;
    MediaMirror& operator=(const MediaMirror&) = delete;

    // The mirror's "media" folder.
    const std::string& dir() const { return dir_; }
    // The build's own file of that path.
    std::string original(const std::string& rel) const { return from_ + "/" + rel; }
    // Takes the link at `rel` away and gives the path, for a damaged file or none.
    std::string replace(const std::string& rel) const {
        const std::string p = dir_ + "/" + rel;
        std::error_code ec;
        std::filesystem::remove(p, ec);
        return p;
    }
    // The link at `rel` again.
    void restore(const std::string& rel) const {
        std::error_code ec;
        std::filesystem::remove(replace(rel), ec);
        std::filesystem::create_symlink(original(rel), dir_ + "/" + rel, ec);
    }

  private:
    std::string root_, dir_, from_;
};

}  // namespace kit
