// Drawing a scene-like stage through the display list against a bare SDL loop that
// draws the same quads with SDL_RenderGeometry, both on the headless software renderer.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app.h"

using namespace eng;

namespace {

// With ten to a row, 30 icons fill three rows. A fourth row would start at y = 420 and, 64 high,
// run past the 480 bottom edge.
constexpr int kSmall = 30;
// Nanoseconds per frame. The library calls a benchmark several times with growing iteration counts
// and each call overwrites its figure, so main reads the last run. Zero means that benchmark never
// ran.
double g_listNs = 0, g_bareNs = 0;

// Takes the first readable candidate, so the order is the preference, or null when there is none.
// Every benchmark here asks it, so all use the same font on a given machine.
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

// The caller frees the surface. Channels stop just short of full: in a 64 wide picture the last
// column's red is 63 * 255 / 64 = 251.
SDL_Surface* gradient(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found through a byte
        // pointer before being read as pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = SDL_MapRGBA(s->format, Uint8(x * 255 / w), Uint8(y * 255 / h), 128, 255);
    }
    return s;
}

// Integer division picks the row: i = 23 is column 3 of row 2, at (245, 300).
Point smallPos(int i) {
    return {float(20 + (i % 10) * 75), float(60 + (i / 10) * 120)};
}

AppConfig headless() {
    AppConfig c;
    // App then draws into a memory surface, so neither a window nor vsync enters the timing.
    c.headless = true;
    return c;
}

void BM_DisplayList(benchmark::State& state) {
    App app(headless());
    SDL_Surface* plateS = gradient(800, 480);
    SDL_Surface* iconS = gradient(64, 64);
    auto plate = makeTexture(app.renderer(), plateS, "plate");
    auto icon = makeTexture(app.renderer(), iconS, "icon");
    SDL_FreeSurface(plateS);
    SDL_FreeSurface(iconS);
    app.stage().addChild(std::make_shared<Image>(plate));
    for (int i = 0; i < kSmall; ++i) {
        auto img = std::make_shared<Image>(icon);
        img->setPosition(smallPos(i).x, smallPos(i).y);
        img->setAlpha(0.9f);
        app.stage().addChild(img);
    }
    if (const char* font = findFont()) {
        registerFont("Bench", font);
        auto text = std::make_shared<TextField>(600, 60, "The read-out bar says something.",
                                                "Bench", 20, 0xFFFFFF);
        text->setPosition(100, 10);
        app.stage().addChild(text);
    }
    Renderer& r = app.renderer();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Driven by hand instead of through App::render, which redraws only what differs from the
        // frame before: nothing moves in this scene.
        r.beginFrame();
        app.stage().render(r, Matrix{}, 1.0f);
        r.endFrame();
    }
    const auto ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start);
    // Read after the loop, when the count covers the whole run.
    g_listNs = ns.count() / double(state.iterations());
}
BENCHMARK(BM_DisplayList)->Unit(benchmark::kMicrosecond);

