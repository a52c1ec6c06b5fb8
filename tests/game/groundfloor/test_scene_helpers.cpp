// The shared page overlay, on a scene of its own that uses the front door's pictures: its
// fades, its pages and what it saves, and the two faults it mends (a page outline under
// the go-back; a fading layer above the go-back); and the delayed reveal.
#include <gtest/gtest.h>

#include "Game.h"
#include "engine/app.h"
#include "engine/stage.h"
#include "kit/SceneTest.h"
#include "screens/RecordShapes.h"
#include "screens/Scene.h"
#include "screens/SceneHelpers.h"
#include "screens/hud/GoBackButton.h"

using Strings = std::vector<std::string>;

namespace {

const char* kPageOne = "plate_newspaper_v001a004";
const char* kPageTwo = "plate_front_door_v021a001";

// Opens its overlay by the front door's newspaper, pages it on the page region and closes
// it with the go-back. Nothing in it keeps the overlay's fades from being tapped through.
class OverlayProbe : public Scene {
  public:
    OverlayProbe(eng::AssetManager& a, Game& g, PageOverlay::Setup s)
        : Scene(a, g, "OverlayProbe"), setup_(std::move(s)) {}
    std::unique_ptr<PageOverlay> overlay;
    bool restored = false;
    int layers() const {
        int n = 0;
        for (int i = 0; i < numChildren(); ++i)
            if (getChildAt(i)->name() == "pageOverlay") ++n;
        return n;
    }

  protected:
    std::string folder() const override { return "media/graphics/InGame/FrontDoor/"; }
    FileTable files() const override {
        return {{"probe_01", "plate_newspaper_v001a004.png"},
                {"probe_02", "plate_front_door_v021a001.jpg"}};
    }
    void saveAsCurrentRoom() override {}
    void onLoadAssets() override {
        addPlate(kPageTwo);
        addRegion("hit_letter");
        addGoBack("Foyer");
        overlay = std::make_unique<PageOverlay>(*this, setup_);
        restored = overlay->restore();
        setModal([this](eng::Point p, bool onGoBack) { return overlay->modalTap(p, onGoBack); });
        onTap("hit_letter", [this] { overlay->tapOpen(); });
    }

