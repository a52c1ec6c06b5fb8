// The scene host: resuming, the HUD, leaving play through the menu button, and what a
// saved room that names no scene class does.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShellFixture.h"
#include "engine/platform.h"
#include "screens/StandInScene.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/Menu.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/Music.h"

using namespace shelltest;

namespace {

bool tagsSet(const Game& g) {
    for (const char* t : ProbeScene::kTags)
        if (!g.CheckAsset(t)) return false;
    return true;
}

bool tagsClear(const Game& g) {
    for (const char* t : ProbeScene::kTags)
        if (g.CheckAsset(t)) return false;
    return true;
}

// The tag table never claims a file that is not loaded, nor the other way round.
void expectTagsMatchFiles(PlayDriver& d) {
    const bool loaded = d.game().assets->hasTexture("plate_example_v001a001");
    EXPECT_EQ(d.game().CheckAsset("probe_01"), loaded);
    EXPECT_EQ(d.game().CheckAsset("probe_04"), d.game().assets->hasTexture("element_exampleKey"));
}

void tapMenuButton(PlayDriver& d) {
    auto& button = d.host()->MenuButtonObj;
    ASSERT_TRUE(button && button->picture);
    const eng::Rect r = button->picture->boundsIn(nullptr);
    d.tap(r.x + r.w / 2, r.y + r.h / 2);
}

TEST(Registry, SlotsAndResumableClasses) {
    const auto& slots = GamePlayHandler::nameSlots();
    EXPECT_EQ(slots.size(), 75u);
    const auto& names = SceneRegistry::resumableClasses();
    EXPECT_EQ(names.size(), 73u);
    // Every class that can be resumed has its slot; the two story sequences have slots too.
    std::size_t matched = 0;
    for (SceneSlot slot : slots) {
        const std::string cls(slot.substr(0, slot.size() - 3));
        if (SceneRegistry::isResumable(cls))
            ++matched;
        else
            EXPECT_TRUE(cls == "Capsule" || cls == "Outtro") << cls;
    }
    EXPECT_EQ(matched, 73u);
    EXPECT_FALSE(SceneRegistry::isResumable("IntroSequence"));
    EXPECT_FALSE(SceneRegistry::isResumable("Outtro"));
}

TEST(Registry, TheSceneTableGivesEveryListAndName) {
    // the slot column numbers the 75 slots without a gap or a repeat
    const auto& slots = GamePlayHandler::nameSlots();
    for (const SceneInfo& row : SceneRegistry::table())
        EXPECT_EQ(slots.at(std::size_t(row.slot)), std::string(row.name) + "Obj") << row.name;
    EXPECT_EQ(slots.front(), GamePlayHandler::KitchenDrawersObj);
    EXPECT_EQ(slots.back(), GamePlayHandler::WheelLockObj);
    EXPECT_STREQ(SceneName::VantrelChair, "VantrelChair");
    EXPECT_STREQ(ItemName::GoldKey, "item_GoldKey");
    ASSERT_TRUE(SceneRegistry::find("Clock"));
    EXPECT_STREQ(SceneRegistry::find("Clock")->area, "groundfloor");
    EXPECT_FALSE(SceneRegistry::find("IntroSequence"));
    EXPECT_TRUE(SceneRegistry::isStorySequence(SceneName::IntroSequence));
    EXPECT_TRUE(SceneRegistry::isStorySequence(SceneName::Capsule));
    EXPECT_FALSE(SceneRegistry::isStorySequence(SceneName::Foyer));
    // the built scenes of the front of the house and the ground floor, all registered
    const auto built = SceneRegistry::builtClasses();
    for (const char* cls : {SceneName::FrontDoor, SceneName::DiningTable, SceneName::Masks})
        EXPECT_NE(std::find(built.begin(), built.end(), cls), built.end()) << cls;
}

TEST(Host, CheckAssetIsTrueOnlyForTheBooleanTrue) {
    PlayDriver d;
    Game& g = d.game();
    EXPECT_FALSE(g.CheckAsset("never_set"));
    g.TrackAssets("foyer_01");
    EXPECT_TRUE(g.CheckAsset("foyer_01"));
    g.falseAsset("foyer_01");
    EXPECT_FALSE(g.CheckAsset("foyer_01"));
    EXPECT_TRUE(g.LoadedAssetArr.contains("foyer_01"));
    for (const eng::Json& odd : {eng::Json("true"), eng::Json(1), eng::Json(nullptr)}) {
        g.LoadedAssetArr["odd"] = odd;
        EXPECT_FALSE(g.CheckAsset("odd")) << odd.dump();
    }
}

TEST(Host, NewGameShowsNoHudDuringTheIntroduction) {
    PlayDriver d;
    ASSERT_TRUE(d.toMenu());
    ASSERT_TRUE(d.startPlay());
    EXPECT_EQ(d.sceneClass(), "IntroSequence");
    EXPECT_EQ(d.host()->current(), d.host()->previous());
    EXPECT_FALSE(d.host()->ReadOutObj);
    EXPECT_FALSE(d.host()->InventoryObj);
    EXPECT_FALSE(d.host()->MenuButtonObj);
    // Every HUD file was queued, the hint files among them, hints being off.
    for (const auto& f : GamePlayHandler::hudFiles())
        EXPECT_TRUE(d.game().CheckAsset(f.tag)) << f.tag;
}

// The HUD from the bottom up: inventory, menu button, read-out bar; scenes beneath it.
TEST(Host, ResumeBuildsTheHudAboveTheScene) {
    ProbeOverride probe("Bench");
    auto d = launch(savedGameAt("Bench"));
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    GamePlayHandler& h = *d->host();
    EXPECT_EQ(d->sceneClass(), "Bench");
    EXPECT_FALSE(h.previous());
    EXPECT_EQ(indexIn(h, h.current()), 0);
    EXPECT_LT(indexIn(h, h.InventoryObj), indexIn(h, h.MenuButtonObj));
    EXPECT_LT(indexIn(h, h.MenuButtonObj), indexIn(h, h.ReadOutObj));
    EXPECT_EQ(h.MenuButtonObj->x(), 695);
    EXPECT_EQ(h.MenuButtonObj->y(), 375);
    EXPECT_FALSE(h.HintObj);
    // The stage starts black and clears over 1 second.
    EXPECT_TRUE(d->advanceUntil([&] { return !d->game().BlackOutRect->parent(); }, 1.2));
    EXPECT_EQ(d->store(Save::kProgressStore)["CurrentRoomClass"], "Bench");
}

// Resuming in the same run finds the scene's files still loaded; after a restart they
// are loaded first.
TEST(Host, ResumeInTheSameRunFindsTheFilesLoaded) {
    ProbeOverride probe("Bench");
    auto d = launch(savedGameAt("Bench"));
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    d->advance(1.1);
    tapMenuButton(*d);
    ASSERT_TRUE(d->toMenu());
    EXPECT_EQ(d->menu()->y(), MainMenu::kMenuY);
    EXPECT_TRUE(tagsSet(d->game()));
    EXPECT_TRUE(d->game().assets->hasTexture("plate_example_v001a001"));
    ASSERT_TRUE(d->tapRegion("hit_start"));
    ASSERT_TRUE(d->advanceUntil([&] { return d->scene() != nullptr; }));
    EXPECT_TRUE(d->scene()->built());

    d->restart();
    EXPECT_FALSE(d->game().assets->hasTexture("plate_example_v001a001"));
    EXPECT_TRUE(tagsClear(d->game()));
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    EXPECT_EQ(d->sceneClass(), "Bench");
    EXPECT_TRUE(tagsSet(d->game()));
    EXPECT_TRUE(d->game().assets->hasTexture("plate_example_v001a001"));
}

TEST(Host, ASecondGameOfTheRunQueuesNoHudFile) {
    ProbeOverride probe("Bench");
    auto d = launch(savedGameAt("Bench"));
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    d->advance(1.1);
    tapMenuButton(*d);
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->tapRegion("hit_start"));
    // The host starts the game in the very step it is added: the HUD is there at once.
    ASSERT_TRUE(d->advanceUntil([&] { return d->host() != nullptr; }));
    EXPECT_TRUE(d->host()->ReadOutObj);
    EXPECT_EQ(d->game().assets->queueLength(), 0u);
}