void BM_BareSDL(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* plateS = gradient(800, 480);
    SDL_Surface* iconS = gradient(64, 64);
    SDL_Texture* plate = SDL_CreateTextureFromSurface(r, plateS);
    SDL_Texture* icon = SDL_CreateTextureFromSurface(r, iconS);
    // The textures hold their own copy of the pixels.
    SDL_FreeSurface(plateS);
    SDL_FreeSurface(iconS);
    // Without blending the alpha of 230 given to the icons would have no effect.
    SDL_SetTextureBlendMode(plate, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(icon, SDL_BLENDMODE_BLEND);
    SDL_Texture* text = nullptr;
    int textW = 0, textH = 0;
    if (const char* font = findFont()) {
        // SDL_ttf counts its initialisations, and this function runs more than once.
        if (!TTF_WasInit()) TTF_Init();
        if (TTF_Font* f = TTF_OpenFont(font, 20)) {
            // Rendered once, outside the timed loop, which then only draws the finished texture.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
                    f, "The read-out bar says something.", SDL_Color{255, 255, 255, 255}, 600)) {
                text = SDL_CreateTextureFromSurface(r, s);
                textW = s->w;
                textH = s->h;
                SDL_FreeSurface(s);
            }
            TTF_CloseFont(f);
        }
    }
    // Two triangles share the diagonal from corner 0 to corner 2. The white vertex colour leaves
    // the texture's colours alone, and a scales its opacity.
    auto quad = [r](SDL_Texture* t, float x, float y, float w, float h, Uint8 a) {
        const SDL_Color c{255, 255, 255, a};
        const SDL_Vertex v[4] = {{{x, y}, c, {0, 0}},
                                 {{x + w, y}, c, {1, 0}},
                                 {{x + w, y + h}, c, {1, 1}},
                                 {{x, y + h}, c, {0, 1}}};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, t, v, 4, idx, 6);
    };
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        quad(plate, 0, 0, 800, 480, 255);
        // 230 is the display list's alpha of 0.9 in bytes: 0.9 * 255 = 229.5, rounded up.
        for (int i = 0; i < kSmall; ++i) quad(icon, smallPos(i).x, smallPos(i).y, 64, 64, 230);
        // Centred in the 600 by 60 box at (100, 10): a text 300 by 24 lands at (250, 28).
        if (text)
            quad(text, 100 + (600 - textW) / 2.0f, 10 + (60 - textH) / 2.0f, float(textW),
                 float(textH), 255);
        // Also flushes any drawing SDL has queued, so its cost falls inside the timed loop.
        SDL_RenderPresent(r);
    }
    const auto ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start);
    g_bareNs = ns.count() / double(state.iterations());
    if (text) SDL_DestroyTexture(text);
    // The renderer draws into target, so it goes before the surface.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_BareSDL)->Unit(benchmark::kMicrosecond);

// Laying out a wrapped text of n characters in a box tall enough for all of it: the
// work grows with n alone (the fit below should read O(N)); and the same texts in the
// read-out's box, which shows four lines at most, whatever the length.
std::string loremOf(std::size_t n) {
    std::string t;
    while (t.size() < n) t += "lorem ipsum dolor sit amet ";
    // The loop overshoots: for n = 100 it stops at four phrases of 27, 108 characters, which are
    // cut to 100.
    t.resize(n);
    return t;
}

// Lays the text of state.range(0) characters out again and again in a box 640 wide.
void layOutRepeatedly(benchmark::State& state, float boxHeight) {
    const char* font = findFont();
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    registerFont("Bench", font);
    TextField text(640, boxHeight, loremOf(std::size_t(state.range(0))), "Bench", 24, 0xFFFFFF);
    for (auto _ : state) {
        text.setFontSize(24.0f + float(state.iterations() % 2) * 0.01f);  // laid out anew
        benchmark::DoNotOptimize(text.layout());
    }
    // The N that the complexity fit of BM_TextLayoutWhole is made against.
    state.SetComplexityN(state.range(0));
}

void BM_TextLayoutWhole(benchmark::State& state) {
    layOutRepeatedly(state, 1e9f);
}
BENCHMARK(BM_TextLayoutWhole)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_TextLayoutInReadOutBox(benchmark::State& state) {
    layOutRepeatedly(state, 95);
}
BENCHMARK(BM_TextLayoutInReadOutBox)
    ->Arg(100)
    ->Arg(100000)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A filter on the command line can leave either figure at zero; then there is no ratio to
    // print. Above 1 the display list is the slower one.
    if (g_listNs > 0 && g_bareNs > 0)
        std::printf("display list / bare SDL frame time: %.3f (%.1f us vs %.1f us)\n",
                    g_listNs / g_bareNs, g_listNs / 1000, g_bareNs / 1000);
    return 0;
}
