#include "assets.h"

#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <pugixml.hpp>
#include <set>
#include <thread>
#include <tuple>

#include "files.h"
#include "picturepart.h"
#include "renderer.h"
#include "trace.h"

namespace eng {

// ---------------------------------------------------------------------------------------
// Atlases

TexturePtr TextureAtlas::get(const std::string& region) const {
    auto it = regions.find(region);
    return it == regions.end() ? nullptr : it->second;
}

std::vector<TexturePtr> TextureAtlas::getPrefixed(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    for (auto it = regions.lower_bound(prefix);
         it != regions.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back(it->second);
    return out;
}

namespace {

constexpr long long kMaxCoord = 1 << 24;

// A whole number: digits only, optionally one leading '-' when `allowNegative`.
bool parseWhole(const char* text, bool allowNegative, long long& out) {
    const char* p = text;
    bool negative = false;
    if (allowNegative && *p == '-') {
        negative = true;
        ++p;
    }
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    long long v = 0;
    for (; *p; ++p) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
        v = v * 10 + (*p - '0');
        if (v > kMaxCoord) return false;
    }
    out = negative ? -v : v;
    return true;
}

}  // namespace

bool parseAtlasXml(const std::string& xml, int picW, int picH, std::vector<AtlasRegion>& out,
                   std::string& error) {
    out.clear();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not valid XML (") + parsed.description() + " at byte " +
                std::to_string(parsed.offset) + ")";
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "TextureAtlas") {
        error = "the root element is not TextureAtlas";
        return false;
    }
    std::vector<AtlasRegion> regions;
    std::set<std::string> names;
    int index = 0;
    for (pugi::xml_node sub : root.children("SubTexture")) {
        ++index;
        AtlasRegion r;
        r.name = sub.attribute("name").value();
        const std::string label =
            r.name.empty() ? "region " + std::to_string(index) : "region \"" + r.name + "\"";
        auto fail = [&](const std::string& why) {
            error = label + ": " + why;
            return false;
        };
        if (r.name.empty()) return fail("has no name");
        if (!names.insert(r.name).second) return fail("the name is used twice");

        auto number = [&](const char* attr, bool required, bool nonPositive, long long& v,
                          bool& present) {
            pugi::xml_attribute a = sub.attribute(attr);
            present = bool(a);
            if (!a) {
                v = 0;
                if (required) error = label + ": " + attr + " is missing";
                return !required;
            }
            if (!parseWhole(a.value(), nonPositive, v) || (nonPositive && v > 0)) {
                error = label + ": " + attr + "=\"" + a.value() + "\" is not a whole " +
                        (nonPositive ? "number of zero or less" : "non-negative number");
                return false;
            }
            return true;
        };
        long long x, y, w, h, fx, fy, fw, fh;
        bool px, py, pw, ph, pfx, pfy, pfw, pfh;
        if (!number("x", true, false, x, px) || !number("y", true, false, y, py) ||
            !number("width", true, false, w, pw) || !number("height", true, false, h, ph) ||
            !number("frameX", false, true, fx, pfx) || !number("frameY", false, true, fy, pfy) ||
            !number("frameWidth", false, false, fw, pfw) ||
            !number("frameHeight", false, false, fh, pfh))
            return false;
        const std::string rotated = sub.attribute("rotated").value();
        if (rotated == "true") return fail("rotated regions are not supported");
        if (x + w > picW || y + h > picH)
            return fail("(" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                        std::to_string(w) + " by " + std::to_string(h) +
                        ") lies outside the picture of " + std::to_string(picW) + " by " +
                        std::to_string(picH));
        if (pfx || pfy || pfw || pfh) {
            if (!pfw || !pfh) return fail("a trim frame needs frameWidth and frameHeight");
            r.hasFrame = true;
        }
        r.x = int(x);
        r.y = int(y);
        r.w = int(w);
        r.h = int(h);
        r.fx = int(fx);
        r.fy = int(fy);
        r.fw = int(fw);
        r.fh = int(fh);
        regions.push_back(std::move(r));
    }
    out = std::move(regions);
    error.clear();
    return true;
}

// ---------------------------------------------------------------------------------------
// The asset manager

namespace {

enum class Kind { Picture, Atlas, Sound };

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Everything the worker produced for one job; surfaces are freed if never delivered.
struct Result {
    SDL_Surface* surface = nullptr;
    int width = 0, height = 0;  // of the picture, also once an on-demand surface is freed
    bool atlasOk = false;
    std::vector<AtlasRegion> regions;
    SoundPtr sound;
    std::vector<std::string> errors;
    Result() = default;
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ~Result() {
        if (surface) SDL_FreeSurface(surface);
    }
};

struct Item {
    Kind kind = Kind::Picture;
    std::string path;          // relative to the base: the picture, the description or the sound
    std::string picture;       // atlas: the picture queued with it ("" = look beside it)
    std::string name;          // file name without extension
    bool onDemand = false;     // the picture's texture is made when first drawn
    bool pieces = false;       // on demand, each region of the atlas on its own
    SDL_Rect cut{0, 0, 0, 0};  // a picture decoded ahead: only this part of it (w 0: all)
    bool submitted = false;
    std::unique_ptr<Result> result;  // set under the worker mutex
};
using ItemPtr = std::shared_ptr<Item>;

struct Load {
    std::vector<ItemPtr> items;
    std::function<void(double)> onProgress;
    std::size_t delivered = 0;
};
using LoadPtr = std::shared_ptr<Load>;

bool readFile(const std::string& path, std::vector<unsigned char>& out, std::string& why) {
    return readFileBytes(path, out, &why);
}

// Decodes one picture file's bytes (`rel` names it in messages); the surface or an error.
SDL_Surface* decodePictureBytes(const std::vector<unsigned char>& bytes, const std::string& rel,
                                std::vector<std::string>& errors) {
    SDL_Surface* s = nullptr;
    if (endsWith(lower(rel), ".ktx")) {
        std::string error;
        s = readKtx(bytes, error);
        if (!s) errors.push_back("assets: bad picture " + rel + ": " + error);
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        s = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!s) errors.push_back("assets: bad picture " + rel + ": " + IMG_GetError());
    }
    return s;
}

// Reads one of the media's files (`rel` names it in messages); false, traced into `errors`,
// when it cannot be read.
bool readAssetFile(const std::string& path, const std::string& rel,
                   std::vector<unsigned char>& bytes, std::vector<std::string>& errors) {
    std::string why;
    if (readFile(path, bytes, why)) return true;
    errors.push_back("assets: cannot read " + rel + " (" + why + ")");
    return false;
}

// Reads and decodes one picture file; the surface or an error.
SDL_Surface* decodePictureFile(const std::string& path, const std::string& rel,
                               std::vector<std::string>& errors) {
    std::vector<unsigned char> bytes;
    return readAssetFile(path, rel, bytes, errors) ? decodePictureBytes(bytes, rel, errors)
                                                   : nullptr;
}

// A new RGBA32 surface of the part `r` of `s` (null, traced into `errors`, when it does not
// fit); `s` is freed.
SDL_Surface* cutOut(SDL_Surface* s, const SDL_Rect& r, const std::string& rel,
                    std::vector<std::string>& errors) {
    if (!s) return nullptr;
    SDL_Surface* part = nullptr;
    if (r.x >= 0 && r.y >= 0 && r.x + r.w <= s->w && r.y + r.h <= s->h)
        part = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect from = r;
    if (part) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        if (SDL_BlitSurface(s, &from, part, nullptr) != 0) {
            SDL_FreeSurface(part);
            part = nullptr;
        }
    }
    if (!part) errors.push_back("assets: cannot cut a region out of " + rel);
    SDL_FreeSurface(s);
    return part;
}