// A saved room that names no scene class of the game, or is not a text, resumes at the
// front door with a trace line; a class of the game that is not built yet gets its
// stand-in.
TEST(Host, SavedRoomThatIsNoClassResumesAtTheFrontDoor) {
    struct Case {
        eng::Json saved;
        std::string lands;
        bool traced;
    };
    const Case cases[] = {
        {"Nowhere", "FrontDoor", true},
        {42, "FrontDoor", true},
        {eng::Json::array({"Foyer"}), "FrontDoor", true},
        {"Capsule", "FrontDoor", true},
        {"IntroSequence", "FrontDoor", true},
        {"Bench", "Bench", false},
        {std::string(1 << 20, 'x'), "FrontDoor", true},
    };
    StandInOverride frontDoor("FrontDoor"), bench("Bench");
    for (const Case& c : cases) {
        eng::Json progress = {{"DeclareSave", true}, {"CurrentRoomClass", c.saved}};
        auto d = launch(progress);
        ASSERT_TRUE(d->toMenu()) << c.saved.dump();
        d->clearTraces();
        ASSERT_TRUE(d->startPlay()) << c.saved.dump();
        EXPECT_EQ(d->sceneClass(), c.lands) << c.saved.dump();
        EXPECT_EQ(hasTrace(*d, "resuming at FrontDoor"), c.traced) << c.saved.dump();
        for (const auto& t : d->traces()) EXPECT_LT(t.size(), 300u);  // a long name is cut
        EXPECT_TRUE(d->host()->ReadOutObj) << c.saved.dump();
    }
}

