/*
 * Plays a script by cutting its lines into words and turning them into calls on a PlayDriver or
 * checks of the game's state. Outcomes travel as strings: an empty one means the step passed, any
 * other text is the reason it failed, and the first failure ends the run. One Runner, with its
 * driver and its place in the sound log, serves the script and the files it includes, so an
 * included file carries on from wherever the game stands. Reading a script from disk only adds the
 * include folder and a short name before the same path is taken.
 */
#include "PlayScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Game.h"
#include "PlayDriver.h"
#include "Save.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/Scene.h"
#include "screens/hud/Hint.h"
#include "screens/hud/HintStages.h"
#include "screens/hud/Menu.h"

namespace fs = std::filesystem;

namespace {

// The quotes are gone from text, so quoted keeps the difference they made: a bare hidden or absent
// is a keyword and a bare 5 a number, while in quotes they are plain text.
struct Token {
    std::string text;
    bool quoted = false;
};

// A "#" opens a comment only where a word could begin: a#b is one word, and inside quotes the sign
// is kept. A quote inside a bare word is an ordinary character too, so ab"c d" gives the two words
// ab"c and d".
std::vector<Token> tokenize(const std::string& line, std::string& error) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    t.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    t.text += line[i++];
                }
            }
            // The unfinished word is still added to the result, so the caller has to look at error
            // before it uses the words.
            if (!closed) error = "unclosed quote";
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                t.text += line[i++];
        }
        out.push_back(t);
    }
    return out;
}

// The whole word must be a number: for 12px the parse stops at the p and the answer is false,
// though out already holds 12. The empty word needs its own test, because there the parse ends on
// the terminator as well.
bool toFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && !s.empty();
}

// A bare word is read as JSON first, so 5, true and null become typed values; one that is not
// JSON, such as Hall, falls back to text. The last argument of parse turns exceptions off and
// makes a failure come back as a discarded value.
eng::Json tokenValue(const Token& t) {
    if (t.quoted) return t.text;
    eng::Json v = eng::Json::parse(t.text, nullptr, false);
    if (v.is_discarded()) return t.text;
    return v;
}

class Runner {
  public:
    Runner(const PlayScriptOptions& o) : opts_(o) {
        PlayDriver::Options d;
        d.mediaDir = o.mediaDir;
        d.windowed = o.windowed;
        d.drawEvery = o.drawEvery;
        d.onFrame = o.onFrame;
        driver_ = std::make_unique<PlayDriver>(d);
    }

    // Empty when the step passed, else what failed: the step itself, a value the game wrote
    // that its record's table does not allow, or a read of a value no table declares.
    std::string step(const std::vector<Token>& t) {
        // The traces are looked at only when the step itself passed, so a step's own failure is
        // reported ahead of a shape fault.
        std::string error = play(t);
        if (error.empty() && driver_)
            for (const std::string& trace : driver_->traces())
                if (records::isShapeFault(trace)) return trace;
        return error;
    }

    PlayDriver& driver() { return *driver_; }

