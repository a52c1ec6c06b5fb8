// Text fields lay out their text in their box: wrapped at spaces or inside a word too long
// for a line, as many lines as the box has room for, and never more work than that.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/app.h"

using namespace eng;

namespace {

constexpr const char* kFace = "Text Test Mono";

// A monospaced face of the system: every letter one advance wide.
bool registerMono() {
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                             "/usr/share/fonts/truetype/3270/3270-Regular.ttf"})
        if (access(path, R_OK) == 0) {
            registerFont(kFace, path);
            return true;
        }
    return false;
}

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!registerMono()) GTEST_SKIP() << "no monospaced font on this system";
        // the advance of one letter at size 20, in points
        one = TextField(1000, 100, "M", kFace, 20).layout().ink.w;
        ASSERT_GT(one, 0);
    }
    float one = 0;
};

void expectInside(const TextLayout& l, float w, float h) {
    EXPECT_GE(l.ink.x, 0);
    EXPECT_GE(l.ink.y, 0);
    EXPECT_LE(l.ink.x + l.ink.w, w);
    EXPECT_LE(l.ink.y + l.ink.h, h);
}

TEST_F(TextLayoutTest, LinesBreakAtSpacesInsideLongWordsAndAtNewLines) {
    const float tenLetters = 10.5f * one;  // a box ten letters wide
    struct Case {
        const char* text;
        int lines;
    } cases[] = {
        {"MMMM MMMM", 1},             // fits on one line
        {"MMMMMM MMMMMM", 2},         // breaks at the space
        {"MMMMMMMMMMMMMMMMMMMM", 2},  // too long a word breaks inside it
        {"MMMMMMMMMMMMMMMMMMMMM", 3},
        {"MMM\nMMM", 2},  // a new line breaks
        {"MMM\n\nMMM", 3},
        {"MMMMMM     MMMMMM", 2},  // the spaces at a break are no line of their own
    };
    for (const Case& c : cases) {
        TextField f(tenLetters, 1000, c.text, kFace, 20);
        f.setHAlign(HAlign::Left);
        f.setVAlign(VAlign::Top);
        const TextLayout l = f.layout();
        EXPECT_EQ(l.lines, c.lines) << c.text;
        EXPECT_TRUE(l.fits()) << c.text;
        expectInside(l, tenLetters, 1000);
    }
}

TEST_F(TextLayoutTest, WhatTheBoxCannotHoldIsReported) {
    // one line tall: a second line is cut
    TextField twoLines(5.5f * one, 20, "MMMM MMMM", kFace, 20);
    const TextLayout cut = twoLines.layout();
    EXPECT_TRUE(cut.cut);
    EXPECT_FALSE(cut.fits());
    EXPECT_EQ(cut.lines, 1);
    // letters taller than the box: their ink crosses its edges
    TextField tall(200, 10, "Mg", kFace, 40);
    const TextLayout clipped = tall.layout();
    EXPECT_TRUE(clipped.clipped);
    EXPECT_FALSE(clipped.cut);
    // one letter wider than the box
    TextField narrow(one / 2, 100, "M", kFace, 20);
    EXPECT_TRUE(narrow.layout().clipped);
    // the same texts in boxes that hold them
    EXPECT_TRUE(TextField(5.5f * one, 200, "MMMM MMMM", kFace, 20).layout().fits());
    EXPECT_TRUE(TextField(200, 100, "Mg", kFace, 40).layout().fits());
}

TEST_F(TextLayoutTest, AlignmentPlacesTheInkInTheBox) {
    const float w = 300, h = 200;
    for (HAlign ha : {HAlign::Left, HAlign::Center, HAlign::Right})
        for (VAlign va : {VAlign::Top, VAlign::Center, VAlign::Bottom}) {
            TextField f(w, h, "MMM", kFace, 20);
            f.setHAlign(ha);
            f.setVAlign(va);
            const TextLayout l = f.layout();
            expectInside(l, w, h);
            const float midX = l.ink.x + l.ink.w / 2, midY = l.ink.y + l.ink.h / 2;
            const float wantX = ha == HAlign::Left     ? w / 6
                                : ha == HAlign::Center ? w / 2
                                                       : w * 5 / 6;
            const float wantY = va == VAlign::Top      ? h / 6
                                : va == VAlign::Center ? h / 2
                                                       : h * 5 / 6;
            EXPECT_NEAR(midX, wantX, w / 6) << int(ha) << " " << int(va);
            EXPECT_NEAR(midY, wantY, h / 6) << int(ha) << " " << int(va);
        }
}

// A megabyte of text in a small box lays out no more than the box shows, whatever it is
// made of; in a box that holds it all, the work grows with the text, not faster.
TEST_F(TextLayoutTest, WorkIsBoundedByTheBoxAndLinearInTheText) {
    const std::size_t mb = 1 << 20;
    std::string words;
    while (words.size() < mb) words += "lorem ipsum dolor ";
    std::string zeroWidth;
    while (zeroWidth.size() < mb) zeroWidth += "\xE2\x80\x8B";  // zero-width spaces
    const std::string texts[] = {
        words,     std::string(mb, 'M'),   std::string(mb, '\n'), std::string(mb, ' '),
        zeroWidth, std::string(mb, '\xFF')};
    for (const std::string& t : texts) {
        TextField f(200, 60, t, kFace, 20);
        const TextLayout l = f.layout();
        EXPECT_LE(l.examined, 4000u) << t.substr(0, 8);
        EXPECT_LE(l.lines, 3);  // those that start inside the box
    }
    // all laid out in a box tall enough: each character looked at about once
    for (std::size_t n : {1000u, 10000u, 100000u}) {
        std::string text;
        while (text.size() < n) text += "lorem ipsum dolor ";
        TextField f(400, 1e9f, text, kFace, 20);
        const TextLayout l = f.layout();
        EXPECT_FALSE(l.cut);
        EXPECT_LE(l.examined, 2 * text.size()) << n;
    }
}

// What is drawn is what the layout says: the lit pixels lie where its ink does.
TEST_F(TextLayoutTest, TheDrawnInkIsTheLaidOutInk) {
    AppConfig c;
    c.headless = true;
    c.headlessW = 800;
    c.headlessH = 480;
    App app(c);
    auto f = std::make_shared<TextField>(300, 120, "MMMM MMMM MMMM", kFace, 30, 0xFFFFFF);
    f->setPosition(100, 100);
    app.stage().addChild(f);
    // and a megabyte in a small box draws at once, a part of it
    auto big = std::make_shared<TextField>(200, 60, std::string(1 << 20, 'M'), kFace, 20, 0xFFFFFF);
    big->setPosition(500, 300);
    app.stage().addChild(big);
    const std::string path = "/tmp/mc_text_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(app.saveStagePNG(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    std::remove(path.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    int x0 = 800, y0 = 480, x1 = 0, y1 = 0, bigLit = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            if (static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4] < 128) continue;
            if (x >= 500) {
                ++bigLit;
                EXPECT_TRUE(x < 700 && y >= 300 && y < 360) << x << "," << y;
                continue;
            }
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1),
            y1 = std::max(y1, y + 1);
        }
    SDL_FreeSurface(s);
    const TextLayout l = f->layout();
    EXPECT_NEAR(x0, 100 + l.ink.x, 2);
    EXPECT_NEAR(y0, 100 + l.ink.y, 2);
    EXPECT_NEAR(x1, 100 + l.ink.x + l.ink.w, 2);
    EXPECT_NEAR(y1, 100 + l.ink.y + l.ink.h, 2);
    EXPECT_GT(bigLit, 100);
}

}  // namespace