TEST(Host, StandInLeadsBackToWhereThePlayerCameFrom) {
    BenchToFoyer play;
    ASSERT_TRUE(play.crossFade());
    auto& d = play.d;
    d->advance(1.6);
    ASSERT_EQ(d->sceneClass(), "Foyer");
    auto* standIn = dynamic_cast<StandInScene*>(d->scene());
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->label->text(), "Foyer");
    EXPECT_EQ(standIn->backClass(), "Bench");
    EXPECT_EQ(d->store(Save::kProgressStore)["CurrentRoomClass"], "Foyer");
    ASSERT_TRUE(d->advanceUntil([&] { return d->tapGoBack(); }, 1));
    EXPECT_TRUE(
        d->advanceUntil([&] { return d->sceneClass() == "Bench" && !d->host()->previous(); }, 2));
}

// Every cross-fade draws the scene it leaves into the one snapshot texture the host keeps.
TEST(Host, CrossFadesReuseOneSnapshotTexture) {
    BenchToFoyer play;
    ASSERT_TRUE(play.crossFade());
    auto& d = play.d;
    ASSERT_TRUE(d->host()->snapshot());
    const eng::TexturePtr first = d->host()->snapshot()->texture();
    ASSERT_TRUE(first && first->source);
    d->advance(1.6);
    ASSERT_EQ(d->sceneClass(), "Foyer");
    EXPECT_FALSE(d->host()->snapshot());
    ASSERT_TRUE(d->advanceUntil([&] { return d->tapGoBack(); }, 1));
    ASSERT_TRUE(d->host()->snapshot());
    EXPECT_EQ(d->host()->snapshot()->texture()->source, first->source);
}

// Leaving play without a current song: no music fade, a 1-second black-out, then the
// menu page at once.
TEST(Host, MenuButtonWithoutASong) {
    ProbeOverride probe("Bench");
    auto d = launch(savedGameAt("Bench"));
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    d->advance(1.1);
    ASSERT_FALSE(d->game().MusicObj->currentSong);
    const std::size_t before = d->sounds().size();
    tapMenuButton(*d);
    EXPECT_EQ(d->game().getChildIndex(d->game().BlackOutRect.get()), 1);
    d->advance(0.9);
    EXPECT_EQ(d->screen(), "play");
    d->advance(0.2);
    EXPECT_EQ(d->screen(), "menu");
    for (std::size_t i = before; i < d->sounds().size(); ++i)
        EXPECT_FALSE(d->sounds()[i].registry == "music" && d->sounds()[i].what == "stop");
    int powm = 0;
    for (std::size_t i = before; i < d->sounds().size(); ++i)
        powm += d->sounds()[i].id == "PowmThree" && d->sounds()[i].what == "play";
    EXPECT_EQ(powm, 1);
    EXPECT_TRUE(d->menu()->MenuLoaded);
    EXPECT_TRUE(d->menu()->showsResume());
}