  private:
    // Needs at least one word, which runSteps sees to by skipping blank lines. Most branches test
    // the word count as well as the name, so a known command with the wrong number of words ends
    // at "unknown step".
    std::string play(const std::vector<Token>& t) {
        const std::string& cmd = t[0].text;
        const std::size_t n = t.size();
        PlayDriver& d = *driver_;
        // Gives an empty string past the end, so the conditions below may compare a word before
        // they have checked the count.
        auto arg = [&](std::size_t i) { return i < n ? t[i].text : std::string(); };

        if (cmd == "new" && arg(1) == "game" && n == 2) {
            // The order matters: the game is stopped before its stores are deleted, so that it
            // cannot write them again, and started only afterwards, so that it finds no earlier
            // progress. A store that does not exist yet is no error for remove. "launch" and
            // "restart" leave the stores alone.
            d.shutdown();
            for (const char* s : {Save::kProgressStore, Save::kSoundStore, Save::kHintStore})
                fs::remove(fs::path(d.storeDir()) / (std::string(s) + ".json"));
            d.start();
            if (!d.toMenu()) return "the menu page never came";
            if (!d.startPlay()) return "play did not start";
            return "";
        }
        if (cmd == "launch" && n == 1) {
            d.restart();
            return d.toMenu() ? "" : "the menu page never came";
        }
        if (cmd == "restart" && n == 1) {
            d.restart();
            return "";
        }
        if (cmd == "menu" && n == 1) return d.toMenu() ? "" : "the menu page never came";
        if (cmd == "start" && n == 1) return d.startPlay() ? "" : "play did not start";
        if (cmd == "wait" && n == 2) {
            float s = 0;
            if (!toFloat(arg(1), s) || s < 0) return "wait needs seconds";
            d.advance(s);
            return "";
        }
        if (cmd == "wait" && arg(1) == "for" && arg(2) == "scene" && n == 4) {
            const std::string cls = arg(3);
            // The class name alone is not enough: the scene must also be built, so that the steps
            // that follow find its contents in place.
            const bool ok = d.advanceUntil(
                [&] { return d.sceneClass() == cls && d.scene() && d.scene()->built(); });
            return ok ? "" : "scene " + cls + " never came (now: " + d.sceneClass() + ")";
        }
        if (cmd == "wait" && arg(1) == "for" && arg(2) == "scene" && n == 5 &&
            arg(4) == "settled") {
            const std::string cls = arg(3);
            const bool ok = d.advanceUntil([&] { return d.settledIn(cls); });
            return ok ? "" : "scene " + cls + " never settled (now: " + d.sceneClass() + ")";
        }
        // Command, room and then pairs make an even count: "resume Hall" has 2 words, "resume Hall
        // door.open true" has 4. A key without a value makes it odd and is refused.
        if (cmd == "resume" && n >= 2 && n % 2 == 0) return resume(t);
        if (cmd == "turn" && (n == 6 || n == 7)) return turn(t);
        if (cmd == "wait" && arg(1) == "for" && arg(2) == "menu" && n == 3)
            return d.toMenu() ? "" : "the menu page never came";
        if (cmd == "tap" && n == 2) {
            return d.tapRegion(arg(1)) ? "" : "no region " + arg(1) + " to tap";
        }
        if (cmd == "tap" && n == 3) {
            float x = 0, y = 0;
            if (!toFloat(arg(1), x) || !toFloat(arg(2), y)) return "tap needs a region or x y";
            d.tap(x, y);
            return "";
        }
        if ((cmd == "press" || cmd == "move" || cmd == "release") && n == 3) {
            float x = 0, y = 0;
            if (!toFloat(arg(1), x) || !toFloat(arg(2), y)) return cmd + " needs x y";
            if (cmd == "press") d.press(x, y);
            if (cmd == "move") d.move(x, y);
            if (cmd == "release") d.release(x, y);
            // The frame lets the game take in this one event before the next line sends another,
            // so a gesture written over several lines is spread over as many frames.
            d.frame();
            return "";
        }
        // Five words are the least, which is two points: "drag 10 20 30 40" goes from (10, 20) to
        // (30, 40).
        if (cmd == "drag" && n >= 5 && (n - 1) % 2 == 0) {
            std::vector<eng::Point> pts;
            for (std::size_t i = 1; i + 1 < n; i += 2) {
                eng::Point p;
                if (!toFloat(t[i].text, p.x) || !toFloat(t[i + 1].text, p.y))
                    return "drag needs pairs of numbers";
                pts.push_back(p);
            }
            d.drag(pts);
            return "";
        }
        if (cmd == "goback" && n == 1) return d.tapGoBack() ? "" : "no go-back to tap";
        if (cmd == "give" && n == 2)
            return d.giveItem(arg(1)) ? ""
                                      : "cannot give " + arg(1) + " (no inventory or no such item)";
        if (cmd == "arm" && n == 2)
            return d.armItem(arg(1))
                       ? ""
                       : arg(1) + " could not be armed (armed: " + show(d.armedItem()) + ")";
        if (cmd == "close" && arg(1) == "the" && arg(2) == "close-up" && n == 3)
            return d.closeCloseUp() ? "" : "no item close-up to close";
        if (cmd == "close" && arg(1) == "the" && arg(2) == "bar" && n == 3)
            return d.closeBar() ? "" : "no inventory bar to close";
        if (cmd == "menubutton" && n == 1) return d.tapMenuButton() ? "" : "no menu button";
        if (cmd == "deactivate" && n == 1) {
            d.deactivate();
            return "";
        }
        if (cmd == "activate" && n == 1) {
            d.activate();
            return "";
        }
        if (cmd == "snapshot" && n == 2) {
            const std::string dir =
                opts_.snapshotDir.empty() ? "play-snapshots" : opts_.snapshotDir;
            return d.snapshot((fs::path(dir) / arg(1)).string()) ? "" : "snapshot failed";
        }
        if (cmd == "expect" && n >= 2) return expect(t);
        return "unknown step";
    }

