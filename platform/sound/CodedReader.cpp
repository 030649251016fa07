// Ogg Vorbis recordings, decoded while they play (libvorbisfile over the bytes in memory).
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundData.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tq::detail {
namespace {

// Read position in a string owned elsewhere, which must outlive it. at stays within 0 to
// bytes->size(), so the subtraction in readBytes cannot wrap.
struct Cursor {
    const std::string* bytes;
    std::size_t at = 0;
};

// Behaves like fread for libvorbisfile: a request beyond the end is cut to the bytes left, and 0
// tells the library that the data has ended.
std::size_t readBytes(void* into, std::size_t size, std::size_t count, void* source) {
    auto& c = *static_cast<Cursor*>(source);
    const std::size_t n = std::min(size * count, c.bytes->size() - c.at);
    std::memcpy(into, c.bytes->data() + c.at, n);
    c.at += n;
    return size ? n / size : 0;
}

// Accepts an offset equal to the size, because libvorbisfile seeks to the end to learn the length.
// A target outside the data returns -1 and leaves the cursor where it was.
int seekBytes(void* source, ogg_int64_t offset, int whence) {
    auto& c = *static_cast<Cursor*>(source);
    const auto size = static_cast<ogg_int64_t>(c.bytes->size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(c.at) : size;
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > size) return -1;
    c.at = static_cast<std::size_t>(to);
    return 0;
}

long tellBytes(void* source) { return static_cast<long>(static_cast<Cursor*>(source)->at); }

// The null entry is the close callback: the bytes belong to SoundData, so ov_clear has nothing to
// close.
constexpr ov_callbacks kCallbacks{readBytes, seekBytes, nullptr, tellBytes};

// How source frames become mixer frames. Narration comes at half the mixer's rate: every second
// frame is a source frame, the ones between come from a windowed sinc over kTaps frames each
// side (the interpolation the narration was first laid out with, so nothing lands above the
// source's band). The build's own sounds come at the mixer's rate. Anything else is interpolated
// linearly.
constexpr int kTaps = 16;

// Weights for a point midway between two source frames. t runs from -15.5 to 15.5 in whole steps,
// so it is never 0 and the division is defined; k = 15 and k = 16 are the nearest neighbours, at
// -0.5 and 0.5.
const std::array<float, 2 * kTaps> kHalfBandTaps = [] {
    std::array<float, 2 * kTaps> h{};
    for (int k = 0; k < 2 * kTaps; ++k) {
        const double t = k - kTaps + 0.5;
        const double window = 0.5 + 0.5 * std::cos(M_PI * t / (kTaps + 0.5));
        h[static_cast<std::size_t>(k)] = static_cast<float>(std::sin(M_PI * t) / (M_PI * t) * window);
    }
    return h;
}();

enum class Kind { Same, Half, Linear };

Kind kindOf(int rate) {
    if (rate == Mixer::kRate) return Kind::Same;
    if (2 * rate == Mixer::kRate) return Kind::Half;
    return Kind::Linear;
}

// Streams one recording forward from a start frame. read decodes just far enough for each mixer
// frame, builds it from the buffered source frames and later drops those no longer needed. If
// opening, seeking or decoding fails, frames that were never decoded come out as silence.
class VorbisReader final : public CodedReader {
public:
    VorbisReader(std::shared_ptr<const SoundData> data, std::size_t startFrame)
        : data_(std::move(data)), cursor_{&data_->coded}, kind_(kindOf(data_->rate)), next_(startFrame) {
        // libvorbisfile keeps the address of cursor_, so the reader must not be copied or moved.
        open_ = ov_open_callbacks(&cursor_, &file_, nullptr, 0, kCallbacks) == 0;
        // Starts early enough to fill the sinc's left side: at half rate, startFrame 100 begins at
        // source frame 35, since frame 101 needs 35 to 66. Near the beginning the result would be
        // negative and is clamped to 0.
        const std::int64_t first = std::clamp<std::int64_t>(earliest(next_), 0, data_->sourceFrames);
        if (open_ && first > 0 && ov_pcm_seek(&file_, first) != 0) failed_ = true;
        base_ = decoded_ = first;
    }
    ~VorbisReader() override {
        if (open_) ov_clear(&file_);
    }
    VorbisReader(const VorbisReader&) = delete;
    VorbisReader& operator=(const VorbisReader&) = delete;

    // Writes interleaved left and right samples, so out needs room for 2 * frames floats. Past the
    // recording's end it writes zeros and next_ still advances.
    void read(float* out, std::size_t frames) override {
        for (std::size_t i = 0; i < frames; ++i, ++next_) {
            if (next_ >= data_->frames) {
                out[2 * i] = out[2 * i + 1] = 0;
                continue;
            }
            decodeTo(highest(next_));
            frame(next_, out + 2 * i);
        }
        // What no later frame needs goes.
        const std::int64_t keep = std::max(base_, std::min(decoded_, earliest(next_)));
        // Erasing moves the remaining samples down, so it waits until at least 4096 frames can go
        // at once. keep never exceeds decoded_, which keeps the erase inside the buffer.
        if (keep - base_ >= 4096) {
            // With a mono source the second side stays empty and must be skipped.
            for (auto& side : sides_)
                if (!side.empty()) side.erase(side.begin(), side.begin() + (keep - base_));
            base_ = keep;
        }
    }

private:
    // The source frames mixer frame n is made from: lowest(n) to highest(n).
    std::int64_t lowest(std::size_t n) const {
        const auto f = static_cast<std::int64_t>(n);
        switch (kind_) {
            case Kind::Same: return f;
            // Even frames need one source frame, odd ones 32: frame 101 uses 50 - 15 = 35 up to 50
            // + 16 = 66. This makes lowest fall from 50 at frame 100 to 35 at frame 101, which is
            // why earliest looks at two neighbouring frames.
            case Kind::Half: return f % 2 == 0 ? f / 2 : f / 2 - kTaps + 1;
            case Kind::Linear: return static_cast<std::int64_t>(static_cast<double>(f) * data_->rate / Mixer::kRate);
        }
        return f;
    }
    // The first source frame that mixer frame n or any later one needs.
    std::int64_t earliest(std::size_t n) const { return std::min(lowest(n), lowest(n + 1)); }
    std::int64_t highest(std::size_t n) const {
        const auto f = static_cast<std::int64_t>(n);
        switch (kind_) {
            case Kind::Same: return f;
            case Kind::Half: return f % 2 == 0 ? f / 2 : f / 2 + kTaps;
            case Kind::Linear: return lowest(n) + 1;
        }
        return f;
    }

    // Returning 0 outside the buffer lets the interpolation reach over either end of the recording
    // without checks of its own.
    float at(int side, std::int64_t f) const {
        if (f < base_ || f >= decoded_) return 0;  // before the start, past the end, or lost
        return sides_[static_cast<std::size_t>(side)][static_cast<std::size_t>(f - base_)];
    }

    void frame(std::size_t n, float* out) const {
        const int sides = data_->channels >= 2 ? 2 : 1;
        for (int side = 0; side < sides; ++side) {
            float v;
            const auto f = static_cast<std::int64_t>(n);
            if (kind_ == Kind::Same) {
                v = at(side, f);
            } else if (kind_ == Kind::Half) {
                if (f % 2 == 0) {
                    v = at(side, f / 2);
                } else {
                    const std::int64_t from = f / 2 - kTaps + 1;
                    float acc = 0;
                    for (int k = 0; k < 2 * kTaps; ++k)
                        acc += kHalfBandTaps[static_cast<std::size_t>(k)] * at(side, from + k);
                    v = acc;
                }
            } else {
                // With a source at a quarter of the mixer's rate, frame 29 gives x = 7.25, so k =
                // 7 and t = 0.25: a quarter of the way from source frame 7 to 8.
                const double x = static_cast<double>(f) * data_->rate / Mixer::kRate;
                const auto k = static_cast<std::int64_t>(x);
                const auto t = static_cast<float>(x - static_cast<double>(k));
                v = at(side, k) + (at(side, k + 1) - at(side, k)) * t;
            }
            out[side] = v;
        }
        // Mono goes to both output channels.
        if (sides == 1) out[1] = out[0];
    }

    // Decodes until source frame `last` is held, the stream ends, or its data is damaged.
    void decodeTo(std::int64_t last) {
        // The sinc and the linear case ask for frames past the end; without this limit they would
        // run into the end of the stream and set failed_.
        last = std::min(last, data_->sourceFrames - 1);
        while (open_ && !failed_ && decoded_ <= last) {
            float** pcm = nullptr;
            int link = 0;
            const long got = ov_read_float(&file_, &pcm, 1024, &link);
            if (got == OV_HOLE) continue;
            // 0 is the end of the stream and the remaining negative codes are errors. failed_ is
            // never reset, so no later call tries the decoder again.
            if (got <= 0) {
                failed_ = true;
                break;
            }
            const int sides = data_->channels >= 2 ? 2 : 1;
            for (int side = 0; side < sides; ++side)
                sides_[static_cast<std::size_t>(side)].insert(sides_[static_cast<std::size_t>(side)].end(), pcm[side], pcm[side] + got);
            decoded_ += got;
        }
    }

    // Declared before cursor_, which is initialised from it; the shared ownership keeps the coded
    // bytes alive while the decoder reads them.
    std::shared_ptr<const SoundData> data_;
    Cursor cursor_;
    OggVorbis_File file_{};
    bool open_ = false;
    bool failed_ = false;
    Kind kind_;
    std::size_t next_;              // the next mixer frame to give
    std::int64_t base_ = 0;         // source frame of sides_[*][0]
    std::int64_t decoded_ = 0;      // source frame after the last one decoded
    // Each side in use holds decoded_ - base_ samples, so appending or erasing must go together
    // with the matching change of decoded_ or base_.
    std::array<std::vector<float>, 2> sides_;
};

}  // namespace

// Length in mixer frames, 0 for an empty source or a rate that is not positive. Linear rounds to
// the nearest frame: 1001 source frames at twice the mixer's rate give 500.5, so 501.
std::size_t mixerFrames(std::int64_t sourceFrames, int rate) {
    if (rate <= 0 || sourceFrames <= 0) return 0;
    switch (kindOf(rate)) {
        case Kind::Same: return static_cast<std::size_t>(sourceFrames);
        case Kind::Half: return static_cast<std::size_t>(2 * sourceFrames);
        case Kind::Linear: break;
    }
    return static_cast<std::size_t>(std::llround(static_cast<double>(sourceFrames) * Mixer::kRate / rate));
}

// Reads the stream's properties from data.coded without decoding the sound. sourceFrames and
// frames are set only on success, but rate and channels may already have changed when a later
// check fails. error may be null.
bool probeCoded(SoundData& data, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    Cursor cursor{&data.coded};
    OggVorbis_File file{};
    if (ov_test_callbacks(&cursor, &file, nullptr, 0, kCallbacks) != 0) return fail("no Ogg Vorbis stream");
    bool ok = ov_test_open(&file) == 0;
    const vorbis_info* info = ok ? ov_info(&file, -1) : nullptr;
    const ogg_int64_t total = ok ? ov_pcm_total(&file, -1) : -1;
    // A chained stream could change rate or channels midway, while the reader uses one value of
    // each throughout.
    const bool oneLink = ok && ov_streams(&file) == 1 && ov_seekable(&file);
    // Copied before ov_clear, because info points into memory that the call frees; afterwards it
    // is only compared with null.
    if (info) {
        data.rate = static_cast<int>(info->rate);
        data.channels = info->channels;
    }
    ov_clear(&file);
    if (!info || total < 0) return fail("the Ogg Vorbis stream cannot be read");
    if (!oneLink) return fail("the Ogg Vorbis stream has more than one part");
    if (data.channels < 1 || data.channels > 2) return fail("the Ogg Vorbis stream has more than two channels");
    if (data.rate < 1000 || data.rate > 192000) return fail("the Ogg Vorbis stream has an unusable rate");
    data.sourceFrames = total;
    data.frames = mixerFrames(total, data.rate);
    return true;
}

// startFrame counts mixer frames, not source frames. A stream that cannot be opened still yields a
// reader, which gives silence.
std::unique_ptr<CodedReader> openCoded(std::shared_ptr<const SoundData> data, std::size_t startFrame) {
    return std::make_unique<VorbisReader>(std::move(data), startFrame);
}

}  // namespace tq::detail
