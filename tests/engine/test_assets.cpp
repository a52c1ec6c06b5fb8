/*
 * Tests the loading of pictures, atlases and sounds from the file's bytes up to the asset manager.
 * The first tests feed atlas XML, KTX bytes and encoded pictures straight to their readers, good
 * input and bad. The Assets fixture then writes small files into a temporary folder, queues them,
 * and calls update() until the load is over, as a game loop would. Results are judged by texture
 * sizes, pixel colours, byte counts and the trace lines caught by a hook. The later tests follow
 * on-demand textures through their life: made on drawing or decoded ahead, kept while held, given
 * back when idle.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/assets.h"
#include "engine/display.h"
#include "engine/picturepart.h"
#include "engine/renderer.h"
#include "engine/trace.h"

namespace fs = std::filesystem;
using eng::AssetManager;
using eng::AtlasRegion;
using eng::TexturePtr;
using eng::TextureSource;

namespace {

// ---------------------------------------------------------------------------------------
// Atlas descriptions

TEST(AtlasXml, GoodDescription) {
    const std::string xml = R"(<?xml version="1.0"?>
<TextureAtlas imagePath="sheet.png">
  <SubTexture name="door_open" x="0" y="0" width="10" height="20"/>
  <SubTexture name="door_shut" x="10" y="5" width="54" height="59"
              frameX="-3" frameY="0" frameWidth="60" frameHeight="64"/>
</TextureAtlas>)";
    std::vector<AtlasRegion> out;
    std::string error;
    // The second region ends exactly on the sheet's edges, 10 + 54 = 64 and 5 + 59 = 64, and must
    // still be accepted.
    ASSERT_TRUE(eng::parseAtlasXml(xml, 64, 64, out, error)) << error;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].name, "door_open");
    EXPECT_FALSE(out[0].hasFrame);
    EXPECT_EQ(out[1].x, 10);
    EXPECT_EQ(out[1].h, 59);
    EXPECT_TRUE(out[1].hasFrame);
    EXPECT_EQ(out[1].fx, -3);
    EXPECT_EQ(out[1].fw, 60);
    // The vector still holds the two regions from above, so finding it empty shows that the parser
    // clears it first. An atlas without regions is a good one.
    ASSERT_TRUE(eng::parseAtlasXml("<TextureAtlas/>", 1, 1, out, error));
    EXPECT_TRUE(out.empty());
}

TEST(AtlasXml, BadDescriptions) {
    // Puts a good region named "ok" before the one under test. A refusal therefore has to throw
    // away a region already read, the duplicate case has a name to collide with, and the nameless
    // region is the second, reported as "region 2".
    auto sub = [](const std::string& attrs) {
        return "<TextureAtlas imagePath=\"a.png\"><SubTexture name=\"ok\" x=\"0\" y=\"0\" "
               "width=\"4\" height=\"4\"/><SubTexture " +
               attrs + "/></TextureAtlas>";
    };
    struct Case {
        const char* what;
        std::string xml;
        const char* mentions;
    };
    // Each case names a piece of text its error must contain, mostly the region's own name. The
    // two outside cases pass the 64 by 64 sheet by a single pixel, 60 + 5 = 65 and 1 + 64 = 65,
    // and the huge number does not fit even 64 bits.
    const Case cases[] = {
        {"truncated", "<TextureAtlas><SubTexture name=\"a\" x=\"0\"", "XML"},
        {"not xml", "PNG\x89 garbage", "XML"},
        {"wrong root", "<Atlas/>", "TextureAtlas"},
        {"outside right", sub(R"(name="wide" x="60" y="0" width="5" height="4")"), "wide"},
        {"outside bottom", sub(R"(name="tall" x="0" y="1" width="4" height="64")"), "tall"},
        {"negative size", sub(R"(name="neg" x="0" y="0" width="-4" height="4")"), "neg"},
        {"negative x", sub(R"(name="nx" x="-1" y="0" width="4" height="4")"), "nx"},
        {"fraction", sub(R"(name="half" x="0.5" y="0" width="4" height="4")"), "half"},
        {"spaces", sub(R"(name="sp" x=" 1" y="0" width="4" height="4")"), "sp"},
        {"huge", sub(R"(name="big" x="99999999999999999999" y="0" width="4" height="4")"), "big"},
        {"missing height", sub(R"(name="noh" x="0" y="0" width="4")"), "noh"},
        {"duplicate name", sub(R"(name="ok" x="4" y="0" width="4" height="4")"), "ok"},
        {"empty name", sub(R"(name="" x="4" y="0" width="4" height="4")"), "region 2"},
        {"positive frameX",
         sub(R"(name="fr" x="0" y="0" width="4" height="4" frameX="2" frameY="0" )"
             R"(frameWidth="8" frameHeight="8")"),
         "fr"},
        {"frame without size", sub(R"(name="fs" x="0" y="0" width="4" height="4" frameX="-1")"),
         "fs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with one region in it, so that the empty result below proves the vector was
        // cleared on failure.
        std::vector<AtlasRegion> out{AtlasRegion{}};
        std::string error;
        EXPECT_FALSE(eng::parseAtlasXml(c.xml, 64, 64, out, error));
        EXPECT_TRUE(out.empty());
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// ---------------------------------------------------------------------------------------
// KTX

struct KtxFields {
    // The header words in file order; the table in AnythingElseIsRefused names them by index.
    // Words 6 and 7 are width and height, here 2 by 3, word 11 the mip levels and word 12 the size
    // of the key/value block. Tests change single words to get other files.
    std::uint32_t words[13] = {0x04030201, 0x1401, 1, 0x1908, 0x8058, 0x1908, 2, 3, 0, 0, 1, 1, 0};
    std::vector<unsigned char> keyValues;
    std::int64_t imageSize = -1;  // -1: w*h*4
    std::int64_t dataBytes = -1;  // -1: as many as imageSize
};

// Lays out a KTX file: identifier, header words, key/value bytes, image size, then the image. Byte
// i of the image has the value i & 0xFF, so a test can work out the colour of any pixel from its
// place. The default picture has 2 * 3 * 4 = 24 image bytes.
std::vector<unsigned char> makeKtx(const KtxFields& f) {
    std::vector<unsigned char> b = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31,
                                    0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
    auto put = [&](std::uint32_t v) {
        // Low byte first, so the first header word 0x04030201 is stored as 1, 2, 3, 4.
        for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
    };
    for (auto w : f.words) put(w);
    b.insert(b.end(), f.keyValues.begin(), f.keyValues.end());
    const std::int64_t size =
        f.imageSize >= 0 ? f.imageSize : std::int64_t(f.words[6]) * f.words[7] * 4;
    put(std::uint32_t(size));
    // Counted apart from the stated size, so that a file can promise more bytes than it holds.
    const std::int64_t n = f.dataBytes >= 0 ? f.dataBytes : size;
    for (std::int64_t i = 0; i < n; ++i) b.push_back((unsigned char)(i & 0xFF));
    return b;
}

TEST(Ktx, GoodFilesGiveTheirPixels) {
    KtxFields plain;
    KtxFields noMips;
    // A mip count of 0 must be read like a count of 1.
    noMips.words[11] = 0;
    KtxFields withKeys;
    // The block is 8 bytes: a pair length of 4, itself four bytes long, and the four bytes of the
    // pair. A reader that did not skip it would take the pair length for the image size.
    withKeys.words[12] = 8;
    withKeys.keyValues = {4, 0, 0, 0, 'a', 0, 'b', 0};
    for (const KtxFields& f : {plain, noMips, withKeys}) {
        std::string error;
        SDL_Surface* s = eng::readKtx(makeKtx(f), error);
        ASSERT_NE(s, nullptr) << error;
        EXPECT_EQ(s->w, 2);
        EXPECT_EQ(s->h, 3);
        // Second row, first pixel: bytes 8..11 of the image, as R, G, B, A.
        Uint8 r, g, b, a;
        // Goes down one row by the surface's pitch, which may be larger than the 2 * 4 = 8 bytes
        // the pixels need.
        const Uint32 px = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + s->pitch);
        SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
        EXPECT_EQ(r, 8);
        EXPECT_EQ(g, 9);
        EXPECT_EQ(b, 10);
        EXPECT_EQ(a, 11);
        SDL_FreeSurface(s);
    }
}

TEST(Ktx, AnythingElseIsRefused) {
    struct Case {
        const char* what;
        int word;
        std::uint32_t value;
    };
    // Each entry changes one word of a file that is otherwise accepted, so the refusal can only
    // come from that word. The last one claims 1000 key/value bytes in a file of 12 + 52 + 4 + 24
    // = 92.
    const Case fields[] = {
        {"big endian", 0, 0x01020304},
        {"glType", 1, 0x1403},
        {"glTypeSize", 2, 4},
        {"glFormat", 3, 0x1907},
        {"glInternalFormat", 4, 0x8C43},
        {"base format", 5, 0x1907},
        {"zero width", 6, 0},
        {"zero height", 7, 0},
        {"depth", 8, 1},
        {"array", 9, 1},
        {"cube map", 10, 6},
        {"mip levels", 11, 2},
        {"key/value overrun", 12, 1000},
    };
    for (const Case& c : fields) {
        SCOPED_TRACE(c.what);
        KtxFields f;
        f.words[c.word] = c.value;
        std::string error;
        EXPECT_EQ(eng::readKtx(makeKtx(f), error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    struct Raw {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    KtxFields wrongSize, shortData;
    // 20 disagrees with the 24 bytes a 2 by 3 picture needs. The other file states 24 and ends
    // after 23.
    wrongSize.imageSize = 20;
    shortData.dataBytes = 23;
    std::vector<unsigned char> badId = makeKtx({});
    badId[5] = '2';
    std::vector<unsigned char> header = makeKtx({});
    // Ends inside the header, which takes 12 + 52 = 64 bytes.
    header.resize(40);
    const Raw raws[] = {{"image size", makeKtx(wrongSize)},
                        {"short data", makeKtx(shortData)},
                        {"identifier", badId},
                        {"short header", header},
                        {"empty", {}}};
    for (const Raw& r : raws) {
        SCOPED_TRACE(r.what);
        std::string error;
        EXPECT_EQ(eng::readKtx(r.bytes, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// ---------------------------------------------------------------------------------------
// Parts of pictures decoded by rows

std::vector<unsigned char> bytesOf(SDL_Surface* s, bool jpeg) {
    // One megabyte is ample: the test picture has 67 * 53 * 4 = 14,204 bytes before encoding. The
    // vector is cut to what was written, or to nothing when the save failed, which the caller
    // checks for.
    std::vector<unsigned char> out(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    const int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0);
    out.resize(rc == 0 ? std::size_t(SDL_RWtell(rw)) : 0);
    SDL_RWclose(rw);
    // The function takes the surface over and frees it, so a caller must not use it afterwards.
    SDL_FreeSurface(s);
    return out;
}

// A part decoded by rows holds the pixels of the same part of the picture decoded whole, for
// every kind of picture the media holds and wherever the part lies (at the picture's edges,
// rows that begin inside a JPEG's block of rows); a part outside the picture or a broken
// file is an error, and a picture of another kind is left to the whole decode.
TEST(PicturePart, SameAsTheWholePictureCut) {
    // Neither side is a multiple of 8, so the JPEG's last column and last row of blocks are only
    // partly filled.
    constexpr int W = 67, H = 53;
    // Colour and alpha depend on x and y, so a part cut one pixel off would not match. Alpha runs
    // from 255 down to 255 - 66 - 52 = 137 and does not wrap.
    auto pattern = [](Uint32 format) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                    SDL_MapRGBA(s->format, Uint8(x * 3), Uint8(y * 4), Uint8((x * y) & 255),
                                Uint8(255 - x - y));
        return s;
    };
    // Each row starts two palette entries further on than the row above, so neighbouring rows
    // differ here too.
    auto paletted = [&] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 8, SDL_PIXELFORMAT_INDEX8);
        SDL_Color colours[16];
        for (int i = 0; i < 16; ++i)
            colours[i] = SDL_Color{Uint8(i * 16), Uint8(255 - i * 9), Uint8(i * 5), 255};
        SDL_SetPaletteColors(s->format->palette, colours, 0, 16);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = Uint8((x + 2 * y) % 16);
        return s;
    };
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, W, H, 24, SDL_PIXELFORMAT_RGB24);
    SDL_Surface* rgba = pattern(SDL_PIXELFORMAT_RGBA32);
    // Has to come before the list below, where bytesOf frees rgba.
    SDL_BlitSurface(rgba, nullptr, rgb, nullptr);
    const struct Kind {
        const char* what;
        std::vector<unsigned char> bytes;
    } kinds[] = {{"RGBA PNG", bytesOf(rgba, false)},
                 {"RGB PNG", bytesOf(rgb, false)},
                 {"paletted PNG", bytesOf(paletted(), false)},
                 {"JPEG", bytesOf(pattern(SDL_PIXELFORMAT_RGBA32), true)}};
    // The whole picture, its top left corner, a part that starts at row 17 and so inside a block
    // of rows, the bottom right corner, and a single pixel.
    const SDL_Rect parts[] = {
        {0, 0, W, H}, {0, 0, 10, 7}, {3, 17, 40, 20}, {W - 9, H - 5, 9, 5}, {20, 31, 1, 1}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        ASSERT_FALSE(k.bytes.empty());
        SDL_Surface* whole =
            IMG_Load_RW(SDL_RWFromConstMem(k.bytes.data(), int(k.bytes.size())), 1);
        ASSERT_NE(whole, nullptr);
        // Without this the blit below would blend by alpha onto the empty cut instead of copying
        // the pixels, and the RGBA picture would not match.
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
        for (SDL_Rect part : parts) {
            SCOPED_TRACE(std::to_string(part.x) + "," + std::to_string(part.y));
            SDL_Surface* got = nullptr;
            std::string error;
            ASSERT_EQ(eng::decodePicturePart(k.bytes, part, got, error), eng::PartDecode::Done)
                << error;
            ASSERT_EQ(got->format->format, Uint32(SDL_PIXELFORMAT_RGBA32));
            SDL_Surface* cut =
                SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_BlitSurface(whole, &part, cut, nullptr);
            // Compared row by row and only over the part's width, because the two surfaces may
            // have different pitches and the padding means nothing.
            int differing = 0;
            for (int y = 0; y < part.h; ++y)
                differing += std::memcmp(static_cast<Uint8*>(got->pixels) + y * got->pitch,
                                         static_cast<Uint8*>(cut->pixels) + y * cut->pitch,
                                         std::size_t(part.w) * 4) != 0;
            EXPECT_EQ(differing, 0) << "rows differing from the whole picture's";
            SDL_FreeSurface(cut);
            SDL_FreeSurface(got);
        }
        SDL_FreeSurface(whole);
        SDL_Surface* none = nullptr;
        std::string error;
        // 60 + 8 = 68 passes the picture's width of 67 by one.
        EXPECT_EQ(eng::decodePicturePart(k.bytes, {60, 0, 8, 8}, none, error),
                  eng::PartDecode::Bad);
        EXPECT_NE(error.find("outside"), std::string::npos) << error;
        EXPECT_EQ(none, nullptr);
    }
    const std::vector<unsigned char>& png = kinds[0].bytes;
    SDL_Surface* none = nullptr;
    std::string error;
    // Asks for rows 40 to 47 of a file cut in half, since the upper rows might still be readable
    // from the half that is left.
    EXPECT_EQ(eng::decodePicturePart({png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2)},
                                     {0, 40, 8, 8}, none, error),
              eng::PartDecode::Bad);
    EXPECT_FALSE(error.empty());
    std::vector<unsigned char> garbled = png;
    // The first 40 bytes stay, which covers the PNG signature and the header chunk (8 + 25 = 33).
    // The file is thus still taken for a PNG and fails in its data, giving Bad and not Unsuited.
    for (std::size_t i = 40; i < garbled.size(); ++i) garbled[i] = Uint8(i * 7);
    EXPECT_EQ(eng::decodePicturePart(garbled, {0, 0, 8, 8}, none, error), eng::PartDecode::Bad);
    KtxFields k;
    EXPECT_EQ(eng::decodePicturePart(makeKtx(k), {0, 0, 1, 1}, none, error),
              eng::PartDecode::Unsuited);
    EXPECT_EQ(none, nullptr);
}

// ---------------------------------------------------------------------------------------
// The asset manager

class Assets : public ::testing::Test {
  protected:
    // Gives each test an empty folder of its own and a software renderer that draws into a plain
    // surface, so no window is needed and pixels can be read back. Synchronous mode is the default
    // here; tests that want the worker switch it off.
    void SetUp() override {
        char tmpl[] = "/tmp/mc_assets_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        base = tmpl;
        fs::create_directories(base + "/media/graphics");
        surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = std::make_unique<eng::Renderer>(SDL_CreateSoftwareRenderer(surface));
        ASSERT_NE(renderer->sdl(), nullptr);
        assets = std::make_unique<AssetManager>(*renderer, base);
        assets->setSynchronous(true);
        eng::setTraceHook(
            [this](const std::string& l) {
                // A line may be traced from the worker's thread while the test reads the list.
                std::lock_guard<std::mutex> lock(traceMutex);
                traces.push_back(l);
            },
            true);
    }
    // The order matters. The hook holds this fixture, so it goes first; the manager uses the
    // renderer, and the renderer draws into the surface, so each is dropped before what it depends
    // on.
    void TearDown() override {
        eng::setTraceHook(nullptr);
        assets.reset();
        renderer.reset();
        SDL_FreeSurface(surface);
        fs::remove_all(base);
    }

    void writePng(const std::string& rel, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        fs::create_directories(fs::path(base + "/" + rel).parent_path());
        ASSERT_EQ(IMG_SavePNG(s, (base + "/" + rel).c_str()), 0);
        SDL_FreeSurface(s);
    }
    void writeText(const std::string& rel, const std::string& text) {
        fs::create_directories(fs::path(base + "/" + rel).parent_path());
        std::ofstream(base + "/" + rel, std::ios::binary) << text;
    }
    // Places the regions side by side in one row: with size 16 the names start at x 0, 16, 32 and
    // so on, so the picture must be at least names * size wide. No test writes the x.png named
    // here; the picture is matched by the atlas file's own name.
    void writeAtlas(const std::string& rel, const std::vector<std::string>& names, int size) {
        std::string xml = "<TextureAtlas imagePath=\"x.png\">";
        int x = 0;
        for (const auto& n : names) {
            xml += "<SubTexture name=\"" + n + "\" x=\"" + std::to_string(x) +
                   "\" y=\"0\" width=\"" + std::to_string(size) + "\" height=\"" +
                   std::to_string(size) + "\"/>";
            x += size;
        }
        writeText(rel, xml + "</TextureAtlas>");
    }
    // Loads the queue and runs frames until it completes; the progress values seen.
    std::vector<double> load() {
        std::vector<double> seen;
        assets->loadQueue([&](double p) { seen.push_back(p); });
        // The limit turns a load that never completes into failed checks instead of a test that
        // hangs. In synchronous mode one update() does the whole queue, which is why several tests
        // expect the single value 1.0.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (assets->isLoading() && std::chrono::steady_clock::now() < until) {
            assets->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return seen;
    }
    // Runs frames until the decodes ahead are over; how many it took.
    int settleAheads() {
        int frames = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The same time limit as in load(). The frame count lets a test tell a decode done within
        // one update() from one that took longer.
        while (assets->decodingAhead() && std::chrono::steady_clock::now() < until) {
            assets->update();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }
    // The colour of the texture's top left pixel, drawn alone.
    Uint32 firstPixel(const TexturePtr& t) {
        // Asking for the SDL texture makes the pixels when they are not there yet, so this helper
        // counts as a draw. It gives 0 when they cannot be made.
        SDL_Texture* tex = t->source->sdl();
        if (!tex) return 0;
        // Copies the pixel as it is; with blending, a half transparent one would be mixed with
        // what earlier draws left on the surface.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        const SDL_Rect dst{0, 0, t->region.w, t->region.h};
        SDL_RenderCopy(renderer->sdl(), tex, &t->region, &dst);
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer->sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        return pixel;
    }
    std::size_t tracesMentioning(const std::string& s) {
        std::lock_guard<std::mutex> lock(traceMutex);
        std::size_t n = 0;
        // Counts lines and not occurrences, so a line that names the text twice adds one.
        for (const auto& t : traces) n += t.find(s) != std::string::npos;
        return n;
    }

    std::string base;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<eng::Renderer> renderer;
    std::unique_ptr<AssetManager> assets;
    std::mutex traceMutex;
    std::vector<std::string> traces;
};

TEST_F(Assets, PicturesAndAtlasesByFileName) {
    writePng("media/graphics/InGame/plate_foyer.png", 40, 30);
    writePng("media/graphics/InGame/Foyer_SpriteSheet.png", 64, 64);
    writeAtlas("media/graphics/InGame/Foyer_SpriteSheet.xml", {"bench", "door"}, 16);
    assets->enqueue("media/graphics/InGame/Foyer_SpriteSheet.xml");  // before its picture
    assets->enqueue("media/graphics/InGame/Foyer_SpriteSheet.png");
    assets->enqueue("media/graphics/InGame/plate_foyer.png");
    EXPECT_EQ(assets->queueLength(), 3u);
    EXPECT_EQ(load(), std::vector<double>{1.0});
    EXPECT_EQ(assets->queueLength(), 0u);
    EXPECT_TRUE(traces.empty());

    TexturePtr plate = assets->getTexture("plate_foyer");
    ASSERT_TRUE(plate && plate->source);
    EXPECT_FLOAT_EQ(plate->width(), 40);
    EXPECT_FLOAT_EQ(plate->height(), 30);
    ASSERT_TRUE(assets->getTextureAtlas("Foyer_SpriteSheet"));
    EXPECT_TRUE(assets->hasTexture("Foyer_SpriteSheet"));  // the whole sheet as well
    TexturePtr door = assets->getTexture("door");
    ASSERT_TRUE(door);
    // The second region starts at 16 and shares the whole sheet's source, so the atlas costs no
    // pixels of its own.
    EXPECT_EQ(door->region.x, 16);
    EXPECT_EQ(door->source, assets->getTexture("Foyer_SpriteSheet")->source);
    EXPECT_EQ(assets->textureNames(),
              (std::vector<std::string>{"Foyer_SpriteSheet", "bench", "door", "plate_foyer"}));
}

TEST_F(Assets, KtxPicturesAndAtlasPicturesFoundBesideTheirDescription) {
    // 32 by 16, just enough for the two regions of 16 written below.
    KtxFields f;
    f.words[6] = 32;
    f.words[7] = 16;
    const auto bytes = makeKtx(f);
    writeText("media/graphics/Hangar/Outtro.ktx", std::string(bytes.begin(), bytes.end()));
    writeAtlas("media/graphics/Hangar/Outtro.xml", {"credits_01", "credits_02"}, 16);
    assets->enqueue("media/graphics/Hangar/Outtro.xml");  // its picture is not queued
    load();
    EXPECT_TRUE(traces.empty());
    ASSERT_TRUE(assets->getTextureAtlas("Outtro"));
    EXPECT_EQ(assets->getTextures("credits_").size(), 2u);
    EXPECT_FLOAT_EQ(assets->getTexture("Outtro")->width(), 32);
}

TEST_F(Assets, FramesInNameOrderAcrossAtlases) {
    writePng("media/a/SheetA.png", 64, 16);
    writePng("media/a/SheetB.png", 64, 16);
    writePng("media/a/walk_00.png", 8, 8);
    writeAtlas("media/a/SheetA.xml", {"walk_03", "walk_01", "talk_01", "walk_10"}, 16);
    writeAtlas("media/a/SheetB.xml", {"walk_02", "walkers", "walk_04"}, 16);
    for (const char* p : {"media/a/SheetA.png", "media/a/SheetA.xml", "media/a/SheetB.xml",
                          "media/a/SheetB.png", "media/a/walk_00.png"})
        assets->enqueue(p);
    load();
    std::vector<std::string> names;
    for (const TexturePtr& t : assets->getTextures("walk_")) names.push_back(t->name);
    EXPECT_EQ(names, (std::vector<std::string>{"walk_00", "walk_01", "walk_02", "walk_03",
                                               "walk_04", "walk_10"}));
    // The six walk_ frames and "walkers"; "talk_01" does not begin with the prefix.
    EXPECT_EQ(assets->getTextures("walk").size(), 7u);
    EXPECT_EQ(assets->getTextures("nothing").size(), 0u);
    EXPECT_EQ(assets->getTextureAtlas("SheetB")->getPrefixed("walk_").size(), 2u);

    assets->removeTextureAtlas("SheetA");
    names.clear();
    for (const TexturePtr& t : assets->getTextures("walk_")) names.push_back(t->name);
    // walk_00 is a picture of its own and the other two belong to SheetB, so removing SheetA takes
    // only 01, 03 and 10.
    EXPECT_EQ(names, (std::vector<std::string>{"walk_00", "walk_02", "walk_04"}));
}

TEST_F(Assets, TheMostRecentlyLoadedOfEqualNamesWins) {
    writePng("media/a/Sheet.png", 64, 16);
    writeAtlas("media/a/Sheet.xml", {"key"}, 16);
    writePng("media/b/key.png", 5, 5);
    assets->enqueue("media/a/Sheet.png");
    assets->enqueue("media/a/Sheet.xml");
    load();
    assets->enqueue("media/b/key.png");
    load();
    EXPECT_FLOAT_EQ(assets->getTexture("key")->width(), 5);
    // A list has one texture per name, the one getTexture would give, and not both holders of the
    // name.
    ASSERT_EQ(assets->getTextures("key").size(), 1u);
    EXPECT_FLOAT_EQ(assets->getTextures("key")[0]->width(), 5);
    assets->removeTexture("key");
    EXPECT_FLOAT_EQ(assets->getTexture("key")->width(), 16);  // the region shows again
    assets->enqueue("media/b/key.png");
    load();
    // Loads the same two sources in the opposite order. The atlas region is now the newer one and
    // hides the picture, so the winner depends on load order and not on the kind of texture.
    assets->enqueue("media/a/Sheet.png");
    assets->enqueue("media/a/Sheet.xml");
    load();
    EXPECT_FLOAT_EQ(assets->getTexture("key")->width(), 16);
}

TEST_F(Assets, BadDescriptionLeavesThePictureAsAPlainTexture) {
    writePng("media/a/Sheet.png", 32, 32);
    writeText("media/a/Sheet.xml",
              R"(<TextureAtlas><SubTexture name="lid" x="20" y="0" width="16" height="8"/>)"
              R"(</TextureAtlas>)");
    assets->enqueue("media/a/Sheet.png");
    assets->enqueue("media/a/Sheet.xml");
    // The region ends at 20 + 16 = 36 on a sheet 32 wide. One bad region costs the whole atlas,
    // but the load still completes and the picture remains under its own name.
    EXPECT_EQ(load(), std::vector<double>{1.0});
    EXPECT_FALSE(assets->getTextureAtlas("Sheet"));
    EXPECT_TRUE(assets->hasTexture("Sheet"));
    EXPECT_FALSE(assets->hasTexture("lid"));
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("media/a/Sheet.xml"), std::string::npos);
    EXPECT_NE(traces[0].find("lid"), std::string::npos);
}

TEST_F(Assets, MissingAndBrokenFilesGiveOneTraceAndThePlaceholder) {
    writePng("media/a/good.png", 4, 4);
    writeText("media/a/broken.png", "not a picture");
    writeText("media/a/broken.mp3", "not a sound");
    writeText("media/a/orphan.xml", "<TextureAtlas/>");
    for (const char* p : {"media/a/missing.png", "media/a/broken.png", "media/a/good.png",
                          "media/a/missing.mp3", "media/a/broken.mp3", "media/a/orphan.xml"})
        assets->enqueue(p);
    // Failed files count as done, so five bad ones out of six do not keep the progress from
    // reaching 1.
    EXPECT_EQ(load(), std::vector<double>{1.0});
    for (const char* p : {"media/a/missing.png", "media/a/broken.png", "media/a/missing.mp3",
                          "media/a/broken.mp3", "media/a/orphan.xml"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(tracesMentioning(p), 1u);
    }
    // Together with the loop above this shows that each bad file gave one line and the good one
    // none. The orphan is a valid description that fails only for want of a picture.
    EXPECT_EQ(traces.size(), 5u);
    EXPECT_TRUE(assets->hasTexture("good"));
    EXPECT_FALSE(assets->hasTexture("missing"));
    EXPECT_FALSE(assets->getSound("broken"));

    traces.clear();
    TexturePtr ph = assets->getTexture("missing");
    ASSERT_TRUE(ph);
    EXPECT_TRUE(ph->placeholder);
    EXPECT_TRUE(ph->source);
    EXPECT_GT(ph->width(), 0);
    // Asking again gives the same placeholder and no second line. The placeholder is not
    // registered, so hasTexture goes on saying no.
    EXPECT_EQ(assets->getTexture("missing"), ph);
    EXPECT_EQ(traces.size(), 1u);  // once per name
    EXPECT_FALSE(assets->hasTexture("missing"));
}

TEST_F(Assets, EmptyQueueReportsAtOnceOrAfterTheLoadInFlight) {
    std::vector<std::string> order;
    assets->loadQueue([&](double p) { order.push_back("first " + std::to_string(p)); });
    // With nothing queued and nothing loading, the callback runs inside loadQueue itself, before
    // any update().
    EXPECT_EQ(order, std::vector<std::string>{"first 1.000000"});
    EXPECT_FALSE(assets->isLoading());

    writePng("media/a/p.png", 4, 4);
    order.clear();
    assets->enqueue("media/a/p.png");
    assets->loadQueue([&](double p) {
        if (p == 1.0) order.push_back("load");
    });
    assets->loadQueue([&](double p) {
        if (p == 1.0) order.push_back("empty");
    });
    // The second call finds an empty queue but a load still in flight, so its callback waits. One
    // update() then finishes the load and runs both callbacks in the order of the calls.
    EXPECT_TRUE(order.empty());
    assets->update();
    EXPECT_EQ(order, (std::vector<std::string>{"load", "empty"}));
    EXPECT_FALSE(assets->isLoading());
}

TEST_F(Assets, ProgressRisesToExactlyOneOnceOnTheWorker) {
    assets->setSynchronous(false);
    for (int i = 0; i < 12; ++i) {
        writePng("media/p/pic_" + std::to_string(i) + ".png", 64, 64);
        assets->enqueue("media/p/pic_" + std::to_string(i) + ".png");
    }
    std::thread::id loop = std::this_thread::get_id();
    bool onLoop = true;
    std::vector<double> seen;
    assets->loadQueue([&](double p) {
        // Stays false once any callback has come from another thread, so one late check covers
        // them all.
        onLoop = onLoop && std::this_thread::get_id() == loop;
        seen.push_back(p);
    });
    EXPECT_TRUE(seen.empty());  // only update() reports
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (assets->isLoading() && std::chrono::steady_clock::now() < until) assets->update();
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(onLoop);
    EXPECT_GT(seen.front(), 0);
    EXPECT_EQ(seen.back(), 1.0);
    // Completion is reported by the exact value 1.0, and callers compare with it, so it must come
    // once. The update() after the load checks that it is not sent again.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1.0), 1);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(assets->getTextures("pic_").size(), 12u);
    assets->update();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1.0), 1);
}

TEST_F(Assets, ChainedLoadsFromTheCompletion) {
    // As the preloader does: each completion queues and loads the next step.
    for (int i = 0; i < 3; ++i) writePng("media/c/step" + std::to_string(i) + ".png", 4, 4);
    int step = 0;
    // The function hands itself to loadQueue by its own name, so it has to be a named
    // std::function that outlives the loads.
    std::function<void(double)> next = [&](double p) {
        if (p < 1.0) return;
        if (++step < 3) {
            assets->enqueue("media/c/step" + std::to_string(step) + ".png");
            // Called while the manager is still inside the completion of the load before, which
            // therefore has to be finished as far as the manager's own state goes.
            assets->loadQueue(next);
        }
    };
    assets->enqueue("media/c/step0.png");
    assets->loadQueue(next);
    // Three loads follow one another here; five updates leave some to spare.
    for (int i = 0; i < 5; ++i) assets->update();
    EXPECT_EQ(step, 3);
    EXPECT_EQ(assets->getTextures("step").size(), 3u);
}

TEST_F(Assets, RemovedTextureStaysValidWhileAPictureHoldsIt) {
    writePng("media/a/Sheet.png", 32, 16);
    writeAtlas("media/a/Sheet.xml", {"lid"}, 16);
    writePng("media/a/plate.png", 8, 8);
    for (const char* p : {"media/a/Sheet.png", "media/a/Sheet.xml", "media/a/plate.png"})
        assets->enqueue(p);
    load();
    TexturePtr held = assets->getTexture("plate");  // what a picture keeps
    TexturePtr lid = assets->getTexture("lid");
    // Weak pointers watch the memory without keeping it alive, which the held textures alone must
    // do after the removals below.
    std::weak_ptr<eng::TextureSource> plateMemory = held->source;
    std::weak_ptr<eng::TextureSource> sheetMemory = lid->source;

    assets->removeTexture("plate");
    assets->removeTexture("Sheet");
    // The sheet is registered twice, as a plain texture and through its atlas. Both have to go
    // before the region's holder is the last one.
    assets->removeTextureAtlas("Sheet");
    EXPECT_FALSE(assets->hasTexture("plate"));
    EXPECT_FALSE(assets->hasTexture("lid"));
    EXPECT_FALSE(assets->getTextureAtlas("Sheet"));
    ASSERT_FALSE(plateMemory.expired());
    ASSERT_FALSE(sheetMemory.expired());
    EXPECT_NE(held->source->sdl(), nullptr);
    EXPECT_EQ(held->source->width(), 8);

    held.reset();
    lid.reset();
    // Once the last holder lets go the source is freed at once, without an update() or a release
    // call.
    EXPECT_TRUE(plateMemory.expired());
    EXPECT_TRUE(sheetMemory.expired());
}

// A puzzle's atlas queued on demand, as a PNG or a KTX picture: loaded and checked with its
// queue, its pixels made when first drawn and given back once nothing outside the manager
// holds them, then made again for the next visit; a file broken after the load only traces,
// and a KTX cut short is refused at the load.
TEST_F(Assets, OnDemandAtlasMadeWhenDrawnAndGivenBackWhenIdle) {
    KtxFields k;
    k.words[6] = 64;
    k.words[7] = 32;
    const auto ktx = makeKtx(k);
    writePng("media/p/plate.png", 8, 8);
    for (const std::string ext : {".png", ".ktx"}) {
        SCOPED_TRACE(ext);
        // Gives each kind its own folder, media/ppng/ and media/pktx/, so both rounds can use the
        // name Disc without the first round's file being found in the second.
        const std::string dir = "media/p" + ext.substr(1) + "/";
        if (ext == ".png")
            writePng(dir + "Disc.png", 64, 32);
        else
            writeText(dir + "Disc.ktx", std::string(ktx.begin(), ktx.end()));
        writeAtlas(dir + "Disc.xml", {"disc_00", "disc_01"}, 32);
        traces.clear();
        assets->purge();
        assets->enqueueOnDemand(dir + "Disc" + ext);
        assets->enqueue(dir + "Disc.xml");
        assets->enqueue("media/p/plate.png");
        load();
        EXPECT_TRUE(traces.empty());
        ASSERT_TRUE(assets->getTextureAtlas("Disc"));
        const std::size_t plateBytes = 8 * 8 * 4, discBytes = 64 * 32 * 4;
        // The plate's 256 bytes only: the sheet's 64 * 32 * 4 = 8,192 bytes are not made by the
        // load.
        EXPECT_EQ(assets->textureBytes(), plateBytes);
        // This count is not tied to one manager, so the test compares against its value here and
        // not against zero.
        const std::size_t before = eng::textureBytesInUse();

        TexturePtr shown = assets->getTexture("disc_01");  // what a clip keeps
        ASSERT_TRUE(shown && shown->source);
        EXPECT_FLOAT_EQ(shown->width(), 32);
        EXPECT_NE(shown->source->sdl(), nullptr);  // the first draw
        EXPECT_EQ(assets->textureBytes(), plateBytes + discBytes);
        EXPECT_EQ(eng::textureBytesInUse(), before + discBytes);
        assets->releaseIdle();
        EXPECT_TRUE(shown->source->resident()) << "held by a picture";

        // A plain pointer does not count as a holder, so the source becomes idle below. It stays
        // valid because the atlas in the manager keeps the source itself; only its pixels are
        // given back.
        const TextureSource* source = shown->source.get();
        shown.reset();
        assets->releaseIdleSoon();
        assets->update();
        EXPECT_TRUE(source->resident()) << "given back two frames later, not at once";
        assets->update();
        EXPECT_FALSE(source->resident());
        EXPECT_EQ(eng::textureBytesInUse(), before);
        assets->releaseIdle();
        EXPECT_NE(assets->getTexture("plate")->source->sdl(), nullptr) << "loaded whole: kept";

        shown = assets->getTexture("disc_00");
        EXPECT_NE(shown->source->sdl(), nullptr);
        EXPECT_TRUE(traces.empty());
        shown.reset();
        assets->releaseIdle();

        // The pixels were released above, so the next draw has to read the file again and finds it
        // broken.
        writeText(dir + "Disc" + ext, "not a picture any more");
        shown = assets->getTexture("disc_00");
        EXPECT_EQ(shown->source->sdl(), nullptr);
        // The failure is remembered: the second draw gives null again without another trace, or a
        // picture on the stage would trace on every frame.
        EXPECT_EQ(shown->source->sdl(), nullptr);
        EXPECT_EQ(tracesMentioning("Disc" + ext), 1u);
    }

    // The header is intact and promises 100 bytes more than there are. The load has to notice this
    // from the file's length, as no pixels are made at that point.
    writeText("media/p/Cut.ktx", std::string(ktx.begin(), ktx.end() - 100));
    writeAtlas("media/p/Cut.xml", {"cut_00"}, 32);
    traces.clear();
    assets->enqueueOnDemand("media/p/Cut.ktx");
    assets->enqueue("media/p/Cut.xml");
    load();
    EXPECT_FALSE(assets->getTextureAtlas("Cut"));
    EXPECT_EQ(tracesMentioning("cut short"), 1u);
}

// A sheet of close-ups queued in pieces: each region is a texture of its own, made from
// its own part of the picture when first drawn or decoded ahead, and given back on its own
// once nothing holds it.
TEST_F(Assets, SheetInPiecesHoldsOnlyTheRegionsShown) {
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect right{32, 0, 32, 32};
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 200, 0, 0, 255));
    SDL_FillRect(sheet, &right, SDL_MapRGBA(sheet->format, 0, 0, 200, 255));
    // The two halves have different colours, so one pixel tells which piece was decoded. The
    // values are worked out now because the mapping needs the sheet's format and the sheet is
    // freed below.
    const Uint32 red = SDL_MapRGBA(sheet->format, 200, 0, 0, 255);
    const Uint32 blue = SDL_MapRGBA(sheet->format, 0, 0, 200, 255);
    fs::create_directories(base + "/media/p");
    ASSERT_EQ(IMG_SavePNG(sheet, (base + "/media/p/Details.png").c_str()), 0);
    SDL_FreeSurface(sheet);
    writeAtlas("media/p/Details.xml", {"detail_00", "detail_01"}, 32);
    const std::size_t piece = 32 * 32 * 4;
    for (const bool worker : {true, false}) {
        SCOPED_TRACE(worker ? "worker" : "synchronous");
        assets->setSynchronous(!worker);
        assets->purge();
        assets->enqueuePiecesOnDemand("media/p/Details.png");
        assets->enqueue("media/p/Details.xml");
        load();
        traces.clear();
        // Loading registers both regions with their sizes but makes no pixels for either.
        EXPECT_EQ(assets->textureBytes(), 0u);

        TexturePtr second = assets->getTexture("detail_01");
        ASSERT_TRUE(second && second->source);
        EXPECT_FLOAT_EQ(second->width(), 32);
        // The counter runs on through both rounds, so later checks use the difference from this
        // value.
        const std::size_t drawn = assets->decodesWhenDrawn();
        EXPECT_EQ(firstPixel(second), blue);
        EXPECT_EQ(assets->decodesWhenDrawn(), drawn + 1);
        EXPECT_EQ(assets->textureBytes(), piece) << "the region drawn, not the sheet";

        TexturePtr first = assets->getTexture("detail_00");
        // Works on the region alone: the other piece, already drawn, is left as it is, and the
        // total grows from 4,096 to 8,192 bytes.
        assets->decodeAhead("detail_00");
        EXPECT_TRUE(assets->decodingAhead());
        settleAheads();
        EXPECT_TRUE(first->source->resident());
        EXPECT_EQ(firstPixel(first), red);
        EXPECT_EQ(assets->decodesWhenDrawn(), drawn + 1) << "decoded ahead";
        EXPECT_EQ(assets->textureBytes(), 2 * piece);

        second.reset();
        assets->releaseIdle();
        EXPECT_EQ(assets->textureBytes(), piece) << "the one held stays";
        EXPECT_TRUE(first->source->resident());
        EXPECT_TRUE(traces.empty());

        // A sheet broken since the load: the decode ahead ends with a trace, made nothing.
        const std::string good = base + "/media/p/Details.png";
        fs::copy_file(good, good + ".kept", fs::copy_options::overwrite_existing);
        writeText("media/p/Details.png", "not a picture any more");
        // This region was given back above, so there is something to decode; a resident one would
        // start nothing and leave no trace.
        assets->decodeAhead("detail_01");
        settleAheads();
        EXPECT_FALSE(assets->decodingAhead());
        EXPECT_FALSE(assets->getTexture("detail_01")->source->resident());
        EXPECT_EQ(tracesMentioning("Details.png"), 1u);
        // Puts the good sheet back for the next round.
        fs::rename(good + ".kept", good);
    }
}

// The frames of a KTX sheet queued in pieces: each read from its own rows of the file when
// first drawn (frames on one drawing share it), and given back once no frame has drawn it
// for a while, even while a clip holds it; drawn again, it is read again.
TEST_F(Assets, KtxFramesReadOnTheirOwnAndGivenBackWhenNotDrawn) {
    KtxFields k;
    k.words[6] = 64;
    k.words[7] = 32;
    const auto ktx = makeKtx(k);
    writeText("media/p/Wheel.ktx", std::string(ktx.begin(), ktx.end()));
    writeText("media/p/Wheel.xml",
              "<TextureAtlas imagePath=\"Wheel.ktx\">"
              "<SubTexture name=\"wheel_0000\" x=\"0\" y=\"0\" width=\"32\" height=\"32\"/>"
              "<SubTexture name=\"wheel_0001\" x=\"32\" y=\"8\" width=\"32\" height=\"24\"/>"
              "<SubTexture name=\"wheel_0002\" x=\"32\" y=\"8\" width=\"32\" height=\"24\"/>"
              "</TextureAtlas>");
    assets->enqueuePiecesOnDemand("media/p/Wheel.ktx");
    assets->enqueue("media/p/Wheel.xml");
    load();
    const TexturePtr first = assets->getTexture("wheel_0000");
    const TexturePtr second = assets->getTexture("wheel_0001");  // what a clip keeps
    ASSERT_TRUE(first && second);
    // Frames 1 and 2 name the same rectangle, so they are given one source and the file is read
    // once for both.
    EXPECT_EQ(second->source, assets->getTexture("wheel_0002")->source) << "one drawing";
    EXPECT_FLOAT_EQ(second->height(), 24);
    // The file's bytes of the frame's first pixel: row 8, column 32.
    const std::size_t at = ktx.size() - 64 * 32 * 4 + (8 * 64 + 32) * 4;
    // The pixel starts (8 * 64 + 32) * 4 = 2,176 bytes into the image, and 2,176 & 255 = 128, so
    // its bytes are 128, 129, 130 and 131. They are put together low byte first, as the pixel was
    // read back.
    EXPECT_EQ(firstPixel(second),
              Uint32(ktx[at] | ktx[at + 1] << 8 | ktx[at + 2] << 16 | Uint32(ktx[at + 3]) << 24));
    EXPECT_EQ(assets->textureBytes(), std::size_t(32 * 24 * 4)) << "the frame drawn alone";

    // A clip turns through the frames on the stage; frames go on being drawn as the game
    // draws them (listed, then drawn whole or only where they changed), the first frame
    // only, while a marker moves beside it.
    for (const bool inParts : {false, true}) {
        SCOPED_TRACE(inParts ? "drawn in parts" : "drawn whole");
        renderer->setDrawsParts(inParts);
        eng::Container stage;
        auto clip = std::make_shared<eng::MovieClip>(
            std::vector<TexturePtr>{first, second, assets->getTexture("wheel_0002")});
        auto marker = std::make_shared<eng::Quad>(4, 4, 0xFF0000);
        marker->setY(100);
        stage.addChild(clip);
        stage.addChild(marker);
        // One turn of the game loop. update() comes after the drawing, so the manager judges each
        // source with this frame's use already noted.
        auto drawFrame = [&] {
            renderer->listFrame();
            stage.render(*renderer, eng::Matrix{}, 1.0f);
            renderer->showFrame(false);
            assets->update();
        };
        clip->setCurrentFrame(1);
        drawFrame();
        ASSERT_TRUE(second->source->resident());
        clip->setCurrentFrame(0);
        // Twice the stale limit and one frame more, so the exact frame on which the source is
        // dropped does not matter.
        for (std::uint64_t f = 0; f <= 2 * AssetManager::kStaleFrames; ++f) {
            // Something has to change or there would be no reason to draw. The marker moves at y
            // 100, well below the clip's 32 rows, so when drawing in parts the clip's own area is
            // untouched.
            marker->setX(float(f % 50));
            drawFrame();
        }
        // The frame on show must count as used even when its area is not painted again; otherwise
        // a still clip would lose its pixels while visible.
        EXPECT_TRUE(first->source->resident());
        EXPECT_FALSE(second->source->resident()) << "not drawn for a while";
        // Frame 2 shares its source with frame 1, so showing it brings back the pixels that second
        // holds.
        clip->setCurrentFrame(2);
        drawFrame();
        EXPECT_TRUE(second->source->resident()) << "read again when drawn";
        stage.removeChildren();
    }
    EXPECT_TRUE(traces.empty());
}

// An on-demand KTX sheet goes into its texture straight from the file, a strip of rows at a
// time: every pixel lands where the file has it, across the strips' seams. A file that
// changed its size or lost its end after the load gives one trace and no texture.
TEST_F(Assets, OnDemandKtxSheetFilledFromItsFile) {
    KtxFields k;
    k.words[6] = 700;  // rows of 2,800 bytes: several strips, the last one short
    k.words[7] = 300;
    const auto ktx = makeKtx(k);
    writeText("media/p/Wide.ktx", std::string(ktx.begin(), ktx.end()));
    writeAtlas("media/p/Wide.xml", {"wide_00"}, 32);
    assets->enqueueOnDemand("media/p/Wide.ktx");
    assets->enqueue("media/p/Wide.xml");
    load();
    TexturePtr sheet = assets->getTexture("Wide");
    ASSERT_TRUE(sheet && sheet->source);
    const std::size_t drawn = assets->decodesWhenDrawn();
    SDL_Texture* tex = sheet->source->sdl();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(assets->decodesWhenDrawn(), drawn + 1);
    // The file's alpha bytes take every value from 0 to 255, so blending would change nearly every
    // pixel read back below.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, 700, 300};
    ASSERT_EQ(SDL_RenderCopy(renderer->sdl(), tex, nullptr, &whole), 0);
    std::vector<unsigned char> shown(700 * 300 * 4);
    ASSERT_EQ(SDL_RenderReadPixels(renderer->sdl(), &whole, SDL_PIXELFORMAT_RGBA32, shown.data(),
                                   700 * 4),
              0);
    // The image is the last 700 * 300 * 4 = 840,000 bytes of the file. Its values repeat every 256
    // bytes and a row has 2,800, which is not a multiple of 256, so a row placed one too high or
    // too low would differ.
    const std::vector<unsigned char> pixels(ktx.end() - std::ptrdiff_t(shown.size()), ktx.end());
    EXPECT_TRUE(shown == pixels) << "the texture is not the file's picture";

    KtxFields other = k;
    // A complete and valid KTX file, only one row shorter than the one that was loaded; it is
    // refused for not matching what the atlas was checked against.
    other.words[7] = 299;
    const auto resized = makeKtx(other);
    struct Case {
        const char* what;
        std::string file;
        const char* traced;
    } cases[] = {{"changed size", std::string(resized.begin(), resized.end()), "changed size"},
                 {"cut short", std::string(ktx.begin(), ktx.end() - 5000), "cut short"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sheet.reset();
        // Gives the pixels back, so that the next draw has to go to the changed file.
        assets->releaseIdle();
        writeText("media/p/Wide.ktx", c.file);
        traces.clear();
        sheet = assets->getTexture("Wide");
        ASSERT_FALSE(sheet->source->resident());
        EXPECT_EQ(sheet->source->sdl(), nullptr);
        EXPECT_EQ(sheet->source->sdl(), nullptr) << "tried once";
        EXPECT_EQ(tracesMentioning(c.traced), 1u);
        // Forgets the failed source and loads the good file again, so the next case starts from a
        // sheet that works.
        assets->purge();
        writeText("media/p/Wide.ktx", std::string(ktx.begin(), ktx.end()));
        assets->enqueueOnDemand("media/p/Wide.ktx");
        assets->enqueue("media/p/Wide.xml");
        load();
    }
}

// An on-demand sheet decoded ahead, on the worker or in synchronous mode within update():
// its first draw then decodes nothing; a draw that comes first decodes as before and the
// late pixels are dropped; what is not on demand, unknown or resident starts nothing.
TEST_F(Assets, OnDemandSheetDecodedAheadOfItsFirstDraw) {
    writePng("media/p/Sheet.png", 64, 32);
    writeAtlas("media/p/Sheet.xml", {"sheet_00", "sheet_01"}, 32);
    writePng("media/p/plate.png", 8, 8);
    for (const bool worker : {true, false}) {
        SCOPED_TRACE(worker ? "worker" : "synchronous");
        assets->setSynchronous(!worker);
        assets->purge();
        assets->enqueueOnDemand("media/p/Sheet.png");
        assets->enqueue("media/p/Sheet.xml");
        assets->enqueue("media/p/plate.png");
        load();
        traces.clear();
        // The plate was loaded whole and "nothing" is not a known name; neither starts a decode,
        // and neither traces.
        for (const char* name : {"plate", "nothing"}) {
            assets->decodeAhead(name);
            EXPECT_FALSE(assets->decodingAhead()) << name;
        }
        auto settle = [this] { return settleAheads(); };

        TexturePtr shown = assets->getTexture("sheet_01");  // what the close-up will keep
        const std::size_t drawn = assets->decodesWhenDrawn();
        assets->decodeAhead("sheet_01");
        assets->decodeAhead("sheet_00");  // the same sheet: one decode
        EXPECT_TRUE(assets->decodingAhead());
        EXPECT_FALSE(shown->source->resident()) << "made on the loop, by update()";
        const int frames = settle();
        if (!worker) {
            // In synchronous mode a single update() decodes the sheet and makes the texture. With
            // the worker the number depends on timing and is not checked.
            EXPECT_EQ(frames, 1);
        }
        EXPECT_TRUE(shown->source->resident());
        // 256 bytes for the plate and 8,192 for the sheet, counted once although two of its
        // regions were asked for.
        EXPECT_EQ(assets->textureBytes(), std::size_t(8 * 8 + 64 * 32) * 4);
        EXPECT_NE(shown->source->sdl(), nullptr);
        // The first draw found the pixels ready, so the count of decodes made while drawing has
        // not moved.
        EXPECT_EQ(assets->decodesWhenDrawn(), drawn);
        assets->decodeAhead("sheet_00");
        EXPECT_FALSE(assets->decodingAhead()) << "resident already";

        shown.reset();
        assets->releaseIdle();
        EXPECT_EQ(assets->textureBytes(), std::size_t(8 * 8) * 4) << "given back like any other";

        assets->decodeAhead("sheet_00");
        // No update() has run since the call above, so the pixels decoded ahead cannot have
        // arrived and the draw has to make its own.
        shown = assets->getTexture("sheet_00");
        EXPECT_NE(shown->source->sdl(), nullptr) << "drawn at once";
        EXPECT_EQ(assets->decodesWhenDrawn(), drawn + 1);
        // The late result is taken and dropped here; it must neither replace the texture being
        // shown nor leave the decode counted as pending.
        settle();
        EXPECT_FALSE(assets->decodingAhead());
        EXPECT_TRUE(shown->source->resident());
        EXPECT_TRUE(traces.empty());

        // A sheet removed before its pixels come: they are dropped.
        shown.reset();
        assets->releaseIdle();
        // Taken with the sheet given back, so any texture made from the late pixels would raise
        // the count.
        const std::size_t before = eng::textureBytesInUse();
        assets->decodeAhead("sheet_00");
        assets->removeTextureAtlas("Sheet");
        assets->removeTexture("Sheet");
        settle();
        EXPECT_EQ(eng::textureBytesInUse(), before);
    }
}

TEST_F(Assets, PathsThatLeaveTheMediaFolderAreRefused) {
    // Absolute paths, steps that climb out at the start, in the middle or at the end, a backslash,
    // an empty path, an unknown ending and a bare folder. Each must be refused when it is queued,
    // with one trace, before the disk is looked at.
    const char* refused[] = {"/etc/passwd.png", "../x.png",     "media/../../x.png",
                             "media/..",        "media\\a.png", "",
                             "media/a.txt",     "media/a/",     "media/a/../../b.mp3"};
    for (const char* p : refused) {
        SCOPED_TRACE(p);
        traces.clear();
        assets->enqueue(p);
        EXPECT_EQ(assets->queueLength(), 0u);
        EXPECT_EQ(traces.size(), 1u);
    }
    // Two dots that only begin a name are harmless, a single dot step stays in the folder, and the
    // file ending is matched without regard to case. Neither file exists, as only the queueing is
    // tested.
    assets->enqueue("media/..odd name.png");  // a name, not a step up
    assets->enqueue("media/./a.PNG");
    EXPECT_EQ(assets->queueLength(), 2u);
}

TEST_F(Assets, SoundsByFileName) {
    // The MP3 is made with the sox and lame commands; a machine without them skips the test and
    // does not fail it.
    if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "no lame";
    fs::create_directories(base + "/media/audio/SoundFX");
    const std::string wav = base + "/s.wav";
    const std::string cmd = "sox -n -r 44100 -c 2 -b 16 '" + wav +
                            "' synth 0.2 sine 440 2>/dev/null && lame --quiet '" + wav + "' '" +
                            base + "/media/audio/SoundFX/Powm.mp3'";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "cannot make an MP3";
    assets->setSynchronous(false);
    assets->enqueue("media/audio/SoundFX/Powm.mp3");
    load();
    ASSERT_TRUE(assets->getSound("Powm"));
    // The tone lasts 0.2 s. The margin is needed because MP3 stores whole frames of 1,152 samples,
    // about 26 ms each at 44,100 Hz, so the decoded length is seldom exact.
    EXPECT_NEAR(assets->getSound("Powm")->lengthMs(), 200, 30);
    EXPECT_EQ(assets->soundNames(), std::vector<std::string>{"Powm"});
    assets->removeSound("Powm");
    EXPECT_FALSE(assets->getSound("Powm"));
}

TEST_F(Assets, DestroyedWhileTheWorkerDecodes) {
    assets->setSynchronous(false);
    for (int i = 0; i < 20; ++i) {
        writePng("media/d/big_" + std::to_string(i) + ".png", 256, 256);
        assets->enqueue("media/d/big_" + std::to_string(i) + ".png");
    }
    assets->loadQueue([](double) {});
    // No update() has run, so pictures may be waiting, in the middle of decoding, or decoded and
    // not yet taken. The destructor has to deal with all three and return. TearDown later resets
    // the same pointer, which does nothing on an empty one.
    assets.reset();
}

}  // namespace