// The part `r` of a picture file as a new RGBA32 surface: a PNG or a JPEG is decoded a row at
// a time up to the part's last row, any other picture whole and then cut.
SDL_Surface* decodePartOfFile(const std::string& path, const std::string& rel, const SDL_Rect& r,
                              std::vector<std::string>& errors) {
    std::vector<unsigned char> bytes;
    if (!readAssetFile(path, rel, bytes, errors)) return nullptr;
    SDL_Surface* part = nullptr;
    std::string error;
    switch (decodePicturePart(bytes, r, part, error)) {
        case PartDecode::Done:
            return part;
        case PartDecode::Bad:
            errors.push_back("assets: bad picture " + rel + ": " + error);
            return nullptr;
        case PartDecode::Unsuited:
            break;
    }
    return cutOut(decodePictureBytes(bytes, rel, errors), r, rel, errors);
}

}  // namespace

struct AssetManager::Impl {
    Renderer& renderer;
    std::string base;

    std::vector<std::string> queue;
    std::deque<LoadPtr> loads;
    bool updating = false;

    struct Tex {
        TexturePtr tex;
        std::uint64_t seq;
        std::string onDemandPicture;  // the file an on-demand texture is decoded from
    };
    struct Atl {
        AtlasPtr atlas;
        std::uint64_t seq;
        std::string onDemandPicture;
        bool pieces = false;  // every region a texture of its own, at these places
        std::map<std::string, SDL_Rect> regionRects;
        bool remadeCheaply = false;  // pieces read from a KTX file's rows: given back when stale
    };
    std::map<std::string, Tex> textures;
    std::map<std::string, Atl> atlases;
    std::map<std::string, SoundPtr> sounds;
    std::map<std::string, TexturePtr> placeholders;
    std::set<std::string> onDemandPaths;  // pictures queued with enqueueOnDemand
    std::set<std::string> piecePaths;     // ... with enqueuePiecesOnDemand
    std::atomic<bool> streamSounds{false};
    std::atomic<bool> soundsFromFiles{false};
    int idleCountdown = 0;  // updates until releaseIdle (0: none due)
    std::uint64_t updates = 0;
    std::uint64_t seq = 0;
    // Counted by the loaders of on-demand textures, which may outlive the manager.
    std::shared_ptr<std::atomic<std::size_t>> decodesWhenDrawn =
        std::make_shared<std::atomic<std::size_t>>(0);
    // On-demand pictures being decoded ahead of their first draw, in the order asked.
    struct Ahead {
        ItemPtr item;
        std::weak_ptr<TextureSource> source;
    };
    std::vector<Ahead> aheads;