  private:
    std::string expect(const std::vector<Token>& t) {
        PlayDriver& d = *driver_;
        const std::string& what = t[1].text;
        const std::size_t n = t.size();
        if (what == "scene" && n == 3) {
            // The driver reports an empty class when there is no scene; scripts write that as
            // none, and show() turns it back for the message.
            const std::string want = t[2].text == "none" ? "" : t[2].text;
            return d.sceneClass() == want ? "" : "scene is " + show(d.sceneClass());
        }
        if (what == "screen" && n == 3)
            return d.screen() == t[2].text ? "" : "screen is " + d.screen();
        if (what == "readout" && n == 3) {
            if (!t[2].quoted && t[2].text == "hidden")
                return d.readoutShown() ? "read-out shows \"" + d.readoutText() + "\"" : "";
            if (!d.readoutShown()) return "read-out is hidden";
            return d.readoutText() == t[2].text ? "" : "read-out shows \"" + d.readoutText() + "\"";
        }
        if (what == "store" && n == 5) {
            eng::Json v = d.store(t[2].text);
            // Follows the dots one object at a time: for door.open it steps into door, then looks
            // up open and stops. A missing key, or a value on the way that is not an object,
            // counts as absent. A key that holds null is present, so "absent" fails for it.
            for (std::string path = t[3].text;;) {
                const auto dot = path.find('.');
                const std::string key = path.substr(0, dot);
                if (!v.is_object() || !v.contains(key)) {
                    v = eng::Json();
                    if (!t[4].quoted && t[4].text == "absent") return "";
                    return t[3].text + " is absent";
                }
                v = v[key];
                if (dot == std::string::npos) break;
                path = path.substr(dot + 1);
            }
            if (!t[4].quoted && t[4].text == "absent") return t[3].text + " is " + v.dump();
            const eng::Json want = tokenValue(t[4]);
            // Types count in the comparison: a bare 1 does not match a stored "1".
            return v == want ? "" : t[3].text + " is " + v.dump();
        }
        if ((what == "sfx" || what == "sound") && n == 3) return expectSound(t[2].text, true);
        if (what == "no" && n == 4 && (t[2].text == "sfx" || t[2].text == "sound"))
            return expectSound(t[3].text, false);
        if (what == "music" && n == 3) {
            const auto song = d.music();
            if (t[2].text == "none") return song ? "music is " + *song : "";
            return song && *song == t[2].text ? "" : "music is " + (song ? *song : "none");
        }
        if (what == "armed" && n == 3) {
            const std::string want = t[2].text == "none" ? "" : t[2].text;
            return d.armedItem() == want ? "" : "armed is " + show(d.armedItem());
        }
        if (what == "hint" && n == 4 && t[2].text == "stage" && !t[2].quoted) {
            float want = 0;
            if (!toFloat(t[3].text, want)) return "expect hint stage needs a number";
            // Worked out from the progress store and not from the HUD, so unlike expectHint this
            // needs no hint button.
            const int stage =
                hints::currentStage(hints::Progress(d.store(Save::kProgressStore)), false);
            return stage == int(want) ? "" : "the hints stand at stage " + std::to_string(stage);
        }
        if (what == "hint" && n == 3) return expectHint(t[2].text);
        if (what == "region" && n == 3)
            return d.regionPoint(t[2].text) ? "" : "no region " + t[2].text;
        return "unknown expectation";
    }

