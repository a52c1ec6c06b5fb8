// MP3 decoding with libmpg123 into the mixer's format: signed 16-bit stereo at 44100 Hz.
#include <mpg123.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>

#include "audio.h"
#include "files.h"
#include "trace.h"

namespace eng {

namespace {

// Atomic so that counted() and the deleters it installs can run on different threads without a
// lock.
std::atomic<std::size_t> g_soundBytes{0};

// Hands out a finished sound whose bytes count towards soundBytesInUse() while it lives.
SoundPtr counted(SoundData&& data) {
    auto* raw = new SoundData(std::move(data));
    // The size is taken once and captured by value, so the deleter subtracts exactly what was
    // added here and the total returns to zero once every counted sound is gone.
    const std::size_t bytes = raw->bytes();
    g_soundBytes += bytes;
    return SoundPtr(raw, [bytes](const SoundData* d) {
        g_soundBytes -= bytes;
        delete d;
    });
}

// Stereo 16-bit output at any of the MP3 rates.
void setOutputFormats(mpg123_handle* mh) {
    // Forced stereo turns mono files into two equal channels, which lets the code below treat each
    // pair of samples as one frame.
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    // The decoder's default list of formats is emptied first; otherwise it could choose an
    // encoding other than signed 16-bit. Each rate is then allowed again, so a file is decoded at
    // its own rate and not refused.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(mh, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
}

// Threads that decode at the same time all wait for the one mpg123_init() call. Its result is
// kept, so a failed start is not tried again.
bool initDecoder() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = mpg123_init() == MPG123_OK; });
    return ok;
}

// Linear interpolation from `rate` to 44100 Hz; good enough for effects and music that
// were not made at the mixer's rate.
void appendResampled(const std::vector<std::int16_t>& in, long rate,
                     std::vector<std::int16_t>& out) {
    const std::size_t inFrames = in.size() / 2;
    // Also protects `inFrames - 1` below, which would wrap round for an empty input.
    if (inFrames == 0) return;
    if (rate == SoundData::kRate) {
        out.insert(out.end(), in.begin(), in.end());
        return;
    }
    // Input frames per output frame. At 22050 Hz the step is 0.5, so 100 input frames become 200,
    // and output frame 3 reads position 1.5, halfway between input frames 1 and 2.
    const double step = double(rate) / SoundData::kRate;
    const auto outFrames = std::size_t(std::llround(double(inFrames) / step));
    out.reserve(out.size() + outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double src = double(i) * step;
        const auto a = std::min(std::size_t(src), inFrames - 1);
        // The last positions can lie past the last input frame: in the example above, output frame
        // 199 reads 99.5, where `b` would be 100. It is held at 99, so the final frame is
        // repeated.
        const std::size_t b = std::min(a + 1, inFrames - 1);
        const double t = src - double(a);
        for (int c = 0; c < 2; ++c) {
            const double s = in[a * 2 + c] * (1 - t) + in[b * 2 + c] * t;
            out.push_back(std::int16_t(std::lrint(s)));
        }
    }
}

}  // namespace

namespace detail {

// Decodes without tracing, so that the asset worker can hand its messages to the loop.
// `error` is set on failure, and also when a damaged file still gave its first part.
SoundPtr decodeMp3Bytes(const std::vector<unsigned char>& bytes, const std::string& name,
                        std::string& error) {
    error.clear();
    if (bytes.empty()) {
        error = "empty file";
        return nullptr;
    }
    if (!initDecoder()) {
        error = "the MP3 decoder does not start";
        return nullptr;
    }
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        error = mpg123_plain_strerror(err);
        return nullptr;
    }
    // Declared right after the handle is known to exist, so every return below closes and deletes
    // it.
    struct Closer {
        mpg123_handle* h;
        ~Closer() {
            mpg123_close(h);
            mpg123_delete(h);
        }
    } closer{mh};

    // Anything other than 44100 Hz is resampled here.
    setOutputFormats(mh);