    // Worker thread: decodes submitted items in order.
    std::mutex mutex;
    std::condition_variable wake;  // jobs for the worker
    std::condition_variable done;  // results for the loop
    std::deque<ItemPtr> jobs;
    bool stopping = false;
    std::thread worker;

    Impl(Renderer& r, std::string b) : renderer(r), base(std::move(b)) {}
    std::set<const TextureSource*> heldSources() const;

    ~Impl() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            jobs.clear();
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
    }

    std::string full(const std::string& rel) const { return base + "/" + rel; }

    void submit(const ItemPtr& item) {
        item->submitted = true;
        {
            std::lock_guard<std::mutex> lock(mutex);
            jobs.push_back(item);
        }
        wake.notify_one();
        if (!worker.joinable()) worker = std::thread([this] { run(); });
    }

    void run() {
        for (;;) {
            ItemPtr item;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping) {
                    // What SDL keeps for this thread (the message of a picture that did not
                    // decode) goes with it.
                    SDL_TLSCleanup();
                    return;
                }
                item = jobs.front();
                jobs.pop_front();
            }
            auto result = decode(*item);
            {
                std::lock_guard<std::mutex> lock(mutex);
                item->result = std::move(result);
            }
            done.notify_all();
        }
    }

    SDL_Surface* decodePicture(const std::string& rel, std::vector<std::string>& errors) const {
        return decodePictureFile(full(rel), rel, errors);
    }

    // The picture file an item's texture comes from.
    std::string picturePath(const Item& item) const {
        return item.kind == Kind::Atlas ? atlasPicture(item) : item.path;
    }

    // The picture an atlas description belongs to: the one queued with it, else the first
    // of its name beside it on disk.
    std::string atlasPicture(const Item& item) const {
        if (!item.picture.empty()) return item.picture;
        const std::string stem = item.path.substr(0, item.path.size() - 4);
        for (const char* ext : {".png", ".ktx", ".jpg", ".jpeg"}) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(full(stem + ext), ec)) return stem + ext;
        }
        return "";
    }

    // An on-demand KTX picture is only measured: its header is read and checked.
    void measureKtx(const std::string& rel, Result& r) const {
        std::ifstream in(full(rel), std::ios::binary | std::ios::ate);
        if (!in) {
            r.errors.push_back("assets: cannot read " + rel);
            return;
        }
        const auto size = std::uint64_t(in.tellg());
        in.seekg(0);
        std::vector<unsigned char> head(std::size_t(std::min<std::uint64_t>(size, 64 * 1024)));
        in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
        std::size_t pixelsAt = 0;
        std::string error;
        if (!in || !readKtxHeader(head, size, r.width, r.height, pixelsAt, error)) {
            r.width = r.height = 0;
            r.errors.push_back("assets: bad picture " + rel + ": " +
                               (error.empty() ? "cannot read" : error));
        }
    }

    std::unique_ptr<Result> decode(const Item& item) const {
        auto r = std::make_unique<Result>();
        switch (item.kind) {
            case Kind::Picture:
                if (item.onDemand && endsWith(lower(item.path), ".ktx"))
                    measureKtx(item.path, *r);
                else if (item.cut.w > 0)
                    r->surface = decodePartOfFile(full(item.path), item.path, item.cut, r->errors);
                else
                    r->surface = decodePicture(item.path, r->errors);
                break;
            case Kind::Atlas: {
                const std::string pic = atlasPicture(item);
                if (pic.empty()) {
                    r->errors.push_back("assets: no picture (png or ktx) for atlas " + item.path);
                    break;
                }
                if (item.onDemand && endsWith(lower(pic), ".ktx"))
                    measureKtx(pic, *r);
                else
                    r->surface = decodePicture(pic, r->errors);
                std::vector<unsigned char> xml;
                if (!readAssetFile(full(item.path), item.path, xml, r->errors)) break;
                if (r->surface) {
                    r->width = r->surface->w;
                    r->height = r->surface->h;
                }
                if (r->width <= 0) break;
                std::string error;
                r->atlasOk = parseAtlasXml(std::string(xml.begin(), xml.end()), r->width, r->height,
                                           r->regions, error);
                if (!r->atlasOk)
                    r->errors.push_back("assets: bad atlas " + item.path + ": " + error);
                break;
            }
            case Kind::Sound: {
                std::string error;
                if (soundsFromFiles) {
                    r->sound = detail::streamMp3File(full(item.path), item.name, error);
                } else {
                    std::vector<unsigned char> bytes;
                    if (!readAssetFile(full(item.path), item.path, bytes, r->errors)) break;
                    r->sound = streamSounds
                                   ? detail::streamMp3Bytes(std::move(bytes), item.name, error)
                                   : detail::decodeMp3Bytes(bytes, item.name, error);
                }
                if (!error.empty())
                    r->errors.push_back("assets: bad sound " + item.path + ": " + error);
                break;
            }
        }
        if (r->surface) {
            r->width = r->surface->w;
            r->height = r->surface->h;
            if (item.onDemand) {
                // Checked and measured; decoded again when first drawn.
                SDL_FreeSurface(r->surface);
                r->surface = nullptr;
            }
        }
        return r;
    }

    // Loop thread: turns a decoded item into textures, an atlas or a sound.
    void deliver(Item& item) {
        Result& r = *item.result;
        for (const auto& e : r.errors) trace(e);
        if (item.kind == Kind::Sound) {
            if (r.sound) sounds[item.name] = r.sound;
            return;
        }
        TexturePtr tex;
        std::string onDemandPicture;
        if (item.onDemand && r.width > 0) {
            onDemandPicture = picturePath(item);
            auto loader = [path = full(onDemandPicture), rel = onDemandPicture,
                           counter = decodesWhenDrawn]() {
                ++*counter;
                std::vector<std::string> errors;
                SDL_Surface* s = decodePictureFile(path, rel, errors);
                for (const auto& e : errors) trace(e);
                return s;
            };
            // A KTX file holds the texture's own pixels: they go in straight from the file.
            const TextureSource::Filler filler = ktxFiller(onDemandPicture, nullptr);
            tex = makeOnDemandTexture(renderer, loader, r.width, r.height, item.name, filler);
        } else {
            if (!r.surface) return;
            tex = makeTexture(renderer, r.surface, item.name);
            SDL_FreeSurface(r.surface);
            r.surface = nullptr;
        }
        if (!tex || !tex->source) return;  // traced by makeTexture
        textures[item.name] = Tex{tex, ++seq, onDemandPicture};
        if (item.kind != Kind::Atlas || !r.atlasOk) return;
        auto atlas = std::make_shared<TextureAtlas>();
        atlas->name = item.name;
        atlas->texture = tex;
        Atl entry{atlas, ++seq, onDemandPicture, item.pieces && !onDemandPicture.empty(),
                  {},    false};
        entry.remadeCheaply = entry.pieces && endsWith(lower(onDemandPicture), ".ktx");
        // Regions of the same pixels (frames resting on one drawing) share one piece.
        std::map<std::tuple<int, int, int, int>, TexturePtr> sameRect;
        for (const AtlasRegion& a : r.regions) {
            const SDL_Rect rect{a.x, a.y, a.w, a.h};
            const Rect frame{float(a.fx), float(a.fy), float(a.fw), float(a.fh)};
            if (entry.pieces) {
                TexturePtr& same = sameRect[{a.x, a.y, a.w, a.h}];
                atlas->regions[a.name] =
                    makePiece(onDemandPicture, a.name, rect, a.hasFrame, frame, same);
                if (!same) same = atlas->regions[a.name];
                entry.regionRects[a.name] = rect;
            } else {
                atlas->regions[a.name] = makeSubTexture(tex, a.name, rect, a.hasFrame, frame);
            }
        }
        atlases[item.name] = std::move(entry);
    }

    // A region of an atlas of pieces: an on-demand texture of its own, cut from the picture
    // when first drawn.
    // For a KTX picture, the filler that reads its pixels (`part` of them, when given)
    // straight from the file; none for another kind of picture.
    TextureSource::Filler ktxFiller(const std::string& picture, const SDL_Rect* part) const {
        if (!endsWith(lower(picture), ".ktx")) return {};
        const SDL_Rect cut = part ? *part : SDL_Rect{0, 0, 0, 0};
        return
            [path = full(picture), rel = picture, cut, counter = decodesWhenDrawn](SDL_Texture* t) {
                ++*counter;
                std::string error;
                if (fillFromKtx(path, t, error, cut.w > 0 ? &cut : nullptr)) return true;
                trace("assets: bad picture " + rel + ": " + error);
                return false;
            };
    }

    // `same`, when set, is a piece of the same part of the picture, whose pixels it shares.
    TexturePtr makePiece(const std::string& picture, const std::string& name, const SDL_Rect& rect,
                         bool hasFrame, const Rect& frame, const TexturePtr& same) {
        auto loader = [path = full(picture), rel = picture, rect, counter = decodesWhenDrawn]() {
            ++*counter;
            std::vector<std::string> errors;
            SDL_Surface* s = decodePartOfFile(path, rel, rect, errors);
            for (const auto& e : errors) trace(e);
            return s;
        };
        // A KTX file holds the pixels as they are: the piece's rows are read on their own.
        const TextureSource::Filler filler = ktxFiller(picture, &rect);
        auto piece = std::const_pointer_cast<Texture>(
            makeOnDemandTexture(renderer, loader, rect.w, rect.h, name, filler));
        if (same) piece->source = same->source;
        piece->hasFrame = hasFrame;
        piece->frame = frame;
        return piece;
    }

    // Gives back the pixels of the pieces read from KTX rows that no frame drew lately.
    void releaseStalePieces() {
        const std::uint64_t now = TextureSource::framesOfDraws();
        for (const auto& [name, a] : atlases) {
            if (!a.remadeCheaply) continue;
            for (const auto& [region, t] : a.atlas->regions) {
                const auto& src = t->source;
                if (src && src->resident() && now - src->lastDrawn() > kStaleFrames) src->release();
            }
        }
    }

    // The texture getTexture gives for `name` (null when none) and, for an on-demand one,
    // the picture file it is decoded from (and, for a piece, where it lies in it).
    TexturePtr find(const std::string& name, std::string* onDemandPicture = nullptr,
                    SDL_Rect* piece = nullptr) const {
        TexturePtr best;
        std::uint64_t bestSeq = 0;
        const std::string* picture = nullptr;
        if (auto it = textures.find(name); it != textures.end()) {
            best = it->second.tex;
            bestSeq = it->second.seq;
            picture = &it->second.onDemandPicture;
        }
        const Atl* from = nullptr;
        for (const auto& [atlasName, a] : atlases) {
            if (a.seq < bestSeq) continue;
            if (TexturePtr t = a.atlas->get(name)) {
                best = t;
                bestSeq = a.seq;
                picture = &a.onDemandPicture;
                from = &a;
            }
        }
        if (onDemandPicture) *onDemandPicture = picture ? *picture : std::string();
        if (piece) *piece = SDL_Rect{0, 0, 0, 0};
        if (piece && from && from->pieces) *piece = from->regionRects.at(name);
        return best;
    }

    // Loop thread: gives the pictures decoded ahead to their textures. In synchronous
    // mode the decodes happen here.
    void finishAheads(bool sync) {
        for (auto it = aheads.begin(); it != aheads.end();) {
            Item& item = *it->item;
            if (sync && !item.submitted) decodeNow(item);
            if (!hasResult(item)) {
                ++it;
                continue;
            }
            for (const auto& e : item.result->errors) trace(e);
            // Drawn meanwhile, or no longer loaded: the pixels are not needed.
            if (auto source = it->source.lock()) source->adopt(item.result->surface);
            it = aheads.erase(it);
        }
    }

    bool hasResult(const Item& item) {
        std::lock_guard<std::mutex> lock(mutex);
        return item.result != nullptr;
    }

    // Synchronous mode: decodes one item here and now (or waits for the worker's decode of
    // it), so that its pixels can be delivered before the next is decoded.
    void decodeNow(Item& item) {
        if (!item.submitted) {
            item.submitted = true;
            auto result = decode(item);
            std::lock_guard<std::mutex> lock(mutex);
            item.result = std::move(result);
        }
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [&] { return item.result != nullptr; });
    }

    // Builds the jobs of one load from queued paths: a description takes the picture of
    // its name queued with it, so that both arrive together.
    std::vector<ItemPtr> plan(const std::vector<std::string>& paths) const {
        std::vector<ItemPtr> items;
        std::set<std::string> takenPictures;
        std::map<std::string, std::string> pictureByStem;
        for (const auto& p : paths) {
            const std::string l = lower(p);
            for (const char* ext : {".png", ".ktx", ".jpg", ".jpeg"})
                if (endsWith(l, ext)) {
                    const std::string stem = p.substr(0, p.size() - std::strlen(ext));
                    if (!pictureByStem.count(stem)) pictureByStem[stem] = p;
                }
        }
        for (const auto& p : paths)
            if (endsWith(lower(p), ".xml")) {
                auto it = pictureByStem.find(p.substr(0, p.size() - 4));
                if (it != pictureByStem.end()) takenPictures.insert(it->second);
            }
        for (const auto& p : paths) {
            const std::string l = lower(p);
            auto item = std::make_shared<Item>();
            item->path = p;
            item->onDemand = onDemandPaths.count(p) > 0;
            item->name = std::filesystem::path(p).stem().string();
            if (endsWith(l, ".xml")) {
                item->kind = Kind::Atlas;
                auto it = pictureByStem.find(p.substr(0, p.size() - 4));
                if (it != pictureByStem.end()) {
                    item->picture = it->second;
                    item->onDemand = onDemandPaths.count(it->second) > 0;
                    item->pieces = piecePaths.count(it->second) > 0;
                }
            } else if (endsWith(l, ".mp3")) {
                item->kind = Kind::Sound;
            } else {
                if (takenPictures.count(p)) continue;  // arrives with its description
                item->kind = Kind::Picture;
            }
            items.push_back(std::move(item));
        }
        return items;
    }
};

