/*
 * Turns WAV or Ogg bytes into constant sound data and starts channels on it. WAV input ends up as
 * 44.1 kHz interleaved stereo floats, converted directly when the layout is simple and through SDL
 * otherwise. Ogg input stays coded, and a reader decodes it when it is rendered or played.
 * Channels hold the data by shared pointer, so it outlives the Sound that started them. Loading
 * failures return an empty optional, with the reason in error when the caller passed one.
 */
#include "platform/sound/Sound.h"

#include "platform/io/Files.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundAccess.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tq {
namespace {

std::optional<Sound> fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

std::span<const std::uint8_t> asBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Little-endian, up to 4 bytes, taken from the highest down: the bytes 44 AC (hex) give 0xAC44 =
// 44100. The range is not checked here, so the caller must know that at + n bytes exist.
std::uint32_t le(std::span<const std::uint8_t> b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = (v << 8) | b[at + static_cast<std::size_t>(k)];
    return v;
}

// 8- or 16-bit PCM at the mixer's rate, as the build's recordings are, in a plain file (a
// format chunk, then the data to the end) needs no resampling: it is converted straight from
// the bytes, to exactly the values SDL's conversion gives (both scale by a power of two), without
// SDL's copies. Anything else is left to SDL.
std::optional<std::vector<float>> plainPcm(std::span<const std::uint8_t> b) {
    // The data chunk header is at 12 + 8 + 16 = 36 and the samples start at 44.
    constexpr std::size_t kFormat = 12, kData = kFormat + 8 + 16, kSamples = kData + 8;
    auto is = [&](std::size_t at, const char* id) { return std::memcmp(b.data() + at, id, 4) == 0; };
    // The size test must stay first, since the reads after it go up to byte 43. Both stored sizes
    // have to match the file exactly, so a file with another chunk or a padding byte behind the
    // samples goes to SDL.
    if (b.size() <= kSamples || !is(0, "RIFF") || !is(8, "WAVE") || le(b, 4, 4) != b.size() - 8 ||
        !is(kFormat, "fmt ") || le(b, kFormat + 4, 4) != 16 || !is(kData, "data") ||
        le(b, kData + 4, 4) != b.size() - kSamples)
        return std::nullopt;
    const std::uint32_t tag = le(b, kFormat + 8, 2), channels = le(b, kFormat + 10, 2), rate = le(b, kFormat + 12, 4);
    const std::uint32_t byteRate = le(b, kFormat + 16, 4), align = le(b, kFormat + 20, 2), bits = le(b, kFormat + 22, 2);
    // The order matters: once channels and bits have passed, align is at least 1, so the remainder
    // at the end never divides by zero. For 16-bit stereo, align is 4 and byteRate 176400.
    if (tag != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate != Mixer::kRate ||
        align != channels * bits / 8 || byteRate != rate * align || (b.size() - kSamples) % align != 0)
        return std::nullopt;
    const std::uint8_t* in = b.data() + kSamples;
    const std::size_t values = (b.size() - kSamples) / (bits / 8);
    std::vector<float> out(channels == 1 ? 2 * values : values);
    float* o = out.data();
    if (bits == 16) {
        for (std::size_t i = 0; i < values; ++i, in += 2) {
            // The cast brings the sign back: bytes 00 80 make 0x8000, which becomes -32768 and
            // then -1.0.
            const float v = static_cast<float>(static_cast<std::int16_t>(in[0] | (in[1] << 8))) * 0x1p-15f;
            *o++ = v;
            if (channels == 1) *o++ = v;
        }
    } else {
        for (std::size_t i = 0; i < values; ++i, ++in) {
            // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives
            // 0.9921875.
            const float v = static_cast<float>(*in) * 0x1p-7f - 1.0f;
            *o++ = v;
            if (channels == 1) *o++ = v;
        }
    }
    return out;
}

}  // namespace

Sound::Sound() : data_(std::make_shared<const detail::SoundData>()) {}

Sound::Sound(std::vector<float> interleavedStereo) {
    // Drops a left value without its right, so that pcm holds exactly 2 * frames values, as the
    // mixer's indexing by frame expects.
    if (interleavedStereo.size() % 2 != 0) interleavedStereo.pop_back();
    auto data = std::make_shared<detail::SoundData>();
    data->frames = interleavedStereo.size() / 2;
    data->pcm = std::move(interleavedStereo);
    data_ = std::move(data);
}