  private:
    PageOverlay::Setup setup_;
};

// The probe's record: a book and a letter of two pages.
MC_RECORD_SHAPE("Probe", {{"Book", records::oneOf({"closed", "open"})},
                          {"Letter", records::oneOf({"closed", "open"})},
                          {"BookPage", records::wholeOrDigits(0, 1)}});

PageOverlay::Setup twoPages() {
    return {.record = "Probe",
            .openKey = "Book",
            .pageKey = "BookPage",
            .pages = {kPageOne, kPageTwo},
            .region = "hit_openLetter"};
}

class PageOverlayTest : public kit::SceneTest {
  protected:
    void TearDown() override {
        if (!probe_) return;
        probe_->Exit();
        probe_->removeFromParent();
        probe_.reset();
    }
    // The probe on top of the stage, above the HUD, in a game resumed in the foyer.
    OverlayProbe& probe(PageOverlay::Setup setup, const eng::Json& record = nullptr) {
        eng::Json progress = eng::Json::object();
        if (!record.is_null()) progress["Probe"] = record;
        EXPECT_TRUE(resume("Foyer", progress));
        probe_ = std::make_shared<OverlayProbe>(*d->game().assets, d->game(), std::move(setup));
        d->app().stage().addChild(probe_);
        d->advance(0.1);
        EXPECT_TRUE(probe_->built());
        newSounds();
        return *probe_;
    }
    eng::Point goBackCentre() const {
        const eng::Rect r = probe_->goback->SourceImage->boundsIn(nullptr);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void tapAt(eng::Point p) { d->tap(p.x, p.y); }
    void tapIn(const std::string& region) {
        auto poly = probe_->regionNamed(region);
        ASSERT_TRUE(poly);
        const eng::Point p = layoutPoint("FrontDoor", region);
        ASSERT_TRUE(poly->containsStagePoint(p));
        tapAt(p);
    }
    std::shared_ptr<OverlayProbe> probe_;
};

// Fault mended: a layer reopened during its closing fade used to lie above the go-back
// and take its taps for half a second. Layers take no touches, wherever they lie.
TEST_F(PageOverlayTest, AReopenedOverlayNeverStandsBetweenTheFingerAndTheGoBack) {
    OverlayProbe& p = probe(twoPages());
    tapIn("hit_letter");
    d->advance(0.6);
    tapAt(goBackCentre());  // closing starts
    d->advance(0.2);
    tapIn("hit_letter");  // opened again while the old layer still fades out
    EXPECT_EQ(p.layers(), 2);
    EXPECT_TRUE(p.overlay->isOpen());
    // even with the fading layer put on top of everything, the go-back gets the finger
    for (int i = 0; i < p.numChildren(); ++i)
        if (p.getChildAt(i)->name() == "pageOverlay") {
            EXPECT_FALSE(p.getChildAt(i)->touchable());
            p.setChildIndex(p.getChildAt(i), p.numChildren() - 1);
            break;
        }
    const eng::Point c = goBackCentre();
    EXPECT_EQ(d->app().stage().hitTest(c), p.goback->SourceImage.get());
    newSounds();
    tapAt(c);
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    EXPECT_FALSE(p.overlay->isOpen());
    EXPECT_EQ(stored("Probe", "Book"), "closed");
    d->advance(0.6);
    EXPECT_EQ(p.layers(), 0);
}

// Fault mended: a page outline reaching under the go-back would answer first, and the
// overlay, saved open, could never be closed again.
TEST_F(PageOverlayTest, APageOutlineUnderTheGoBackDoesNotKeepTheOverlayOpen) {
    PageOverlay::Setup s = twoPages();
    s.region = "hit_window";  // its corner lies under the go-back
    OverlayProbe& p = probe(s);
    tapIn("hit_letter");
    d->advance(0.6);
    const eng::Point underBoth{715, 70};
    ASSERT_TRUE(p.regionNamed("hit_window")->containsStagePoint(underBoth));
    ASSERT_TRUE(p.goback->SourceImage->boundsIn(nullptr).contains(underBoth));
    tapAt(underBoth);
    EXPECT_FALSE(p.overlay->isOpen());
    EXPECT_EQ(stored("Probe", "Book"), "closed");
    EXPECT_EQ(p.overlay->page(), 0);
}

TEST_F(PageOverlayTest, PagesCycleAndEveryTurnIsSaved) {
    OverlayProbe& p = probe(twoPages());
    tapIn("hit_letter");
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    EXPECT_EQ(stored("Probe"), (eng::Json{{"Book", "open"}}));
    tapAt(layoutPoint("FrontDoor", "hit_openLetter"));  // no page region during the fade-in
    EXPECT_TRUE(newSounds().empty());
    d->advance(0.6);
    for (int expected : {1, 0, 1}) {
        tapIn("hit_openLetter");
        EXPECT_EQ(newSounds(), Strings{"PageTurn"});
        EXPECT_EQ(p.overlay->page(), expected);
        EXPECT_EQ(stored("Probe", "BookPage"), expected);
    }
    // the page shown stays for the next opening of this visit
    tapAt(goBackCentre());
    d->advance(0.6);
    tapIn("hit_letter");
    EXPECT_EQ(p.overlay->page(), 1);
    EXPECT_EQ(p.overlay->pagePicture()->texture(), d->game().assets->getTexture(kPageTwo));
}

struct RestoreCase {
    const char* name;
    eng::Json record;
    bool open;
    int page;
};

TEST_F(PageOverlayTest, AnOverlayLeftOpenComesBackAtOnceAtItsSavedPage) {
    const RestoreCase cases[] = {
        {"page two", {{"Book", "open"}, {"BookPage", 1}}, true, 1},
        {"page as a digit", {{"Book", "open"}, {"BookPage", "1"}}, true, 1},
        {"no page saved", {{"Book", "open"}}, true, 0},
        {"a page that is not there", {{"Book", "open"}, {"BookPage", 7}}, true, 0},
        {"not a whole page", {{"Book", "open"}, {"BookPage", 0.5}}, true, 0},
        {"closed", {{"Book", "closed"}, {"BookPage", 1}}, false, 0},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        OverlayProbe& p = probe(twoPages(), c.record);
        EXPECT_EQ(p.restored, c.open);
        EXPECT_EQ(p.overlay->isOpen(), c.open);
        EXPECT_FALSE(p.overlay->fading());
        EXPECT_EQ(p.overlay->page(), c.page);
        EXPECT_EQ(p.regionNamed("hit_openLetter") != nullptr, c.open);
        if (c.open) {
            EXPECT_EQ(p.overlay->layer()->alpha(), 1);
        }
        EXPECT_TRUE(newSounds().empty());
    }
}

TEST_F(PageOverlayTest, AOnePageOverlayNeitherPagesNorSavesAPage) {
    OverlayProbe& p = probe({.record = "Probe",
                             .openKey = "Letter",
                             .pages = {kPageOne},
                             .region = "hit_openLetter",
                             .fadeGoBack = true});
    tapIn("hit_letter");
    d->advance(0.6);
    newSounds();
    tapIn("hit_openLetter");
    EXPECT_TRUE(newSounds().empty());
    EXPECT_TRUE(p.overlay->isOpen());
    EXPECT_EQ(stored("Probe"), (eng::Json{{"Letter", "open"}}));
    // opened again while closing: the go-back comes back with it and stays
    tapAt(goBackCentre());
    d->advance(0.2);
    tapIn("hit_letter");
    d->advance(0.6);
    EXPECT_EQ(p.layers(), 1);
    EXPECT_EQ(p.goback->parent(), &p);
    EXPECT_EQ(p.goback->alpha(), 1);
    tapAt(goBackCentre());
    d->advance(0.6);
    // the go-back that came with the layer has gone with it
    EXPECT_EQ(p.goback->parent(), nullptr);
    EXPECT_EQ(p.layers(), 0);
}

// Closing that clears the clock cuts the fade of a layer still closing: that layer goes
// at once; the one closing now goes at the end of its own fade.
TEST_F(PageOverlayTest, ClearingTheClockReleasesALayerWhoseFadeItCut) {
    PageOverlay::Setup s = twoPages();
    s.purgeOnClose = true;
    s.regionAtOpen = true;
    OverlayProbe& p = probe(s);
    tapIn("hit_letter");
    EXPECT_TRUE(p.regionNamed("hit_openLetter"));  // paging works from the opening on
    tapAt(goBackCentre());                         // during the opening fade
    d->advance(0.2);
    tapIn("hit_letter");
    EXPECT_EQ(p.layers(), 2);
    tapAt(goBackCentre());
    EXPECT_EQ(p.layers(), 1);
    d->advance(0.6);
    EXPECT_EQ(p.layers(), 0);
}

}  // namespace

namespace {

// A scene that plays one delayed reveal when it is built.
class RevealProbe : public Scene {
  public:
    RevealProbe(eng::AssetManager& a, Game& g, RevealFlag when)
        : Scene(a, g, "RevealProbe"), when_(when) {}
    int shown = 0;