AssetManager::AssetManager(Renderer& renderer, std::string base)
    : impl_(std::make_unique<Impl>(renderer, std::move(base))) {
    // Initialised here, on the loop, so that the worker never races the lazy set-up.
    const int want = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(want) & want) != want)
        trace(std::string("assets: picture decoders missing: ") + IMG_GetError());
}

AssetManager::~AssetManager() = default;

void AssetManager::enqueue(const std::string& relPath) {
    auto refuse = [&](const char* why) {
        trace("assets: refused path \"" + relPath + "\": " + why);
    };
    if (relPath.empty()) return refuse("empty");
    if (relPath.front() == '/') return refuse("absolute");
    if (relPath.find('\\') != std::string::npos) return refuse("backslash");
    if (relPath.find('\0') != std::string::npos) return refuse("NUL character");
    std::size_t start = 0;
    while (start <= relPath.size()) {
        std::size_t end = relPath.find('/', start);
        if (end == std::string::npos) end = relPath.size();
        if (relPath.compare(start, end - start, "..") == 0 && end - start == 2)
            return refuse("leaves the media folder");
        start = end + 1;
    }
    if (relPath.back() == '/') return refuse("a folder");
    const std::string l = lower(relPath);
    bool known = false;
    for (const char* ext : {".png", ".jpg", ".jpeg", ".ktx", ".xml", ".mp3"})
        known = known || endsWith(l, ext);
    if (!known) return refuse("unknown kind of file");
    impl_->queue.push_back(relPath);
}

