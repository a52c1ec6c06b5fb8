#pragma once
// The music player: loads each of the seven pieces when it is asked for, into an asset
// manager and a sound registry of its own; starts a cue piece silent and fades it in to
// the music volume (the main theme starts at that volume at once); remembers the piece
// started last as the current song; stops the music on deactivation and resumes the
// current song on activation.
//
// Music cues: one-shot flags under the progress store's "MusicQues" that let a scene's
// trigger start its piece once per game (PlayMusicCue below).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/store.h"
#include "screens/sounds/SoundManager.h"

class Save;

class Music {
  public:
    // One piece: its id in the registry, its file below "media/audio/music/" and the field
    // it is kept in once loaded.
    struct Piece {
        const char* id;
        const char* file;
        eng::SoundPtr Music::*field;
    };
    static const std::vector<Piece>& pieces();
    static constexpr const char* kFolder = "media/audio/music/";

    // Uses the platform's renderer, audio engine, clock and media folder; loads nothing.
    Music();
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    std::unique_ptr<eng::AssetManager> assets;
    SoundManager soundManager;

    eng::SoundPtr MUS_MidnightChorus;
    eng::SoundPtr MUS_SciFiWhistle;
    eng::SoundPtr MUS_TheThing;
    eng::SoundPtr MUS_DeepDrums;
    eng::SoundPtr MUS_MainThemeReduced;
    eng::SoundPtr MUS_MainTheme;
    eng::SoundPtr MUS_KidsBells;

    float globalVol = 0.5f;  // the music volume
    // The piece started last, until a started piece ends or play begins anew. It names a
    // piece only once that piece's start succeeded (or, while paused, once the main theme
    // was asked for).
    std::optional<std::string> currentSong;
    // Playback positions in ms kept at the last deactivation, by piece id.
    std::map<std::string, double> pauseArr;

    // Loads a cue piece unless it plays now (even faded to silence); when `p` is true the
    // piece then starts with play count `r` and a fade-in of `t` seconds.
    void LoadSciFMidnightChorus(bool p = false, int r = 0, double t = 0);
    void LoadSciFiWhistle(bool p = false, int r = 0, double t = 0);
    void LoadTheThing(bool p = false, int r = 0, double t = 0);
    void LoadDeepDrums(bool p = false, int r = 0, double t = 0);
    void LoadMainThemeReduced(bool p = false, int r = 0, double t = 0);
    void LoadKidsBells(bool p = false, int r = 0, double t = 0);

    // Start a cue piece at volume 0 and fade it in to globalVol over `t` seconds.
    void Play_MidnightChorus(int repeatCount = 0, double t = 0);
    void Play_SciFiWhistle(int repeatCount = 0, double t = 0);
    void Play_TheThing(int repeatCount = 0, double t = 0);
    void Play_DeepDrums(int repeatCount = 0, double t = 0);
    void Play_MainThemeReduced(int repeatCount = 0, double t = 0);
    void Play_KidsBells(int repeatCount = 0, double t = 0);

    // Loads and registers the main theme without playing it.
    void LoadMainTheme();
    // Starts the main theme at globalVol at once; while paused it only becomes the current
    // song and starts at the next activation.
    void Play_MainTheme(int repeatCount = 0);

    void Null_CurrentSong() { currentSong.reset(); }

    // Deactivation: every piece loaded so far keeps its position and stops.
    void PauseAll();
    // Activation: the current song starts again from its kept position, at globalVol, once
    // (the main theme 999 times); a current song that plays already (a cue piece started
    // while paused) goes on as it is.
    void resumeCurrentSong();
    bool isPaused() const { return paused_; }
    // True while a load of the player's files is in flight or waiting.
    bool isLoading() const;

    // The load operation of a cue piece, for PlayMusicCue.
    using LoadOp = void (Music::*)(bool p, int r, double t);

  private:
    struct Request {
        const Piece* piece;
        bool play;
        int plays;
        double fadeIn;
    };
    void load(const char* id, bool p, int r, double t);
    void startLoad(const Request& request);
    void ready(const Request& request);
    void startMainTheme(int repeatCount);
    bool isLoadingMainTheme() const;
    void playCuePiece(const char* id, int repeatCount, double t);
    static const Piece* piece(const std::string& id);

    bool paused_ = false;
    std::optional<int> pendingMainTheme_;       // asked for while its first load was in flight
    std::map<std::string, int> loadsInFlight_;  // by piece id
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Gate of a music cue: every cue but the front door's first one fires only while no song
// is current.
enum class CueGate { None, NoCurrentSong };

// Stores a changed room record: the root's SavedGame->SaveRoomData(key, map).
using SaveRoomDataFn = std::function<void(const std::string& key, const eng::Json& map)>;

// A scene's music cue, once its trigger came: when the gate is open and the cue has not
// fired yet, sets `cue` to true in the progress store's "MusicQues" map (a new map when
// there is none), saves it with `save` under "MusicQues", and then calls the piece's load
// operation with (true, plays, fadeIn). The cue is used up even when the piece still plays
// and so does not start again. `progress` is the progress store's data. True when the cue
// fired.
bool PlayMusicCue(Music& music, const eng::Json& progress, const std::string& cue, CueGate gate,
                  Music::LoadOp load, int plays, double fadeIn, const SaveRoomDataFn& save);

// The same through the root's stores: reads and saves the progress store's "MusicQues".
bool PlayMusicCue(Music& music, Save& saved, const std::string& cue, CueGate gate,
                  Music::LoadOp load, int plays, double fadeIn);