    // The whole file is fed in one go, which is why a later request for more input can only mean
    // the end.
    if (mpg123_open_feed(mh) != MPG123_OK ||
        mpg123_feed(mh, bytes.data(), bytes.size()) != MPG123_OK) {
        error = mpg123_strerror(mh);
        return nullptr;
    }

    auto data = std::make_unique<SoundData>();
    data->name = name;
    // Samples are collected over many reads before resampling, so interpolation runs across the
    // edges of `buf` without a seam.
    std::vector<std::int16_t> segment;  // decoded at `rate`, not yet resampled
    long rate = SoundData::kRate;
    std::vector<unsigned char> buf(64 * 1024);
    for (;;) {
        std::size_t done = 0;
        const int r = mpg123_read(mh, buf.data(), buf.size(), &done);
        // Samples are taken before the status is looked at, because a read can deliver data
        // together with a status other than MPG123_OK.
        if (done > 0) {
            const std::size_t n = done / sizeof(std::int16_t);
            const std::size_t old = segment.size();
            segment.resize(old + n);
            std::memcpy(segment.data() + old, buf.data(), n * sizeof(std::int16_t));
        }
        // This status also comes before the first samples. For a 22050 Hz file `rate` is still
        // 44100 then, so an empty segment is flushed, which adds nothing, and `rate` becomes
        // 22050.
        if (r == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int channels = 0, enc = 0;
            mpg123_getformat(mh, &newRate, &channels, &enc);
            if (channels != 2 || enc != MPG123_ENC_SIGNED_16) {
                error = "unexpected decoder output format";
                return nullptr;
            }
            // What was collected so far belongs to the old rate and has to be converted at that
            // rate before new samples join the segment.
            if (newRate != rate) {
                appendResampled(segment, rate, data->samples);
                segment.clear();
                rate = newRate;
            }
            continue;
        }
        if (r == MPG123_OK) continue;
        if (r == MPG123_NEED_MORE || r == MPG123_DONE) break;  // everything was fed
        // The message stays in `error` even when a sound is returned, so callers must test the
        // pointer, not the text, to learn whether there is a sound.
        error = mpg123_strerror(mh);
        if (segment.empty() && data->samples.empty()) return nullptr;
        break;  // keep what decoded before the damage
    }
    // The last segment has no format change after it to flush it; for a file with one rate this
    // call converts everything.
    appendResampled(segment, rate, data->samples);
    if (data->samples.size() < 2) {
        if (error.empty()) error = "no audio in the file";
        return nullptr;
    }
    // Rounds down to whole stereo frames: 7 samples become 6.
    data->samples.resize(data->samples.size() / 2 * 2);
    return counted(std::move(*data));
}

// ---- streaming ----------------------------------------------------------------------

namespace {

// Borrows the bytes. `pos` stays between 0 and the size, since both callbacks keep it there, so
// the subtraction in readMemory() cannot wrap.
struct MemoryReader {
    const std::vector<unsigned char>* bytes = nullptr;
    std::size_t pos = 0;
};

// Gives fewer bytes than asked near the end and 0 at the end, which mpg123 takes as the end of the
// file.
mpg123_ssize_t readMemory(void* handle, void* out, std::size_t n) {
    auto* r = static_cast<MemoryReader*>(handle);
    n = std::min(n, r->bytes->size() - r->pos);
    std::memcpy(out, r->bytes->data() + r->pos, n);
    r->pos += n;
    return mpg123_ssize_t(n);
}

// Follows lseek: for 1000 bytes, SEEK_END with offset -128 moves to 872. The position just past
// the last byte is allowed; a target outside the data returns -1 and leaves `pos` as it was.
off_t seekMemory(void* handle, off_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(handle);
    const off_t size = off_t(r->bytes->size());
    off_t to = offset;
    if (whence == SEEK_CUR) to = off_t(r->pos) + offset;
    if (whence == SEEK_END) to = size + offset;
    if (to < 0 || to > size) return -1;
    r->pos = std::size_t(to);
    return to;
}

}  // namespace