void AssetManager::enqueueOnDemand(const std::string& relPath) {
    const std::size_t before = impl_->queue.size();
    enqueue(relPath);
    if (impl_->queue.size() > before) impl_->onDemandPaths.insert(relPath);
}

void AssetManager::enqueuePiecesOnDemand(const std::string& relPath) {
    const std::size_t before = impl_->queue.size();
    enqueueOnDemand(relPath);
    if (impl_->queue.size() > before) impl_->piecePaths.insert(relPath);
}

std::size_t AssetManager::queueLength() const {
    return impl_->queue.size();
}

void AssetManager::loadQueue(std::function<void(double)> onProgress) {
    Impl& m = *impl_;
    auto load = std::make_shared<Load>();
    load->onProgress = std::move(onProgress);
    load->items = m.plan(m.queue);
    m.queue.clear();
    m.onDemandPaths.clear();
    m.piecePaths.clear();
    if (load->items.empty() && m.loads.empty()) {
        if (load->onProgress) load->onProgress(1.0);
        return;
    }
    if (!sync_)
        for (auto& item : load->items) m.submit(item);
    m.loads.push_back(std::move(load));
}

bool AssetManager::isLoading() const {
    return !impl_->loads.empty();
}

void AssetManager::update() {
    Impl& m = *impl_;
    if (m.updating) return;  // a progress handler called update()
    m.updating = true;
    bool didWhole = false;
    while (!m.loads.empty()) {
        LoadPtr load = m.loads.front();
        if (!load->items.empty()) {
            if (sync_) {
                if (didWhole) break;  // one load per update
                didWhole = true;
            }
            // Synchronous mode decodes each item just before it is delivered, so that no more
            // than one decoded picture waits for its texture at a time.
            const std::size_t before = load->delivered;
            while (load->delivered < load->items.size()) {
                Item& item = *load->items[load->delivered];
                if (sync_)
                    m.decodeNow(item);
                else if (!m.hasResult(item))
                    break;
                m.deliver(item);
                ++load->delivered;
            }
            if (load->delivered < load->items.size()) {
                if (load->delivered > before && load->onProgress)
                    load->onProgress(double(load->delivered) / double(load->items.size()));
                break;  // the rest is still decoding
            }
        }
        m.loads.pop_front();
        if (load->onProgress) load->onProgress(1.0);
    }
    m.finishAheads(sync_);
    if (++m.updates % kStaleFrames == 0) m.releaseStalePieces();
    m.updating = false;
    if (m.idleCountdown > 0 && --m.idleCountdown == 0) releaseIdle();
}