    // The hint the HUD's dialogue would give if opened now: its generator's answer for the
    // progress store, without turning the alternation of paired hints and without taking
    // time, so that the walk's timings stay as they are.
    std::string expectHint(const std::string& want) {
        GamePlayHandler* h = driver_->host();
        auto* hint = h ? dynamic_cast<Hint*>(h->HintObj.get()) : nullptr;
        if (!hint || !hint->HintGenObj) return "no hint button (hints are off)";
        bool turn = hint->HintGenObj->rand;
        const std::string shown = hints::hintFor(driver_->store(Save::kProgressStore), turn);
        return shown == want ? "" : "the hint is \"" + shown + "\"";
    }

    // Effects started since the last sound expectation; a match moves past it.
    std::string expectSound(std::string id, bool wanted) {
        // Both spellings are accepted: PlaySFX_door is looked up as door.
        if (id.rfind("PlaySFX_", 0) == 0) id = id.substr(8);
        const auto& log = driver_->sounds();
        for (std::size_t i = soundCursor_; i < log.size(); ++i) {
            if (log[i].registry == "sfx" && log[i].what == "play" && log[i].id == id) {
                if (!wanted) return "effect " + id + " was started";
                soundCursor_ = i + 1;
                return "";
            }
        }
        if (!wanted) return "";
        std::string seen;
        for (std::size_t i = soundCursor_; i < log.size(); ++i)
            if (log[i].registry == "sfx" && log[i].what == "play") seen += " " + log[i].id;
        return "effect " + id + " was not started (since then:" + (seen.empty() ? " none" : seen) +
               ")";
    }

    static std::string show(const std::string& s) { return s.empty() ? "none" : s; }

    // resume ROOM [KEY.SUB VALUE | KEY VALUE]...: a saved game standing in ROOM with only
    // these progress records, started from the menu, until the room has settled.
    std::string resume(const std::vector<Token>& t) {
        eng::Json records = eng::Json::object();
        for (std::size_t i = 2; i + 1 < t.size(); i += 2) {
            const std::string& path = t[i].text;
            // Only the first dot splits, so a.b.c sets the key "b.c" in record a, whereas "expect
            // store" goes down at every dot.
            const auto dot = path.find('.');
            if (dot == std::string::npos) {
                records[path] = tokenValue(t[i + 1]);
                continue;
            }
            eng::Json& rec = records[path.substr(0, dot)];
            // A record named for the first time is null here and becomes an object. A plain value
            // given earlier for the same key is replaced, while further pairs such as door.open
            // and door.locked gather in one record.
            if (!rec.is_object()) rec = eng::Json::object();
            rec[path.substr(dot + 1)] = tokenValue(t[i + 1]);
        }
        return driver_->resume(t[1].text, records);
    }

    // turn CX CY R FROM TO [STEPS]: the finger that is down moves along an arc about
    // (CX, CY) of radius R, from FROM to TO degrees (0 to the right, growing clockwise), one
    // move and one frame a point, STEPS + 1 points (default: one a degree). Written between
    // a press and a release.
    std::string turn(const std::vector<Token>& t) {
        float v[5];
        for (int i = 0; i < 5; ++i)
            if (!toFloat(t[std::size_t(i) + 1].text, v[i])) return "turn needs CX CY R FROM TO";
        // From 0 to 90 gives 90 steps and so 91 points. The minimum of one keeps the division by
        // count below valid when FROM and TO are equal or less than half a degree apart.
        float steps = std::max(1.f, std::round(std::fabs(v[4] - v[3])));
        if (t.size() == 7 && (!toFloat(t[6].text, steps) || steps < 1)) return "turn needs STEPS";
        std::vector<eng::Point> points;
        const int count = int(steps);
        for (int i = 0; i <= count; ++i) {
            // Each angle is taken from FROM afresh, so rounding does not add up along the arc.
            // "turn 100 100 50 0 90 3" visits 0, 30, 60 and 90 degrees, from (150, 100) to (100,
            // 150); a TO below FROM runs the other way.
            const float a = eng::toRadians(v[3] + (v[4] - v[3]) * float(i) / float(count));
            points.push_back({v[0] + v[2] * std::cos(a), v[1] + v[2] * std::sin(a)});
        }
        for (const eng::Point& p : points) {
            driver_->move(p.x, p.y);
            driver_->frame();
        }
        return "";
    }