// With a song current: it fades over 1 second and all music stops after 0.75 seconds.
TEST(Host, MenuButtonWithASongFadesTheMusic) {
    ProbeOverride probe("Bench");
    auto d = launch(savedGameAt("Bench"));
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    d->advance(1.1);
    Music& music = *d->game().MusicObj;
    music.LoadKidsBells(true, 5, 0);
    ASSERT_TRUE(d->advanceUntil([&] { return music.currentSong == std::string("KidsBells"); }, 5));
    d->advance(0.2);
    const float start = music.soundManager.getSoundVolume("KidsBells");
    ASSERT_GT(start, 0);
    tapMenuButton(*d);
    d->advance(0.4);
    EXPECT_LT(music.soundManager.getSoundVolume("KidsBells"), start);
    EXPECT_TRUE(music.soundManager.soundIsPlaying("KidsBells"));
    d->advance(0.4);
    EXPECT_FALSE(music.soundManager.soundIsPlaying("KidsBells"));
    d->advance(0.3);
    EXPECT_EQ(d->screen(), "menu");
}

// The menu button pressed while a cross-fade runs: the scene being left ends released
// like the current one or by its own exit; either way the tag table matches the files.
TEST(Host, MenuButtonDuringACrossFade) {
    for (double when : {0.2, 0.7}) {
        BenchToFoyer play;
        ASSERT_TRUE(play.crossFade()) << when;
        auto& d = play.d;
        d->advance(when);
        tapMenuButton(*d);
        d->advance(1.5);
        EXPECT_EQ(d->screen(), "menu") << when;
        EXPECT_TRUE(play.bench.expired()) << when;
        expectTagsMatchFiles(*d);
        d->advance(2);
        ASSERT_TRUE(d->toMenu()) << when;
        ASSERT_TRUE(d->startPlay()) << when;
        EXPECT_EQ(d->sceneClass(), "Foyer") << when;
        expectTagsMatchFiles(*d);
    }
}

// Play left through the menu button: the scene's pending steps never run.
TEST(Host, LeavingPlayDropsTheScenesPendingSteps) {
    ProbeOverride probe("Bench");
    auto d = launch(savedGameAt("Bench"));
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    d->advance(1.1);
    bool ran = false;
    static_cast<ProbeScene*>(d->scene())->delayedCall(1.5, [&] { ran = true; });
    tapMenuButton(*d);
    d->advance(3);
    EXPECT_FALSE(ran);
    EXPECT_EQ(d->screen(), "menu");
}

TEST(Host, DeactivationPausesAndActivationResumesTheSong) {
    PlayDriver d;
    ASSERT_TRUE(d.toMenu());
    ASSERT_EQ(d.music(), std::string("MainTheme"));
    Music& music = *d.game().MusicObj;
    ASSERT_TRUE(music.soundManager.soundIsPlaying("MainTheme"));
    d.deactivate();
    EXPECT_FALSE(music.soundManager.soundIsPlaying("MainTheme"));
    d.deactivate();  // a second one in a row changes nothing
    d.activate();
    EXPECT_TRUE(music.soundManager.soundIsPlaying("MainTheme"));
}

}  // namespace