void AssetManager::decodeAhead(const std::string& name) {
    Impl& m = *impl_;
    std::string picture;
    SDL_Rect piece{0, 0, 0, 0};
    const TexturePtr tex = m.find(name, &picture, &piece);
    if (!tex || !tex->source || picture.empty() || !tex->source->onDemand() ||
        tex->source->resident())
        return;
    for (const auto& a : m.aheads)
        if (a.source.lock() == tex->source) return;
    auto item = std::make_shared<Item>();
    item->kind = Kind::Picture;
    item->path = picture;
    item->name = tex->name;
    item->cut = piece;
    m.aheads.push_back({item, tex->source});
    if (!sync_) m.submit(item);
}

bool AssetManager::decodingAhead() const {
    return !impl_->aheads.empty();
}

std::size_t AssetManager::decodesWhenDrawn() const {
    return impl_->decodesWhenDrawn->load();
}

void AssetManager::setStreamedSounds(bool streamed, bool fromFiles) {
    impl_->streamSounds = streamed;
    impl_->soundsFromFiles = streamed && fromFiles;
}

void AssetManager::releaseIdleSoon() {
    impl_->idleCountdown = 2;
}

TexturePtr AssetManager::getTexture(const std::string& name) {
    Impl& m = *impl_;
    if (TexturePtr best = m.find(name)) return best;
    auto& ph = m.placeholders[name];
    if (!ph) {
        trace("assets: no texture \"" + name + "\"; showing a placeholder");
        ph = makePlaceholder(m.renderer, name);
    }
    return ph;
}

