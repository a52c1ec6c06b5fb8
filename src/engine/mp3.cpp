// MP3 decoding with libmpg123 into the mixer's format: signed 16-bit stereo at 44100 Hz.
#include <mpg123.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "audio.h"
#include "files.h"
#include "trace.h"

namespace eng {

namespace {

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
    if (inFrames == 0) return;
    if (rate == SoundData::kRate) {
        out.insert(out.end(), in.begin(), in.end());
        return;
    }
    const double step = double(rate) / SoundData::kRate;
    const auto outFrames = std::size_t(std::llround(double(inFrames) / step));
    out.reserve(out.size() + outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double src = double(i) * step;
        const auto a = std::min(std::size_t(src), inFrames - 1);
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
    struct Closer {
        mpg123_handle* h;
        ~Closer() {
            mpg123_close(h);
            mpg123_delete(h);
        }
    } closer{mh};

    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    // Stereo 16-bit at any of the MP3 rates; anything other than 44100 is resampled here.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(mh, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);

    if (mpg123_open_feed(mh) != MPG123_OK ||
        mpg123_feed(mh, bytes.data(), bytes.size()) != MPG123_OK) {
        error = mpg123_strerror(mh);
        return nullptr;
    }

    auto data = std::make_shared<SoundData>();
    data->name = name;
    std::vector<std::int16_t> segment;  // decoded at `rate`, not yet resampled
    long rate = SoundData::kRate;
    std::vector<unsigned char> buf(64 * 1024);
    for (;;) {
        std::size_t done = 0;
        const int r = mpg123_read(mh, buf.data(), buf.size(), &done);
        if (done > 0) {
            const std::size_t n = done / sizeof(std::int16_t);
            const std::size_t old = segment.size();
            segment.resize(old + n);
            std::memcpy(segment.data() + old, buf.data(), n * sizeof(std::int16_t));
        }
        if (r == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int channels = 0, enc = 0;
            mpg123_getformat(mh, &newRate, &channels, &enc);
            if (channels != 2 || enc != MPG123_ENC_SIGNED_16) {
                error = "unexpected decoder output format";
                return nullptr;
            }
            if (newRate != rate) {
                appendResampled(segment, rate, data->samples);
                segment.clear();
                rate = newRate;
            }
            continue;
        }
        if (r == MPG123_OK) continue;
        if (r == MPG123_NEED_MORE || r == MPG123_DONE) break;  // everything was fed
        error = mpg123_strerror(mh);
        if (segment.empty() && data->samples.empty()) return nullptr;
        break;  // keep what decoded before the damage
    }
    appendResampled(segment, rate, data->samples);
    if (data->samples.size() < 2) {
        if (error.empty()) error = "no audio in the file";
        return nullptr;
    }
    data->samples.resize(data->samples.size() / 2 * 2);
    return data;
}

}  // namespace detail

SoundPtr decodeMp3Memory(const std::vector<unsigned char>& bytes, const std::string& name) {
    std::string error;
    SoundPtr s = detail::decodeMp3Bytes(bytes, name, error);
    if (!error.empty()) trace("sound " + name + ": " + error);
    return s;
}

SoundPtr decodeMp3(const std::string& path) {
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
