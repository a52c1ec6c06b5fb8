#include "StoryStages.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "PlayDriver.h"
#include "PlayScript.h"
#include "Save.h"

#ifndef MARROWCREST_SOURCE_DIR
#define MARROWCREST_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The file with the files it includes, as one text: what the walk plays.
std::string withIncludes(const fs::path& path, int depth = 0) {
    static const std::regex include(R"(^\s*include\s+(\S+)\s*$)");
    std::string out;
    for (const std::string& line : linesOf(readText(path))) {
        out += line + "\n";
        std::smatch m;
        if (depth < 8 && std::regex_match(line, m, include))
            out += withIncludes(path.parent_path() / m[1].str(), depth + 1);
    }
    return out;
}

std::uint64_t fnv1a(const std::string& s, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// What the kept stores were made by: the walk's text and the program (its path, size and
// time), so that a program built again plays the walk again.
std::string stampOf(const fs::path& program) {
    std::error_code ec;
    const auto size = fs::file_size(program, ec);
    const auto time = fs::last_write_time(program, ec).time_since_epoch().count();
    std::ostringstream out;
    out << std::hex << fnv1a(withIncludes(storyWalkPath())) << " " << program.string() << " "
        << std::dec << size << " " << time << "\n";
    return out.str();
}

std::string folderName(const StoryStop& stop) {
    return "stage-" + std::to_string(stop.stage);
}

const char* const kStores[] = {Save::kProgressStore, Save::kSoundStore, Save::kHintStore};

// Plays the walk and copies the stores into `into`/<stop> at every stop; "" when it passed.
std::string playAndKeep(const std::vector<StoryStop>& stops, const fs::path& into) {
    PlayScriptOptions opts;
    opts.includeDir = fs::path(storyWalkPath()).parent_path().string();
    opts.snapshotDir = (into / "snapshots").string();
    std::string error;
    opts.afterLine = [&](PlayDriver& d, int line) {
        for (const StoryStop& stop : stops) {
            if (stop.line != line) continue;
            const fs::path dir = into / folderName(stop);
            std::error_code ec;
            fs::create_directories(dir, ec);
            for (const char* s : kStores) {
                const fs::path file = fs::path(d.storeDir()) / (std::string(s) + ".json");
                if (fs::exists(file))
                    fs::copy_file(file, dir / file.filename(), fs::copy_options::overwrite_existing,
                                  ec);
                if (ec && error.empty())
                    error = "cannot keep " + file.string() + ": " + ec.message();
            }
        }
    };
    const PlayScriptResult r = runPlayScript(storyWalkText(), "story_walkthrough.play", opts);
    if (!r.ok) return "the story's walk failed at " + r.failure;
    return error;
}

}  // namespace

std::string storyWalkPath() {
    return (fs::path(MARROWCREST_SOURCE_DIR) / "tests" / "play" / "story_walkthrough.play")
        .string();
}

std::string storyWalkText() {
    return readText(storyWalkPath());
}

std::vector<StoryStop> storyStops(const std::string& script) {
    static const std::regex entry(R"(^wait for scene (\w+)( settled)?\s*(#.*)?$)");
    static const std::regex fixedWait(R"(^wait [0-9.]+\s*(#.*)?$)");
    static const std::regex stageDone(R"(^expect hint stage (\d+)\s*(#.*)?$)");
    const std::vector<std::string> lines = linesOf(script);
    std::vector<StoryStop> stops;
    bool pending = true;
    int stage = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        if (std::regex_match(lines[i], m, stageDone)) {
            stage = std::stoi(m[1]);
            pending = true;
            continue;
        }
        if (!pending || !std::regex_match(lines[i], m, entry)) continue;
        // A room is still only while nothing timed runs on in it: a plain "wait for scene"
        // counts when a fixed wait follows it.
        const bool settled = m[2].matched;
        if (!settled && (i + 1 >= lines.size() || !std::regex_match(lines[i + 1], fixedWait)))
            continue;
        // The ending plays on without a way back into it.
        if (m[1] == "Capsule" || m[1] == "Outtro") continue;
        stops.push_back({stage, m[1], int(settled ? i + 1 : i + 2)});
        pending = false;
    }
    return stops;
}

std::string withStepsAtStops(const std::string& script, const std::vector<StoryStop>& stops,
                             const std::function<std::string(const StoryStop&)>& steps) {
    std::string out;
    int number = 0;
    for (const std::string& line : linesOf(script)) {
        out += line + "\n";
        ++number;
        for (const StoryStop& stop : stops)
            if (stop.line == number) out += steps(stop);
    }
    return out;
}

std::vector<StageStores> storyStageStores(std::string* error, const std::string& cache) {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const fs::path folder = !cache.empty()
                                ? fs::path(cache)
                                : program.parent_path() / "story-stages" / program.filename();
    const std::vector<StoryStop> stops = storyStops(storyWalkText());
    std::vector<StageStores> out;
    for (const StoryStop& stop : stops) out.push_back({stop, (folder / folderName(stop)).string()});
    const std::string stamp = stampOf(program);
    if (readText(folder / "stamp") == stamp) return out;

    // Played into a folder of its own and put in place whole, so that a program that reads
    // the kept stores meanwhile never finds half of them.
    const fs::path fresh = folder.string() + ".new-" + std::to_string(::getpid());
    fs::remove_all(fresh, ec);
    fs::create_directories(fresh, ec);
    std::string failed =
        stops.empty() ? "the story's walk has no stops" : playAndKeep(stops, fresh);
    if (failed.empty()) {
        std::ofstream(fresh / "stamp") << stamp;
        fs::remove_all(folder, ec);
        fs::rename(fresh, folder, ec);
        // Another program may have put the same stores there first.
        if (ec && readText(folder / "stamp") != stamp) failed = "cannot keep " + folder.string();
    }
    fs::remove_all(fresh, ec);
    if (failed.empty()) return out;
    if (error) *error = failed;
    return {};
}

const StageStores* findStage(const std::vector<StageStores>& stages, int stage) {
    for (const StageStores& s : stages)
        if (s.stop.stage == stage) return &s;
    return nullptr;
}