    PlayScriptOptions opts_;
    std::unique_ptr<PlayDriver> driver_;
    // Index of the first entry in the driver's sound log that no expectation has matched or passed
    // over yet.
    std::size_t soundCursor_ = 0;
};

}  // namespace

namespace {

// Runs the steps of one text; an "include FILE" step runs that file's steps in place (FILE
// relative to the including script's folder). False when a step failed.
bool runSteps(Runner& runner, const std::string& text, const std::string& name,
              const fs::path& folder, const PlayScriptOptions& options, PlayScriptResult& result,
              int depth) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too. The numbers given to afterLine must agree with
        // the file's own, since StoryStages compares them with line numbers it counted itself.
        ++number;
        std::string error;
        const auto tokens = tokenize(line, error);
        if (tokens.empty() && error.empty()) continue;
        if (options.echo) std::cout << name << ":" << number << ": " << line << std::endl;
        result.log.push_back(std::to_string(number) + ": " + line);
        // Handled here and not in Runner, because only this function knows the folder that the
        // name is relative to.
        if (error.empty() && tokens[0].text == "include" && tokens.size() == 2) {
            const fs::path path = folder / tokens[1].text;
            std::ifstream file(path);
            // The script itself runs at depth 0, so eight levels of includes are allowed. The
            // limit also ends a file that includes itself.
            if (depth >= 8) {
                error = "includes nested too deep";
            } else if (!file) {
                error = "cannot read " + path.string();
            } else {
                std::stringstream ss;
                ss << file.rdbuf();
                // A result of its own keeps the included file's line number apart from this one's.
                // Its failure text becomes the error here, so the message names the include line
                // first and the failing step inside the file below it.
                PlayScriptResult inner;
                if (!runSteps(runner, ss.str(), tokens[1].text, path.parent_path(), options, inner,
                              depth + 1))
                    error = inner.failure;
            }
        } else if (error.empty()) {
            error = runner.step(tokens);
        }
        if (!error.empty()) {
            result.ok = false;
            result.line = number;
            result.failure = name + ":" + std::to_string(number) + ": " + line + "\n  " + error;
            return false;
        }
        if (depth == 0 && options.afterLine) options.afterLine(runner.driver(), number);
    }
    return true;
}

}  // namespace

PlayScriptResult runPlayScript(const std::string& text, const std::string& name,
                               const PlayScriptOptions& options) {
    PlayScriptResult result;
    Runner runner(options);
    const fs::path folder =
        options.includeDir.empty() ? fs::current_path() : fs::path(options.includeDir);
    // The returned bool is not needed, as a failure is already written into result.
    runSteps(runner, text, name, folder, options, result, 0);
    return result;
}

// An unreadable script fails before any Runner is made, with line left at 0 because no step was
// reached.
PlayScriptResult runPlayScriptFile(const std::string& path, const PlayScriptOptions& options) {
    std::ifstream in(path);
    if (!in) {
        PlayScriptResult r;
        r.ok = false;
        r.failure = "cannot read " + path;
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    PlayScriptOptions withFolder = options;
    // A folder set by the caller wins. For a bare file name the parent path is empty, and
    // runPlayScript then uses the current folder, which is where the file was found.
    if (withFolder.includeDir.empty())
        withFolder.includeDir = fs::path(path).parent_path().string();
    return runPlayScript(ss.str(), fs::path(path).filename().string(), withFolder);
}