std::optional<Sound> Sound::fromBytes(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return fromWav(bytes, error);
    auto data = std::make_shared<detail::SoundData>();
    // The bytes are copied because decoding happens later, when the caller's span may be gone.
    data->coded.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!detail::probeCoded(*data, error)) return std::nullopt;
    return Sound(std::shared_ptr<const detail::SoundData>(std::move(data)));
}

std::optional<Sound> Sound::fromFile(const std::filesystem::path& path, std::string* error) {
    auto bytes = readFile(path, error);
    if (!bytes) return std::nullopt;
    return fromBytes(asBytes(*bytes), error);
}

std::optional<Sound> Sound::fromWav(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.empty()) return fail(error, "no bytes");
    // SDL takes the size as an int.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return fail(error, "too large");
    if (auto samples = plainPcm(bytes)) return Sound(std::move(*samples));
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(error, SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands rw to SDL, which closes it on failure too.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return fail(error, SDL_GetError());

    SDL_AudioStream* stream =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, Mixer::kRate);
    if (!stream) {
        SDL_FreeWAV(buffer);
        return fail(error, SDL_GetError());
    }
    // The resampler keeps its last input back even on a flush; silence behind the data
    // pushes it out, and the result is cut to the length the input stands for.
    const std::size_t inFrameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    const std::size_t inFrames = inFrameBytes ? length / inFrameBytes : 0;
    // 11025 frames at 22050 Hz stand for 22050 frames here.
    const auto outFrames = static_cast<std::size_t>(
        std::llround(static_cast<double>(inFrames) * Mixer::kRate / std::max(1, spec.freq)));
    std::vector<Uint8> tail(4096 * inFrameBytes, static_cast<Uint8>(spec.silence));
    const bool put = SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) == 0 &&
                     SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size())) == 0 &&
                     SDL_AudioStreamFlush(stream) == 0;
    // The stream has its own copy by now, so the buffer is freed before success is looked at.
    SDL_FreeWAV(buffer);
    if (!put) {
        SDL_FreeAudioStream(stream);
        return fail(error, SDL_GetError());
    }
    std::vector<float> samples(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
    const int got = SDL_AudioStreamGet(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
    SDL_FreeAudioStream(stream);
    if (got < 0) return fail(error, SDL_GetError());
    // got is in bytes. The cut removes what the added silence produced.
    samples.resize(std::min(static_cast<std::size_t>(got) / sizeof(float), 2 * outFrames));
    return Sound(std::move(samples));
}

std::optional<Sound> Sound::fromWavFile(const std::filesystem::path& path, std::string* error) {
    auto bytes = readFile(path, error);
    if (!bytes) return std::nullopt;
    return fromWav(asBytes(*bytes), error);
}

std::size_t Sound::frames() const { return data_->frames; }

bool Sound::coded() const { return data_->isCoded(); }

std::size_t Sound::heldBytes() const { return data_->coded.size() + data_->pcm.size() * sizeof(float); }

// Frames past the end stay 0, so the result always has 2 * count values.
std::vector<float> Sound::render(std::size_t from, std::size_t count) const {
    std::vector<float> out(2 * count, 0.0f);
    if (data_->isCoded()) {
        detail::openCoded(data_, from)->read(out.data(), count);
    } else if (from < frames()) {
        const std::size_t n = std::min(count, frames() - from);
        std::copy_n(data_->pcm.begin() + static_cast<std::ptrdiff_t>(2 * from), 2 * n, out.begin());
    }
    return out;
}

double Sound::length() const { return static_cast<double>(frames()) * 1000.0 / Mixer::kRate; }

std::shared_ptr<SoundChannel> Sound::play(double offsetMs, double volume) const {
    auto state = std::make_shared<detail::ChannelState>();
    state->sound = data_;
    const double start = std::isfinite(offsetMs) ? std::max(0.0, offsetMs) * Mixer::kRate / 1000.0 : 0.0;
    // The cap at 1e15 keeps llround within its range for huge offsets. An offset past the end
    // starts at the last frame's end, so the channel finishes in its first mixed block.
    state->startFrame = std::min(frames(), static_cast<std::size_t>(std::llround(std::min(start, 1e15))));
    // Each channel needs its own reader, as reading moves it forward; it starts at startFrame to
    // agree with the position the mixer counts from there.
    if (data_->isCoded()) state->reader = detail::openCoded(data_, state->startFrame);
    return SoundAccess::start(std::move(state), volume);
}

}  // namespace tq