// mpg123 keeps the address of `reader`, so an Impl must not move while its handle is open;
// Mp3Stream holds it by pointer for that reason.
struct Mp3Stream::Impl {
    mpg123_handle* mh = nullptr;
    MemoryReader reader;
    bool ended = false;  // the decoder has nothing more before the next seek
    ~Impl() {
        if (mh) {
            mpg123_close(mh);
            mpg123_delete(mh);
        }
    }
};

Mp3Stream::Mp3Stream() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Mp3Stream::~Mp3Stream() = default;

// A decoder opened by `openWith` (false with `error` set when it fails), with the whole
// frame index read, so that every seek lands on its exact frame.
std::unique_ptr<Mp3Stream> Mp3Stream::make(const std::function<bool(Impl&)>& openWith,
                                           std::string& error) {
    error.clear();
    if (!initDecoder()) {
        error = "the MP3 decoder does not start";
        return nullptr;
    }
    std::unique_ptr<Mp3Stream> s(new Mp3Stream());
    int err = MPG123_OK;
    s->impl_->mh = mpg123_new(nullptr, &err);
    mpg123_handle* mh = s->impl_->mh;
    if (!mh) {
        error = mpg123_plain_strerror(err);
        return nullptr;
    }
    setOutputFormats(mh);
    // The scan needs an opened stream and reads through all of it, so opening costs time in
    // proportion to the file. On failure the message is copied out before `s` goes and frees the
    // handle.
    if (!openWith(*s->impl_) || mpg123_scan(mh) != MPG123_OK) {
        error = mpg123_strerror(mh);
        return nullptr;
    }
    return s;
}

// The stream keeps a pointer to `bytes`, so the vector must outlive it and stay unchanged.
std::unique_ptr<Mp3Stream> Mp3Stream::open(const std::vector<unsigned char>& bytes,
                                           std::string& error) {
    return make(
        [&bytes](Impl& s) {
            s.reader.bytes = &bytes;
            // The callbacks have to be in place before the handle is opened. There is no cleanup
            // callback, as the bytes belong to the caller.
            return mpg123_replace_reader_handle(s.mh, &readMemory, &seekMemory, nullptr) ==
                       MPG123_OK &&
                   mpg123_open_handle(s.mh, &s.reader) == MPG123_OK;
        },
        error);
}

std::unique_ptr<Mp3Stream> Mp3Stream::openFile(const std::string& path, std::string& error) {
    return make([&path](Impl& s) { return mpg123_open(s.mh, path.c_str()) == MPG123_OK; }, error);
}

// Without a file the stream reads from the sound's own `mp3` bytes, so the sound must then outlive
// the stream.
std::unique_ptr<Mp3Stream> Mp3Stream::open(const SoundData& sound, std::string& error) {
    return sound.file.empty() ? open(sound.mp3, error) : openFile(sound.file, error);
}

// `frame` counts stereo sample pairs, not MP3 frames. Clearing `ended` lets a stream that has run
// out be read again, as a loop needs.
bool Mp3Stream::seek(std::size_t frame) {
    impl_->ended = false;
    return mpg123_seek(impl_->mh, off_t(frame), SEEK_SET) >= 0;
}

// Returns the frames really decoded, fewer than asked only once the stream has ended; after that
// it gives 0 and silence until a seek. `rate` may be null, and is written only when the decoder
// announces a format.
std::size_t Mp3Stream::read(std::int16_t* out, std::size_t frames, long* rate) {
    constexpr std::size_t kFrameBytes = sizeof(std::int16_t) * SoundData::kChannels;
    std::size_t got = 0;
    while (got < frames && !impl_->ended) {
        std::size_t done = 0;
        const int r = mpg123_read(impl_->mh, reinterpret_cast<unsigned char*>(out + got * 2),
                                  (frames - got) * kFrameBytes, &done);
        got += done / kFrameBytes;
        if (r == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int channels = 0, enc = 0;
            mpg123_getformat(impl_->mh, &newRate, &channels, &enc);
            if (rate) *rate = newRate;
            // There is no resampling while streaming, so another format ends the stream; the
            // caller sees a short read and the new rate.
            if (newRate != SoundData::kRate || channels != 2 || enc != MPG123_ENC_SIGNED_16)
                impl_->ended = true;  // not ours to play as it comes
            continue;
        }
        if (r != MPG123_OK) impl_->ended = true;  // the end, or damage
    }
    // The rest becomes silence, so the caller can use the full buffer: with 1024 frames asked and
    // 300 decoded, samples 600 to 2047 are zeroed.
    std::fill(out + got * 2, out + frames * 2, std::int16_t(0));
    return got;
}

