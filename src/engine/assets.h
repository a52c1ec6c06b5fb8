#pragma once
// The asset manager: queues files below the media base folder, loads the queue with a
// progress callback that reaches exactly 1, and hands out textures, atlases, frame
// sequences and sounds by file name without extension. Files decode off the frame loop
// (worker thread) or, in synchronous mode (headless tests), within update(); textures and
// progress are always delivered on the loop by update().
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio.h"
#include "texture.h"

namespace eng {

class Renderer;

class TextureAtlas {
  public:
    std::string name;
    TexturePtr texture;                               // the whole atlas picture
    std::map<std::string, TexturePtr> regions;        // by region name
    TexturePtr get(const std::string& region) const;  // null when absent
    // Regions whose names begin with prefix, in name order.
    std::vector<TexturePtr> getPrefixed(const std::string& prefix) const;
};
using AtlasPtr = std::shared_ptr<const TextureAtlas>;

// Parses an atlas description (<TextureAtlas imagePath=".."><SubTexture name x y width
// height [frameX frameY frameWidth frameHeight]/>...). Every region is checked against the
// picture's size; an error names the file and the region.
struct AtlasRegion {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    bool hasFrame = false;
    int fx = 0, fy = 0, fw = 0, fh = 0;
};
bool parseAtlasXml(const std::string& xml, int picW, int picH, std::vector<AtlasRegion>& out,
                   std::string& error);

// Reads a KTX 1.1 file of uncompressed RGBA8 (GL_RGBA / GL_UNSIGNED_BYTE, one mip level,
// one face) into a surface; null with `error` set otherwise.
SDL_Surface* readKtx(const std::vector<unsigned char>& bytes, std::string& error);
// Checks only the header of such a file of `fileSize` bytes, given its first bytes (the
// header and its key/value data): the picture's size and where its pixels begin.
bool readKtxHeader(const std::vector<unsigned char>& bytes, std::uint64_t fileSize, int& w, int& h,
                   std::size_t& pixelsAt, std::string& error);
// Fills a texture of SDL_PIXELFORMAT_RGBA32 with the pixels of such a file, read a few rows
// at a time (no whole copy of the picture is made); false with `error` set when the file is
// not such a picture of the texture's size.
// `part`, when given, is the part of the picture the texture takes (its rows are read on
// their own).
bool fillFromKtx(const std::string& path, SDL_Texture* tex, std::string& error,
                 const SDL_Rect* part = nullptr);

class AssetManager {
  public:
    // base: the folder holding "media/"; paths are given relative to it.
    AssetManager(Renderer& renderer, std::string base);
    ~AssetManager();

    // Queues a file by relative path ("media/graphics/HUD/Menu/x.png"). ".png", ".jpg",
    // ".ktx" are pictures, ".xml" an atlas description for the picture of the same name,
    // ".mp3" a sound. Paths that leave the base folder are refused (traced).
    void enqueue(const std::string& relPath);
    // As enqueue for a picture (or the picture of an atlas): the file is read and checked
    // with the load, but its texture is made only when first drawn, and releaseIdle() gives
    // the pixels back once nothing outside the manager holds them.
    void enqueueOnDemand(const std::string& relPath);
    // As enqueueOnDemand for the picture of an atlas whose regions are shown one at a time
    // (a sheet of close-ups, the frames of a clip): each region is a texture of its own, cut
    // from the decoded picture when first drawn, so that a region shown holds its own pixels
    // only. A region of a KTX picture is read straight from its rows of the file, which is
    // cheap enough that update() gives its pixels back once it has not been drawn for
    // kStaleFrames frames, even while a clip holds it.
    void enqueuePiecesOnDemand(const std::string& relPath);
    static constexpr std::uint64_t kStaleFrames = 30;
    std::size_t queueLength() const;

    // Loads everything queued so far. Progress runs from 0 to exactly 1 and is delivered
    // on the loop; an empty queue reports 1 at once (inside this call) unless a load is
    // still in flight, in which case it reports after that load.
    void loadQueue(std::function<void(double)> onProgress);
    bool isLoading() const;
    void update();  // call every frame: finishes decodes, makes textures, reports progress

    void setSynchronous(bool sync) { sync_ = sync; }
    // Sounds loaded from now on are streamed while they play instead of decoded whole: from
    // their files' bytes (effects, played at once and often), or, `fromFiles`, read from the
    // files themselves as they play, so that nothing of a long piece of music is held.
    void setStreamedSounds(bool streamed, bool fromFiles = false);

    // Null when absent; getTexture gives a placeholder instead (traced once per name).
    TexturePtr getTexture(const std::string& name);
    bool hasTexture(const std::string& name) const;
    // Every loaded texture (atlas regions included) whose name begins with prefix, in
    // name order, across all atlases.
    std::vector<TexturePtr> getTextures(const std::string& prefix) const;
    AtlasPtr getTextureAtlas(const std::string& name) const;
    SoundPtr getSound(const std::string& name) const;
    std::vector<std::string> textureNames() const;
    std::vector<std::string> soundNames() const;
    // The loaded atlases and pictures by their own names (a texture of an atlas is not
    // among the pictures): what a scene's exit must give back.
    std::vector<std::string> atlasNames() const;
    std::vector<std::string> pictureNames() const;

    void removeTexture(const std::string& name);
    void removeTextureAtlas(const std::string& name);
    void removeSound(const std::string& name);
    void purge();

    // Gives back the pixels of on-demand textures that no picture, clip or caller holds;
    // they are made again when next drawn.
    void releaseIdle();
    // The same for one texture (by name), at once: for a caller that lets go of a picture it
    // kept ready while the scene goes on.
    void releaseIdle(const std::string& name);
    // The same, done by update() two frames from now: for a scene that is being left, so
    // that what it still holds on its way out is gone by then.
    void releaseIdleSoon();
    // Makes the pixels of an on-demand texture (a picture or an atlas region, by name)
    // ready before its first draw: the worker decodes the picture (update() does, in
    // synchronous mode) and update() makes the texture, which releaseIdle() gives back
    // like any other unless something holds it. Nothing when the texture is unknown, not on
    // demand, resident or already on its way. A draw before then decodes as before.
    void decodeAhead(const std::string& name);
    bool decodingAhead() const;
    // How often a draw found an on-demand texture not ready and decoded its picture itself.
    std::size_t decodesWhenDrawn() const;
    // Bytes of the resident textures it holds (four per pixel) and of its decoded sounds.
    std::size_t textureBytes() const;
    std::size_t soundBytes() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool sync_ = false;
};

}  // namespace eng