bool AssetManager::hasTexture(const std::string& name) const {
    if (impl_->textures.count(name)) return true;
    for (const auto& [atlasName, a] : impl_->atlases)
        if (a.atlas->regions.count(name)) return true;
    return false;
}

std::vector<TexturePtr> AssetManager::getTextures(const std::string& prefix) const {
    // Name -> (load order, texture): the most recently loaded of equal names wins.
    std::map<std::string, std::pair<std::uint64_t, TexturePtr>> found;
    auto offer = [&](const std::string& name, std::uint64_t seq, const TexturePtr& t) {
        auto [it, fresh] = found.try_emplace(name, seq, t);
        if (!fresh && seq > it->second.first) it->second = {seq, t};
    };
    auto starts = [&](const std::string& s) { return s.compare(0, prefix.size(), prefix) == 0; };
    for (auto it = impl_->textures.lower_bound(prefix);
         it != impl_->textures.end() && starts(it->first); ++it)
        offer(it->first, it->second.seq, it->second.tex);
    for (const auto& [atlasName, a] : impl_->atlases)
        for (auto it = a.atlas->regions.lower_bound(prefix);
             it != a.atlas->regions.end() && starts(it->first); ++it)
            offer(it->first, a.seq, it->second);
    std::vector<TexturePtr> out;
    out.reserve(found.size());
    for (auto& [name, entry] : found) out.push_back(entry.second);
    return out;
}

AtlasPtr AssetManager::getTextureAtlas(const std::string& name) const {
    auto it = impl_->atlases.find(name);
    return it == impl_->atlases.end() ? nullptr : it->second.atlas;
}

SoundPtr AssetManager::getSound(const std::string& name) const {
    auto it = impl_->sounds.find(name);
    return it == impl_->sounds.end() ? nullptr : it->second;
}

std::vector<std::string> AssetManager::textureNames() const {
    std::set<std::string> names;
    for (const auto& [name, t] : impl_->textures) names.insert(name);
    for (const auto& [atlasName, a] : impl_->atlases)
        for (const auto& [name, t] : a.atlas->regions) names.insert(name);
    return {names.begin(), names.end()};
}