namespace {

// The length of a stream as it plays, in frames; 0 unless it is 44100 Hz throughout.
std::size_t steadyFrames(std::unique_ptr<Mp3Stream> stream) {
    // A stream that failed to open counts as length 0, which sends the callers to the full
    // decoder.
    if (!stream) return 0;
    std::size_t frames = 0;
    long rate = SoundData::kRate;
    // Room for 8192 frames. A stream of 20000 is counted as 8192 + 8192 + 3616, and the short
    // third read ends the loop; the samples themselves are thrown away.
    std::vector<std::int16_t> buf(16 * 1024);
    for (;;) {
        const std::size_t n = stream->read(buf.data(), buf.size() / 2, &rate);
        frames += n;
        // Tested before the short read, because a change of rate also cuts the read short and
        // would otherwise pass for a normal end.
        if (rate != SoundData::kRate) return 0;
        if (n < buf.size() / 2) return frames;
    }
}

}  // namespace

SoundPtr streamMp3Bytes(std::vector<unsigned char> bytes, const std::string& name,
                        std::string& error) {
    error.clear();
    if (bytes.empty()) {
        error = "empty file";
        return nullptr;
    }
    // The temporary stream points into `bytes` and is destroyed before they are moved below. A
    // length of 0 falls back to full decoding, which clears `error` and reports its own result.
    const std::size_t frames = steadyFrames(Mp3Stream::open(bytes, error));
    if (frames == 0) return decodeMp3Bytes(bytes, name, error);
    SoundData data;
    data.name = name;
    data.streamFrames = frames;
    // Only the compressed bytes are kept, with no decoded samples; Mp3Stream::open() reads them at
    // playback.
    data.mp3 = std::move(bytes);
    return counted(std::move(data));
}

SoundPtr streamMp3File(const std::string& path, const std::string& name, std::string& error) {
    error.clear();
    const std::size_t frames = steadyFrames(Mp3Stream::openFile(path, error));
    if (frames == 0) {
        // Not streamed from the file: decoded whole from its bytes, as any other sound.
        std::vector<unsigned char> bytes;
        std::string why;
        if (!readFileBytes(path, bytes, &why)) {
            error = "cannot read (" + why + ")";
            return nullptr;
        }
        return decodeMp3Bytes(bytes, name, error);
    }
    SoundData data;
    data.name = name;
    data.streamFrames = frames;
    // Only the path is kept, so the file has to stay in place for as long as the sound may be
    // played.
    data.file = path;
    return counted(std::move(data));
}

}  // namespace detail

std::size_t soundBytesInUse() {
    return g_soundBytes.load();
}

SoundPtr decodeMp3Memory(const std::vector<unsigned char>& bytes, const std::string& name) {
    std::string error;
    SoundPtr s = detail::decodeMp3Bytes(bytes, name, error);
    // Tests the text and not the pointer, so a damaged file that still gave a sound is traced too.
    if (!error.empty()) trace("sound " + name + ": " + error);
    return s;
}

SoundPtr decodeMp3(const std::string& path) {
    // The name is the file name without folder or extension: "media/door.mp3" gives "door".
    const std::string name = std::filesystem::path(path).stem().string();
    std::vector<unsigned char> bytes;
    std::string why;
    if (!readFileBytes(path, bytes, &why)) {
        trace("sound " + path + ": cannot read (" + why + ")");
        return nullptr;
    }
    return decodeMp3Memory(bytes, name);
}

}  // namespace eng
