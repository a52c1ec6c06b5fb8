#include "screens/sounds/Music.h"

#include "Save.h"
#include "engine/platform.h"
#include "engine/trace.h"
#include "screens/RecordShapes.h"

namespace {

std::string loadedName(const std::string& file) {
    std::string name = file.substr(file.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

constexpr const char* kMainTheme = "MainTheme";

}  // namespace

const std::vector<Music::Piece>& Music::pieces() {
    static const std::vector<Piece> table = {
        {"MidnightChorus", "MidNightChorus_v001a002.mp3", &Music::MUS_MidnightChorus},
        {"SciFiWhistle", "ScifWhistle_v001a002.mp3", &Music::MUS_SciFiWhistle},
        {"TheThing", "TheThing_v001a001.mp3", &Music::MUS_TheThing},
        {"DeepDrums", "DeepDrums_v00a001.mp3", &Music::MUS_DeepDrums},
        {"MainThemeReduced", "Main_Theme_Reduced_One_v001a002.mp3", &Music::MUS_MainThemeReduced},
        {"MainTheme", "Main_Theme_2013_08_18_003.mp3", &Music::MUS_MainTheme},
        {"KidsBells", "KidsBells_v001a001.mp3", &Music::MUS_KidsBells},
    };
    return table;
}

const Music::Piece* Music::piece(const std::string& id) {
    for (const Piece& p : pieces())
        if (id == p.id) return &p;
    return nullptr;
}

// alive_ is declared after assets, so the loads are tied to it once both exist.
Music::Music() {
    assets = eng::newLoopAssetManager(alive_);
    // A piece is long: it is read from its file and decoded while it plays, not held.
    assets->setStreamedSounds(true, true);
}

Music::~Music() = default;

bool Music::isLoading() const {
    return !loadsInFlight_.empty();
}

bool Music::isLoadingMainTheme() const {
    return loadsInFlight_.count(kMainTheme) > 0;
}

// ---- loading ----------------------------------------------------------------

void Music::LoadSciFMidnightChorus(bool p, int r, double t) {
    load("MidnightChorus", p, r, t);
}
void Music::LoadSciFiWhistle(bool p, int r, double t) {
    load("SciFiWhistle", p, r, t);
}
void Music::LoadTheThing(bool p, int r, double t) {
    load("TheThing", p, r, t);
}
void Music::LoadDeepDrums(bool p, int r, double t) {
    load("DeepDrums", p, r, t);
}
void Music::LoadMainThemeReduced(bool p, int r, double t) {
    load("MainThemeReduced", p, r, t);
}
void Music::LoadKidsBells(bool p, int r, double t) {
    load("KidsBells", p, r, t);
}

void Music::LoadMainTheme() {
    // Loaded again each time, whether it plays or not; it never starts from here.
    startLoad({piece(kMainTheme), false, 0, 0});
}

void Music::load(const char* id, bool p, int r, double t) {
    // A piece that plays, even faded to silence, is left alone.
    if (soundManager.soundIsPlaying(id)) return;
    startLoad({piece(id), p, r, t});
}

// Every request is a load of its own on the player's asset manager, which runs them one
// after another, so two pieces asked for close together each reach their own ready step.
void Music::startLoad(const Request& request) {
    ++loadsInFlight_[request.piece->id];
    assets->enqueue(std::string(kFolder) + request.piece->file);
    std::weak_ptr<int> alive = alive_;
    auto done = std::make_shared<bool>(false);
    assets->loadQueue([this, alive, request, done](double progress) {
        if (!alive.lock() || progress < 1 || *done) return;
        *done = true;
        auto left = loadsInFlight_.find(request.piece->id);
        if (left != loadsInFlight_.end() && --left->second == 0) loadsInFlight_.erase(left);
        ready(request);
    });
}

void Music::ready(const Request& request) {
    const Piece& p = *request.piece;
    eng::SoundPtr sound = assets->getSound(loadedName(p.file));
    if (sound) {
        this->*p.field = sound;
        soundManager.addSound(p.id, sound);
    } else {
        eng::trace("Music: " + std::string(kFolder) + p.file + " did not load");
    }
    if (p.id == std::string(kMainTheme)) {
        if (pendingMainTheme_ && (soundManager.soundIsAdded(kMainTheme) || !isLoadingMainTheme())) {
            const int repeatCount = *pendingMainTheme_;
            pendingMainTheme_.reset();
            Play_MainTheme(repeatCount);
        }
        return;
    }
    if (request.play) playCuePiece(p.id, request.plays, request.fadeIn);
}

// ---- starting ---------------------------------------------------------------

void Music::Play_MidnightChorus(int repeatCount, double t) {
    playCuePiece("MidnightChorus", repeatCount, t);
}
void Music::Play_SciFiWhistle(int repeatCount, double t) {
    playCuePiece("SciFiWhistle", repeatCount, t);
}
void Music::Play_TheThing(int repeatCount, double t) {
    playCuePiece("TheThing", repeatCount, t);
}
void Music::Play_DeepDrums(int repeatCount, double t) {
    playCuePiece("DeepDrums", repeatCount, t);
}
void Music::Play_MainThemeReduced(int repeatCount, double t) {
    playCuePiece("MainThemeReduced", repeatCount, t);
}
void Music::Play_KidsBells(int repeatCount, double t) {
    playCuePiece("KidsBells", repeatCount, t);
}

void Music::playCuePiece(const char* id, int repeatCount, double t) {
    std::weak_ptr<int> alive = alive_;
    auto ended = [this, alive] {
        if (alive.lock()) Null_CurrentSong();
    };
    // Silent at first, then faded in to the music volume. The piece becomes the current
    // song only once it really started: a piece that did not load or got no channel would
    // never end, and would keep every later cue's gate shut.
    if (!soundManager.playMusic(id, 0, repeatCount, 0, 0, ended)) return;
    currentSong = id;
    soundManager.tweenVolume(id, globalVol, t);
}

void Music::Play_MainTheme(int repeatCount) {
    if (paused_) {
        // Starts with the next activation.
        currentSong = kMainTheme;
        return;
    }
    if (!soundManager.soundIsAdded(kMainTheme) && isLoadingMainTheme()) {
        // The menu may be ready before the theme's first load is: start it once it is.
        pendingMainTheme_ = repeatCount;
        return;
    }
    startMainTheme(repeatCount);
}

void Music::startMainTheme(int repeatCount) {
    std::weak_ptr<int> alive = alive_;
    auto ended = [this, alive] {
        if (alive.lock()) Null_CurrentSong();
    };
    if (soundManager.playMusic(kMainTheme, globalVol, repeatCount, 0, 0, ended))
        currentSong = kMainTheme;
}

// ---- pause and resume -------------------------------------------------------

void Music::PauseAll() {
    paused_ = true;
    for (const Piece& p : pieces()) {
        if (!(this->*p.field)) continue;  // never loaded
        pauseArr[p.id] = soundManager.getPausePos(p.id);
        soundManager.stopSound(p.id);
    }
}

void Music::resumeCurrentSong() {
    paused_ = false;
    if (!currentSong) return;
    const std::string id = *currentSong;
    // A cue piece started while the focus was away plays already, with its own plays and
    // fade: started again it would play twice, once on a channel nothing could stop.
    if (soundManager.soundIsPlaying(id)) return;
    auto kept = pauseArr.find(id);
    const double position = kept == pauseArr.end() ? 0 : kept->second;
    std::weak_ptr<int> alive = alive_;
    auto ended = [this, alive] {
        if (alive.lock()) Null_CurrentSong();
    };
    const int plays = id == kMainTheme ? 999 : 0;
    // A song that cannot start again would never end and never give way to a cue.
    if (!soundManager.ResumeMusic(id, globalVol, plays, 0, position, ended)) currentSong.reset();
}

// ---- cues -------------------------------------------------------------------

namespace {
constexpr const char* kCueRecord = "MusicQues";
}  // namespace

// Each trigger's cue: a scene's name and a two-digit number, true once it has fired.
MC_RECORD_SHAPE(kCueRecord, records::each({"FrontDoor_01", "Foyer_01", "Kitchen_01", "Treehouse_01",
                                           "Hall_01", "Hall_02", "SecondFloor_01", "SecondFloor_02",
                                           "SecondFloor_03", "KidsRoom_01", "Attic_01", "Lab_01",
                                           "Basement_01", "Cave_01", "Cauldron_01"},
                                          records::flag()));

bool PlayMusicCue(Music& music, const eng::Json& progress, const std::string& cue, CueGate gate,
                  Music::LoadOp load, int plays, double fadeIn, const SaveRoomDataFn& save) {
    if (gate == CueGate::NoCurrentSong && music.currentSong) return false;
    const records::Reader reader;
    reader.note(kCueRecord, "");
    const auto stored = progress.find(kCueRecord);
    const bool kept = stored != progress.end() && stored->is_object();
    const auto flag = kept ? stored->find(cue) : eng::Json::const_iterator();
    if (reader.value(kCueRecord, cue, kept && flag != stored->end() ? &*flag : nullptr))
        return false;
    eng::Json cues = kept ? *stored : eng::Json::object();
    // Saved before the piece loads: a piece that still plays does not start again, and
    // the cue is used up all the same.
    cues[cue] = true;
    records::checkWrite(kCueRecord, cue, cues[cue]);
    if (save) save(kCueRecord, cues);
    if (load) (music.*load)(true, plays, fadeIn);
    return true;
}

bool PlayMusicCue(Music& music, Save& saved, const std::string& cue, CueGate gate,
                  Music::LoadOp load, int plays, double fadeIn) {
    return PlayMusicCue(
        music, saved.progress(), cue, gate, load, plays, fadeIn,
        [&saved](const std::string& key, const eng::Json& map) { saved.SaveRoomData(key, map); });
}
