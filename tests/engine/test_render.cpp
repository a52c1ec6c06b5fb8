/*
 * Draws small scenes through a headless App and checks the pixels that come out. The usual path is
 * to build display objects, add them to the stage, save it as a PNG and read that back through a
 * Picture to probe chosen points. The test of partial redraws instead reads the stage as surfaces
 * and compares two whole frames. The App comes before the textures, since they are made from its
 * renderer. Probed colours get a tolerance for rounding in blending, while the frame comparison
 * allows none.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/trace.h"

using namespace eng;

namespace {

struct Rgb {
    int r, g, b;
};

// The process id keeps test runs at the same time apart, and the tag keeps the tests of one run
// apart.
std::string tempPng(const std::string& tag) {
    return "/tmp/mc_render_" + tag + "_" + std::to_string(getpid()) + ".png";
}

// The stage as the PNG on disk holds it.
class Picture {
  public:
    explicit Picture(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (raw) {
            // at() counts on four bytes a pixel in the order r, g, b, a, so whatever format the
            // PNG loads in is converted first. If loading or converting fails, s_ stays or becomes
            // null and ok() is false.
            s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
        // The file goes whether or not it loaded, so one saved file serves one Picture. A test
        // that wants a second must save again, as the clip test does.
        std::remove(path.c_str());
    }
    ~Picture() {
        if (s_) SDL_FreeSurface(s_);
    }
    // To be checked before the size or a pixel is asked for, since those go through s_ without a
    // look.
    bool ok() const { return s_ != nullptr; }
    int w() const { return s_->w; }
    int h() const { return s_->h; }
    Rgb at(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than 4 * w. x and y are not checked
        // against the size, so callers must stay inside the picture.
        const Uint8* p = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

  private:
    SDL_Surface* s_ = nullptr;
};

// Each channel is expected rather than asserted, so one wrong point reports all its channels and
// the probes after it still run.
void expectColor(const Picture& pic, int x, int y, Rgb want, int tolerance = 8) {
    const Rgb got = pic.at(x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
}

AppConfig headless(int w = 800, int h = 480) {
    AppConfig c;
    c.headless = true;
    c.headlessW = w;
    c.headlessH = h;
    return c;
}

// The caller frees the surface, which it may do as soon as a texture has been made from it.
SDL_Surface* solidSurface(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    return s;
}

// Gives the first readable candidate, or null, on which the text test skips itself. Which face is
// found depends on the system, so that test may not rely on exact glyph shapes.
const char* findFont() {
    static const char* candidates[] = {
        "/usr/share/fonts/truetype/gnutypewriter/GNUTypewriter.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/3270/3270-Regular.ttf",
    };
    for (const char* c : candidates)
        if (access(c, R_OK) == 0) return c;
    return nullptr;
}

}  // namespace

TEST(Render, QuadsRotatedQuadsAndAlpha) {
    App app(headless());
    auto red = std::make_shared<Quad>(100, 50, 0xFF0000);
    red->setPosition(10, 10);
    auto green = std::make_shared<Quad>(100, 100, 0x00FF00);
    // With the pivot at the centre of the 100 by 100 square, setPosition places the centre and the
    // turn leaves it there.
    green->setPivotX(50);
    green->setPivotY(50);
    green->setPosition(400, 240);
    green->setRotation(kPi / 4);  // a diamond reaching 70.7 points from its centre
    auto veil = std::make_shared<Quad>(40, 40, 0x0000FF);
    veil->setPosition(90, 20);
    veil->setAlpha(0.5f);
    // Added last and as large as the stage, so if it were drawn every probe below would read
    // white.
    auto hidden = std::make_shared<Quad>(800, 480, 0xFFFFFF);
    hidden->setVisible(false);
    for (auto& q : {red, green, veil, hidden}) app.stage().addChild(q);
    const std::string path = tempPng("quads");
    ASSERT_TRUE(app.saveStagePNG(path));
    Picture pic(path);
    ASSERT_TRUE(pic.ok());
    ASSERT_EQ(pic.w(), 800);
    ASSERT_EQ(pic.h(), 480);
    expectColor(pic, 20, 20, {255, 0, 0});
    expectColor(pic, 5, 5, {0, 0, 0});
    expectColor(pic, 400, 240, {0, 255, 0});
    // The diamond holds points whose distances from the centre in x and y add up to at most 70.7.
    // Here that is 0 + 65, so green.
    expectColor(pic, 400, 175, {0, 255, 0});  // near the top corner of the diamond
    expectColor(pic, 460, 240, {0, 255, 0});  // near the right corner
    // 45 + 45 = 90 lies outside the diamond, though the square before its turn, 350 to 450 across,
    // would cover this point.
    expectColor(pic, 355, 195, {0, 0, 0});    // the unturned square's corner stays empty
    expectColor(pic, 445, 285, {0, 0, 0});
    // The veil spans x 90 to 130 and the red quad ends at 110, so x 100 shows the veil over red
    // and x 120 over the bare stage. Half of 255 is 127.5, and rounding may go either way.
    expectColor(pic, 100, 40, {128, 0, 128}, 12);  // half blue over red
    expectColor(pic, 120, 40, {0, 0, 128}, 12);    // half blue over black
}

TEST(Render, StageIsFittedAndAlphaMultipliesDownTheTree) {
    App app(headless(960, 540));  // viewport 30, 0, 900 by 540
    EXPECT_EQ(app.renderer().viewport(), (Viewport{30, 0, 900, 540}));
    // Less the 30 of the left bar, 450 of 900 is halfway across, so 400 of 800; 270 of 540 gives
    // 240 of 480.
    const Point p = app.windowToStage(30 + 450, 270);
    EXPECT_FLOAT_EQ(p.x, 400);
    EXPECT_FLOAT_EQ(p.y, 240);
    auto box = std::make_shared<Container>();
    box->setAlpha(0.5f);
    auto white = std::make_shared<Quad>(800, 480, 0xFFFFFF);
    white->setAlpha(0.5f);
    box->addChild(white);
    app.stage().addChild(box);
    const std::string path = tempPng("fit");
    ASSERT_TRUE(app.saveStagePNG(path));
    Picture pic(path);
    ASSERT_TRUE(pic.ok());
    // The saved picture holds the viewport alone, without the side bars, so its pixel (0, 0) is
    // already stage.
    EXPECT_EQ(pic.w(), 900);
    EXPECT_EQ(pic.h(), 540);
    // 0.5 * 0.5 * 255 is about 64. If only one of the two alphas counted, it would be 128, far
    // beyond the tolerance of 4.
    expectColor(pic, 450, 270, {64, 64, 64}, 4);
    expectColor(pic, 0, 0, {64, 64, 64}, 4);
}

TEST(Render, TrimmedRegionSitsInsideItsFrame) {
    App app(headless());
    SDL_Surface* s = solidSurface(10, 10, 255, 255, 0);
    auto whole = makeTexture(app.renderer(), s, "yellow");
    SDL_FreeSurface(s);
    ASSERT_TRUE(whole->source);
    // The frame's negative offset moves the 10 by 10 region 20 right and 10 down within an empty
    // 50 by 40 frame. With the image at (100, 100), yellow covers x 120 to 130 and y 110 to 120.
    auto trimmed = makeSubTexture(whole, "trimmed", {0, 0, 10, 10}, true, {-20, -10, 50, 40});
    auto img = std::make_shared<Image>(trimmed);
    img->setPosition(100, 100);
    // The width is that of the frame, not of the 10 pixels that hold colour.
    EXPECT_FLOAT_EQ(img->width(), 50);
    app.stage().addChild(img);
    const std::string path = tempPng("trim");
    ASSERT_TRUE(app.saveStagePNG(path));
    Picture pic(path);
    ASSERT_TRUE(pic.ok());
    expectColor(pic, 125, 115, {255, 255, 0});
    expectColor(pic, 105, 105, {0, 0, 0});
    expectColor(pic, 135, 115, {0, 0, 0});
}

TEST(Render, RenderTextureSnapshot) {
    App app(headless());
    auto scene = std::make_shared<Container>();
    auto red = std::make_shared<Quad>(200, 100, 0xFF0000);
    red->setPosition(50, 50);
    scene->addChild(red);
    scene->setPosition(10, 0);  // its own transform is kept in the snapshot
    app.stage().addChild(scene);

    RenderTexture snap(app.renderer(), 800, 480, 0.5f);
    ASSERT_TRUE(snap.texture()->source);
    // Even with 0.5f as the last argument, the texture gives its size as the full 800 by 480, so
    // an Image of it lines up with the stage.
    EXPECT_FLOAT_EQ(snap.texture()->width(), 800);
    EXPECT_FLOAT_EQ(snap.texture()->height(), 480);
    snap.draw(*scene);
    // The fade must come after the draw: the snapshot keeps the scene as it was, and the live
    // scene no longer shows, so red on the stage can only come from the snapshot.
    scene->setAlpha(0);
    auto shown = std::make_shared<Image>(snap.texture());
    // Moved down by 200, the red of y 50 to 150 shows at y 250 to 350, clear of where the scene
    // itself would be.
    shown->setPosition(0, 200);
    app.stage().addChild(shown);

    const std::string path = tempPng("snap");
    ASSERT_TRUE(app.saveStagePNG(path));
    Picture pic(path);
    ASSERT_TRUE(pic.ok());
    expectColor(pic, 100, 100, {0, 0, 0});  // the scene itself is faded out
    expectColor(pic, 100, 300, {255, 0, 0}, 16);
    expectColor(pic, 255, 300, {255, 0, 0}, 16);  // x 60..260 after the scene's move
    expectColor(pic, 40, 300, {0, 0, 0}, 16);     // transparent around it
    expectColor(pic, 100, 400, {0, 0, 0}, 16);
}

TEST(Render, TextDrawsInItsBoxAndUnknownFontsFallBack) {
    const char* font = findFont();
    if (!font) GTEST_SKIP() << "no font file on this system";
    registerFont("Test Face", font);
    EXPECT_TRUE(hasFont("Test Face"));
    EXPECT_FALSE(hasFont("Nobody's Font"));
    App app(headless());
    auto text = std::make_shared<TextField>(300, 100, "WWWW MMMM", "Test Face", 40, 0xFFFFFF);
    text->setPosition(100, 100);
    app.stage().addChild(text);
    std::vector<std::string> lines;
    // The hook gathers the trace lines while the field with the unknown font is made and drawn, to
    // count the messages that name it.
    setTraceHook([&](const std::string& l) { lines.push_back(l); }, true);
    auto other = std::make_shared<TextField>(300, 100, "WWWW", "Nobody's Font", 40, 0xFFFFFF);
    other->setPosition(100, 300);
    app.stage().addChild(other);
    const std::string path = tempPng("text");
    ASSERT_TRUE(app.saveStagePNG(path));
    app.step(0.1);
    // New text makes the field draw again with the same unknown font. The message must not come a
    // second time, hence the count of exactly 1 at the end.
    other->setText("MMMM");
    app.step(0.1);
    // The hook writes into the local vector, so it is taken off before the lines are counted and
    // the vector goes.
    setTraceHook(nullptr);
    Picture pic(path);
    ASSERT_TRUE(pic.ok());
    // Counts the bright pixels of a box, with x1 and y1 left out. The text is white on black, so
    // the red channel alone tells ink from ground, and a count holds for whichever font was found.
    auto litIn = [&](int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pic.at(x, y).r > 128) ++lit;
        return lit;
    };
    EXPECT_GT(litIn(100, 100, 400, 200), 200);
    // The first field starts at y 100, so nothing may be lit in the strip above it.
    EXPECT_EQ(litIn(0, 0, 800, 95), 0);
    EXPECT_GT(litIn(100, 300, 400, 400), 100);  // drawn with the fallback font
    int fallbackLines = 0;
    for (const auto& l : lines)
        if (l.find("Nobody's Font") != std::string::npos) ++fallbackLines;
    EXPECT_EQ(fallbackLines, 1);
}

TEST(Render, PlaceholderIsMagentaAndBlack) {
    App app(headless());
    auto tex = makePlaceholder(app.renderer(), "missing", 32, 32);
    EXPECT_TRUE(tex->placeholder);
    auto img = std::make_shared<Image>(tex);
    // Without smoothing, neighbouring colours do not mix, so the probes at x 2 and x 10 read pure
    // magenta and pure black.
    img->setSmoothing(false);
    app.stage().addChild(img);
    const std::string path = tempPng("placeholder");
    ASSERT_TRUE(app.saveStagePNG(path));
    Picture pic(path);
    ASSERT_TRUE(pic.ok());
    expectColor(pic, 2, 2, {255, 0, 255});
    expectColor(pic, 10, 2, {0, 0, 0});
}

TEST(Render, TexturesOutliveTheirRenderer) {
    // Declared outside the inner block so that the texture lives on after the App and its renderer
    // are destroyed.
    TexturePtr kept;
    {
        App app(headless());
        kept = makePlaceholder(app.renderer(), "kept");
    }
    // Releasing it after the renderer is gone must not touch freed memory.
    kept.reset();
    // A second App in the same process must still be able to make textures after the first has
    // gone.
    App again(headless());
    auto t = makePlaceholder(again.renderer(), "again");
    EXPECT_TRUE(t->source);
}

// A picture without transparent pixels may be drawn without blending: the same at full
// alpha, and it still fades over what lies beneath below it. A snapshot taken over opaque
// black is such a picture: its empty parts are black, not see-through.
TEST(Render, OpaquePicturesReplaceAtFullAlphaAndFadeBelowIt) {
    struct Case {
        float alpha;
        Rgb inside, around;
    };
    // At half alpha, red over blue gives (128, 0, 128) and the snapshot's black over blue gives
    // (0, 0, 128). At full alpha no blue may remain, not even around the quad.
    const Case cases[] = {{1.0f, {255, 0, 0}, {0, 0, 0}}, {0.5f, {128, 0, 128}, {0, 0, 128}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        App app(headless());
        auto part = std::make_shared<Quad>(200, 100, 0xFF0000);
        part->setPosition(50, 50);
        RenderTexture snap(app.renderer(), 800, 480);
        // The colour fills the texture with opaque black before the quad is drawn. This is what
        // makes setOpaque(true) below a true statement about the picture.
        snap.draw(*part, 0xFF000000);
        app.stage().addChild(std::make_shared<Quad>(800, 480, 0x0000FF));
        auto still = std::make_shared<Image>(snap.texture());
        still->setOpaque(true);
        still->setSmoothing(false);
        still->setAlpha(c.alpha);
        app.stage().addChild(still);
        const std::string path = tempPng("opaque");
        ASSERT_TRUE(app.saveStagePNG(path));
        Picture pic(path);
        ASSERT_TRUE(pic.ok());
        expectColor(pic, 100, 100, c.inside, 12);
        expectColor(pic, 400, 300, c.around, 12);
    }
}

namespace {

// How far two pictures of the stage differ: the pixels that differ, the largest difference
// of a channel.
struct Difference {
    long pixels = 0;
    int most = 0;
};

Difference compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    // A missing surface or unequal sizes give -1, not 0, so a caller that expects no differing
    // pixels fails instead of passing on nothing compared.
    if (!a || !b || a->w != b->w || a->h != b->h) return {-1, 255};
    for (int y = 0; y < a->h; ++y) {
        const Uint8* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const Uint8* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            int most = 0;
            // Steps of 4 bytes need both surfaces to have 32-bit pixels. Only the first three
            // bytes count; the fourth is ignored.
            for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(pa[x + c] - pb[x + c]));
            if (most > 0) ++d.pixels;
            d.most = std::max(d.most, most);
        }
    }
    return d;
}

// Without alpha the surface is 24-bit, which the test below relies on to get a texture that counts
// as opaque. The caller frees the result.
SDL_Surface* gradientSurface(int w, int h, bool alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, w, h, alpha ? 32 : 24, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            Uint8* p = row + x * (alpha ? 4 : 3);
            p[0] = Uint8(x * 255 / w);
            p[1] = Uint8(y * 255 / h);
            // Changes by one with each pixel across or down, so a picture drawn even one pixel off
            // differs from the right one.
            p[2] = Uint8((x + y) % 256);
            // Alpha falls from left to right but not to zero: at width 120 the last column gets
            // 255 - 198 = 57, so the whole picture blends with what lies beneath.
            if (alpha) p[3] = Uint8(255 - (x * 200 / w));
        }
    }
    return s;
}

}  // namespace

// A frame is drawn again only where it differs from the one on the screen: change after
// change, those parts hold the same pixels as the whole frame drawn afresh. A change nobody
// can see draws nothing; a change that covers most of the stage draws it whole. (Pictures
// at their own size, which the software renderer cuts exactly.)
TEST(Render, FramesDrawnInPartsMatchFramesDrawnWhole) {
    App app(headless());
    Renderer& r = app.renderer();
    ASSERT_EQ(r.screen(), Renderer::Screen::Kept);
    r.setDrawsParts(true);
    auto texture = [&](int w, int h, bool alpha) {
        SDL_Surface* s = gradientSurface(w, h, alpha);
        auto t = makeTexture(r, s, "gradient");
        SDL_FreeSurface(s);
        return t;
    };
    // Fills the stage with a gradient, so a part that is redrawn without what lies beneath it, or
    // left stale, shows in the comparison.
    auto plate = std::make_shared<Image>(texture(800, 480, false));
    EXPECT_TRUE(plate->texture()->source->opaque());
    auto veil = std::make_shared<Image>(texture(120, 90, true));
    // Fractions of a pixel put the picture's edges between pixels, where the bounds of a redrawn
    // part are easiest to get wrong.
    veil->setPosition(100.5f, 60.25f);
    auto other = std::make_shared<Image>(texture(120, 90, true));
    other->setPosition(150, 90);
    other->setSmoothing(false);
    auto turning = std::make_shared<Quad>(60, 40, 0xFFCC00);
    turning->setPivotX(30);
    turning->setPivotY(20);
    turning->setPosition(500, 300);
    turning->setRotation(0.3f);
    auto unseen = std::make_shared<Quad>(50, 50, 0xFFFFFF);
    unseen->setAlpha(0);
    auto shape = std::make_shared<Polygon>(
        std::vector<Point>{{600, 50}, {700, 80}, {680, 160}, {620, 120}}, 0x3366FF);
    shape->setAlpha(0.7f);
    auto window = std::make_shared<Container>();
    window->setPosition(300, 200);
    window->setClip({0, 0, 100, 80});
    auto sliding = std::make_shared<Image>(texture(120, 90, true));
    // Starts 40 left of the window's clip, so that its left part is cut off from the first frame
    // on.
    sliding->setPosition(-40, 10);
    window->addChild(sliding);
    auto snapSource = std::make_shared<Quad>(40, 40, 0xFF0000);
    RenderTexture snap(r, 80, 60);
    snap.draw(*snapSource);
    auto snapshot = std::make_shared<Image>(snap.texture());
    snapshot->setPosition(650, 350);
    for (const DisplayPtr& o :
         std::vector<DisplayPtr>{plate, veil, other, turning, unseen, shape, window, snapshot})
        app.stage().addChild(o);
    // These two are made now but join the stage only through later changes in the list.
    auto added = std::make_shared<Quad>(30, 30, 0x00FF00);
    added->setPosition(40, 400);
    auto cover = std::make_shared<Quad>(800, 480, 0x000000);
    cover->setAlpha(0.4f);

    enum class Drawn { Nothing, Part, Whole };
    // The changes run in order, each on the scene the ones before it left, so moving or dropping a
    // row alters what later rows test.
    struct Change {
        const char* what;
        std::function<void()> apply;
        Drawn drawn;
    };
    const Change changes[] = {
        {"first frame", [] {}, Drawn::Whole},
        {"an unseen quad moves", [&] { unseen->setX(300); }, Drawn::Nothing},
        {"moved and moved back", [&] { veil->setX(101), veil->setX(100.5f); }, Drawn::Nothing},
        {"a fade", [&] { veil->setAlpha(0.6f); }, Drawn::Part},
        {"a move by a fraction", [&] { veil->setPosition(103.7f, 61.1f); }, Drawn::Part},
        {"a turn", [&] { turning->setRotation(0.9f); }, Drawn::Part},
        {"two pictures change places", [&] { app.stage().setChildIndex(other, 1); }, Drawn::Part},
        {"a tint", [&] { other->setColor(0x80FF80); }, Drawn::Part},
        {"a picture comes", [&] { app.stage().addChild(added); }, Drawn::Part},
        {"a shape changes",
         [&] {
             shape->setPoints({{600, 50}, {720, 90}, {640, 170}});
         },
         Drawn::Part},
        {"a clipped picture slides", [&] { sliding->setX(30); }, Drawn::Part},
        {"the clip grows",
         [&] {
             // The clip's x range grows from 0..100 to -20..120. The sliding picture now starts at
             // 30, so only the strip from 100 to 120 uncovers more of it.
             window->setClip({-20, 0, 140, 80});
         },
         Drawn::Part},
        {"a snapshot is taken again", [&] { snap.draw(*added); }, Drawn::Part},
        {"two changes far apart", [&] { added->setX(10), turning->setX(520); }, Drawn::Part},
        {"a picture goes", [&] { app.stage().removeChild(veil); }, Drawn::Part},
        {"a veil over the stage", [&] { app.stage().addChild(cover); }, Drawn::Whole},
        {"the veil lifts a little", [&] { cover->setAlpha(0.3f); }, Drawn::Whole},
    };
    const long stagePixels = 800L * 480L;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        // Taken before the step, so that a change nobody can see can be shown to leave the count
        // of drawn frames as it was.
        const auto drawnBefore = app.framesDrawn();
        app.step(0.016);
        const long pixels = r.lastPixelsDrawn();
        switch (c.drawn) {
            case Drawn::Nothing:
                EXPECT_EQ(pixels, 0);
                EXPECT_EQ(app.framesDrawn(), drawnBefore);
                break;
            case Drawn::Part:
                EXPECT_GT(pixels, 0);
                // A quarter of the stage is 96000 pixels. One 120 by 90 picture takes 10800, which
                // leaves room for an old and a new place and some margin.
                EXPECT_LT(pixels, stagePixels / 4);
                break;
            case Drawn::Whole:
                EXPECT_EQ(pixels, stagePixels);
                break;
        }
        // Must be read before the frame is drawn again, because the whole redraw below replaces
        // these pixels on the same stage.
        SDL_Surface* inParts = r.readStage();
        r.listFrame();
        app.stage().render(r, Matrix{}, 1.0f);
        // With true the listed frame is drawn whole, giving the reference. It also leaves the
        // right picture on the screen for the next change to start from.
        ASSERT_TRUE(r.showFrame(true));
        SDL_Surface* whole = r.readStage();
        const Difference d = compare(inParts, whole);
        // No tolerance: a single channel off by one in one pixel counts as a difference.
        EXPECT_EQ(d.pixels, 0) << "most " << d.most;
        SDL_FreeSurface(inParts);
        SDL_FreeSurface(whole);
    }
}

// A container's clip cuts what its subtree draws, drawn at once or listed, and nests.
TEST(Render, ClippedContainersDrawInsideTheirClipOnly) {
    App app(headless());
    auto outer = std::make_shared<Container>();
    outer->setPosition(100, 100);
    outer->setClip({0, 0, 200, 100});
    auto inner = std::make_shared<Container>();
    inner->setClip({50, 0, 300, 300});  // reaches beyond the outer clip
    // Unclipped, this quad would cover 50 to 450 both ways and turn all four probes red. The outer
    // clip leaves x 100 to 300 and y 100 to 200, and the inner one then cuts away x below 150.
    auto red = std::make_shared<Quad>(400, 400, 0xFF0000);
    red->setPosition(-50, -50);
    inner->addChild(red);
    outer->addChild(inner);
    app.stage().addChild(outer);
    auto check = [](const Picture& pic) {
        expectColor(pic, 160, 150, {255, 0, 0});  // inside both
        expectColor(pic, 120, 150, {0, 0, 0});    // left of the inner clip
        expectColor(pic, 320, 150, {0, 0, 0});    // right of the outer clip
        expectColor(pic, 160, 220, {0, 0, 0});    // below the outer clip
    };
    const std::string path = tempPng("clip");
    ASSERT_TRUE(app.saveStagePNG(path));
    Picture atOnce(path);
    ASSERT_TRUE(atOnce.ok());
    check(atOnce);
    // Drawn by a normal step this time, then read back and saved to the same path, so that the
    // same probes judge both ways of drawing.
    app.step(0.016);  // listed
    SDL_Surface* s = app.renderer().readStage();
    ASSERT_TRUE(s);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    Picture listed(path);
    ASSERT_TRUE(listed.ok());
    check(listed);
}