  protected:
    void saveAsCurrentRoom() override {}
    void onLoadAssets() override {
        delayedReveal(
            *this, 2, "Reveal", "Cabinet", "open", [this] { ++shown; }, when_);
    }

  private:
    RevealFlag when_;
};

struct RevealCase {
    const char* name;
    RevealFlag when;
    double leaveAfter;  // the scene exits this long after it was built; 0: it stays
    int shown;
    bool flagSaved;
};

class DelayedRevealTest : public kit::SceneTest {};

TEST_F(DelayedRevealTest, TheOpeningShowsOnceAfterItsDelayAndSavesItsFlag) {
    const RevealCase cases[] = {
        {"flag at the end, scene stays", RevealFlag::AtEnd, 0, 1, true},
        {"flag at the start, scene stays", RevealFlag::AtStart, 0, 1, true},
        {"flag at the end, left during the delay", RevealFlag::AtEnd, 1, 0, false},
        {"flag at the start, left during the delay", RevealFlag::AtStart, 1, 0, true},
    };
    for (const RevealCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(resume("Foyer"));
        auto probe = std::make_shared<RevealProbe>(*d->game().assets, d->game(), c.when);
        d->app().stage().addChild(probe);
        d->advance(0.1);
        EXPECT_EQ(stored("Reveal", "Cabinet") == "open", c.when == RevealFlag::AtStart);
        if (c.leaveAfter > 0) {
            d->advance(c.leaveAfter);
            probe->Exit();
            probe->removeFromParent();
        }
        d->advance(2.5);
        EXPECT_EQ(probe->shown, c.shown);
        EXPECT_EQ(stored("Reveal", "Cabinet") == "open", c.flagSaved);
        if (c.leaveAfter == 0) {
            probe->Exit();
            probe->removeFromParent();
        }
    }
}

}  // namespace