std::vector<std::string> AssetManager::atlasNames() const {
    std::vector<std::string> names;
    for (const auto& [name, a] : impl_->atlases) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> AssetManager::pictureNames() const {
    std::vector<std::string> names;
    for (const auto& [name, t] : impl_->textures) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> AssetManager::soundNames() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : impl_->sounds) out.push_back(name);
    return out;
}

void AssetManager::removeTexture(const std::string& name) {
    impl_->textures.erase(name);
}

void AssetManager::removeTextureAtlas(const std::string& name) {
    impl_->atlases.erase(name);
}

void AssetManager::removeSound(const std::string& name) {
    impl_->sounds.erase(name);
}

// The sources that something outside the manager holds: a picture, a clip, a caller.
std::set<const TextureSource*> AssetManager::Impl::heldSources() const {
    // How often the manager itself holds each texture and each source.
    std::map<const Texture*, long> own;
    std::map<const TextureSource*, long> sourceOwn;
    auto count = [&](const TexturePtr& t) {
        if (!t) return;
        if (own[t.get()]++ == 0 && t->source) ++sourceOwn[t->source.get()];
    };
    for (const auto& [name, t] : textures) count(t.tex);
    for (const auto& [name, a] : atlases) {
        count(a.atlas->texture);
        for (const auto& [region, t] : a.atlas->regions) count(t);
    }
    // A source is held from outside when any of its textures is, or when a texture the
    // manager does not know (a sub-texture made by a caller) uses it.
    std::set<const TextureSource*> held;
    for (const auto& [tex, n] : own)
        if (tex->source && tex->source.use_count() > sourceOwn[tex->source.get()]) {
            held.insert(tex->source.get());
        }
    auto heldOutside = [&](const TexturePtr& t) { return t && t.use_count() > own[t.get()]; };
    for (const auto& [name, t] : textures)
        if (heldOutside(t.tex)) held.insert(t.tex->source.get());
    for (const auto& [name, a] : atlases) {
        const TextureSource* src = a.atlas->texture ? a.atlas->texture->source.get() : nullptr;
        if (a.atlas.use_count() > 1 || heldOutside(a.atlas->texture)) held.insert(src);
        for (const auto& [region, t] : a.atlas->regions)
            if (heldOutside(t)) held.insert(t->source.get());
    }
    return held;
}

void AssetManager::releaseIdle() {
    Impl& m = *impl_;
    const std::set<const TextureSource*> held = m.heldSources();
    auto releaseIfIdle = [&](const TexturePtr& t) {
        const auto& src = t ? t->source : nullptr;
        if (src && src->onDemand() && src->resident() && !held.count(src.get())) src->release();
    };
    for (const auto& [name, t] : m.textures) releaseIfIdle(t.tex);
    for (const auto& [name, a] : m.atlases)
        if (a.pieces)
            for (const auto& [region, t] : a.atlas->regions) releaseIfIdle(t);
    // What a left scene took goes back to the system, not only to the allocator's free lists.
    malloc_trim(0);
}

void AssetManager::releaseIdle(const std::string& name) {
    Impl& m = *impl_;
    TextureSource* src = nullptr;
    {
        // No copy of the texture is held here while the holders are counted.
        const TexturePtr t = m.find(name);
        if (!t || !t->source || !t->source->onDemand() || !t->source->resident()) return;
        src = t->source.get();  // the manager's own copy keeps it alive
    }
    if (!m.heldSources().count(src)) src->release();
}

std::size_t AssetManager::textureBytes() const {
    std::set<const TextureSource*> seen;
    std::size_t bytes = 0;
    auto add = [&](const TexturePtr& t) {
        if (t && t->source && t->source->resident() && seen.insert(t->source.get()).second)
            bytes += std::size_t(t->source->width()) * std::size_t(t->source->height()) * 4;
    };
    for (const auto& [name, t] : impl_->textures) add(t.tex);
    for (const auto& [name, a] : impl_->atlases)
        if (a.pieces)
            for (const auto& [region, t] : a.atlas->regions) add(t);
    for (const auto& [name, t] : impl_->placeholders) add(t);
    return bytes;
}

std::size_t AssetManager::soundBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, s] : impl_->sounds) bytes += s ? s->bytes() : 0;
    return bytes;
}

void AssetManager::purge() {
    impl_->queue.clear();
    impl_->onDemandPaths.clear();
    impl_->piecePaths.clear();
    impl_->textures.clear();
    impl_->atlases.clear();
    impl_->sounds.clear();
    impl_->placeholders.clear();
    impl_->aheads.clear();
}

}  // namespace eng