namespace {

// A go-back whose picture has not loaded yet matches no tap; once it shows, a tap on it
// plays "Powm" and leads to the parent by cross-fade.
TEST(Host, GoBackWithoutItsPictureMatchesNothing) {
    ProbeOverride probe("Bench", "Foyer");
    StandInOverride foyer("Foyer");
    auto d = launch(savedGameAt("Bench"));
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    d->advance(1.1);
    auto* bench = static_cast<ProbeScene*>(d->scene());
    ASSERT_TRUE(bench->goback && bench->goback->SourceImage);
    const eng::Rect r = bench->goback->SourceImage->boundsIn(nullptr);
    // As before its file is in: the button holds no picture.
    auto picture = bench->goback->SourceImage;
    bench->goback->removeChild(picture);
    bench->goback->SourceImage.reset();
    EXPECT_FALSE(bench->isGoBackTarget(nullptr));
    EXPECT_FALSE(bench->isGoBackTarget(bench->bg.get()));
    d->tap(r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_FALSE(bench->leaving());
    bench->goback->SourceImage = picture;
    bench->goback->addChild(picture);
    const std::size_t before = d->sounds().size();
    d->tap(r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_TRUE(bench->leaving());
    bool powm = false;
    for (std::size_t i = before; i < d->sounds().size(); ++i) powm |= d->sounds()[i].id == "Powm";
    EXPECT_TRUE(powm);
    EXPECT_TRUE(d->host()->snapshot());  // by cross-fade
}

TEST(Host, StandInResumedLeadsBackToTheFrontDoor) {
    StandInOverride vista("Vista"), frontDoor("FrontDoor");
    auto d = launch(savedGameAt("Vista"));
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    auto* s = dynamic_cast<StandInScene*>(d->scene());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->backClass(), "FrontDoor");
    d->advance(1.1);
    ASSERT_TRUE(d->advanceUntil([&] { return d->tapGoBack(); }, 1));
    EXPECT_TRUE(d->advanceUntil([&] { return d->sceneClass() == "FrontDoor"; }, 2));
}

// The start rule across restarts: closed during the introduction, the next start wipes
// the game; once the introduction has ended it resumes.
TEST(Host, StartRuleAcrossRestarts) {
    StandInOverride frontDoor("FrontDoor");
    auto intro = SceneRegistry::replace("IntroSequence", [](eng::AssetManager& a, Game& g) {
        return std::static_pointer_cast<Scene>(std::make_shared<QuickIntro>(a, g));
    });
    {
        PlayDriver d;
        ASSERT_TRUE(d.toMenu());
        ASSERT_TRUE(d.startPlay());
        d.game().SavedGame->SetRoomValue("FrontDoor", "Door", "open");
        d.restart();
        EXPECT_EQ(d.store(Save::kProgressStore), eng::Json({{"DeclareSave", false}}));
        ASSERT_TRUE(d.toMenu());
        EXPECT_FALSE(d.menu()->showsResume());
        ASSERT_TRUE(d.startPlay());
        EXPECT_EQ(d.sceneClass(), "IntroSequence");
        d.advance(2.1);
        d.tap(400, 240);  // the stand-in's one page
        ASSERT_TRUE(d.advanceUntil([&] { return d.sceneClass() == "FrontDoor"; }, 3));
        EXPECT_EQ(d.storeOnDisk(Save::kProgressStore)["DeclareSave"], true);
        EXPECT_TRUE(d.host()->ReadOutObj);
        d.restart();
        EXPECT_EQ(d.store(Save::kProgressStore)["CurrentRoomClass"], "FrontDoor");
        ASSERT_TRUE(d.toMenu());
        EXPECT_TRUE(d.menu()->showsResume());
        ASSERT_TRUE(d.startPlay());
        EXPECT_EQ(d.sceneClass(), "FrontDoor");
    }
    SceneRegistry::replace("IntroSequence", intro);
}

}  // namespace

namespace {

// A still scene costs close to nothing: nothing on the clock, no frame drawn, nobody busy.
TEST(Host, StillSceneDrawsNothing) {
    ProbeOverride probe("Bench");
    auto d = launch(savedGameAt("Bench"));
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    d->advance(1.5);
    const auto& music = *d->game().MusicObj;
    ASSERT_TRUE(
        d->advanceUntil([&] { return d->app().clock().size() == 0 && !music.isLoading(); }, 3));
    d->frame();
    const auto drawn = d->app().framesDrawn();
    d->advance(1);
    EXPECT_EQ(d->app().framesDrawn(), drawn);
    EXPECT_FALSE(d->game().assets->isLoading());
}

}  // namespace
