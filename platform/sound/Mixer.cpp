#include "platform/sound/Mixer.h"

#include "platform/app/Console.h"
#include "platform/module/ModuleScope.h"
#include "platform/sound/SoundAccess.h"
#include "platform/time/Clock.h"

#include <SDL.h>
#include <dlfcn.h>
#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>
#include <vector>

namespace tq {
namespace {

using Phase = detail::ChannelState::Phase;

constexpr int kFftSize = 2 * static_cast<int>(Mixer::kBands);
constexpr std::size_t kQueuedBlocks = 3;

// Runs a callback of module code: never for a stopped module, and nothing it throws
// reaches the mixer.
template <typename Fn>
void callInModule(ModuleId module, const char* what, Fn&& fn) {
    if (ModuleScope::isStopped(module)) return;
    ModuleScope scope(module);
    try {
        fn();
    } catch (const std::exception& e) {
        trace(std::string("sound: ") + what + " failed: " + e.what());
    } catch (...) {
        trace(std::string("sound: ") + what + " failed");
    }
}

// Band magnitudes of one block, windowed in kFftSize-frame pieces whose spectra are averaged.
class Spectrum {
public:
    Spectrum() : fft_(kiss_fftr_alloc(kFftSize, 0, nullptr, nullptr)), window_(kFftSize), in_(kFftSize), out_(kFftSize / 2 + 1) {
        double sum = 0;
        for (int i = 0; i < kFftSize; ++i) {
            window_[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kFftSize));
            sum += window_[i];
        }
        // A full-scale sine centred on a band then reads 1.
        scale_ = static_cast<float>(2.0 / sum);
    }
    ~Spectrum() { kiss_fftr_free(fft_); }
    Spectrum(const Spectrum&) = delete;
    Spectrum& operator=(const Spectrum&) = delete;

    std::array<float, 2 * Mixer::kBands> of(const std::vector<float>& block) {
        std::array<float, 2 * Mixer::kBands> bands{};
        const std::size_t frames = block.size() / 2;
        const std::size_t pieces = std::max<std::size_t>(1, frames / kFftSize);
        for (int side = 0; side < 2; ++side) {
            float* target = bands.data() + side * Mixer::kBands;
            for (std::size_t piece = 0; piece < pieces; ++piece) {
                for (int i = 0; i < kFftSize; ++i) {
                    const std::size_t frame = piece * kFftSize + i;
                    in_[i] = frame < frames ? block[2 * frame + side] * window_[i] : 0.0f;
                }
                kiss_fftr(fft_, in_.data(), out_.data());
                for (std::size_t band = 0; band < Mixer::kBands; ++band)
                    target[band] += std::sqrt(out_[band].r * out_[band].r + out_[band].i * out_[band].i) * scale_;
            }
            for (std::size_t band = 0; band < Mixer::kBands; ++band)
                target[band] = std::min(1.0f, target[band] / static_cast<float>(pieces));
        }
        return bands;
    }

private:
    kiss_fftr_cfg fft_;
    std::vector<float> window_;
    std::vector<kiss_fft_scalar> in_;
    std::vector<kiss_fft_cpx> out_;
    float scale_ = 1;
};

}  // namespace

struct Mixer::Impl {
    enum class Device { None, Null, Sdl };

    std::vector<std::shared_ptr<SoundChannel>> channels;
    std::vector<float> latest;  // the block mixed last, for the spectrum
    bool spectrumFresh = false;
    std::array<float, 2 * kBands> spectrum{};
    Spectrum analyser;

    Device device = Device::Null;
    // Null device: blocks are taken at origin + n * kBlockMs.
    double origin = 0;
    std::uint64_t blocksTaken = 0;
    std::uint64_t deviceGeneration = 0;
    std::weak_ptr<int> nullToken;
    bool nullResting = true;
    // SDL device, topped up from a clock poller.
    enum class AudioInit { None, Subsystem, DummyDriver };
    AudioInit audioInit = AudioInit::None;
    SDL_AudioDeviceID sdlDevice = 0;
    Clock* pollerClock = nullptr;
    int poller = -1;
    std::vector<float> scratch;
    std::vector<float> decoded;  // a coded channel's frames for the block being mixed

    void stopWhere(auto&& pick) {
        for (auto& channel : channels) {
            auto& state = SoundAccess::state(*channel);
            if (state.phase == Phase::Playing && pick(state)) channel->stop();
        }
        dropFinished();
    }

    void dropFinished() {
        std::erase_if(channels, [](const auto& c) { return SoundAccess::state(*c).phase != Phase::Playing; });
    }

    std::size_t pendingFrames(const detail::ChannelState& s) const { return (s.pending.size() - s.pendingRead) / 2; }

    // Asks a generated sound for samples until it has `frames` waiting or has given its last.
    void request(detail::ChannelState& s, std::size_t frames) {
        while (s.phase == Phase::Playing && !s.lastSupplied && pendingFrames(s) < frames) {
            if (ModuleScope::isStopped(s.module)) {
                s.phase = Phase::Stopped;
                return;
            }
            SampleRequest request = SoundAccess::makeRequest(s.supplied);
            auto handler = s.generator ? s.generator->handler : nullptr;
            if (handler) callInModule(s.module, "sample request", [&] { handler(request); });
            auto& values = SoundAccess::values(request);
            const std::size_t given = values.size() / 2;
            s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(s.pendingRead));
            s.pendingRead = 0;
            s.pending.insert(s.pending.end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(2 * given));
            s.supplied += given;
            if (given < SampleRequest::kMinFrames) s.lastSupplied = true;
        }
    }

    // Adds up to `frames` frames of the channel into out; true when it has run out.
    bool mixInto(detail::ChannelState& s, float* out, std::size_t frames) {
        const float* source;
        std::size_t available;
        if (s.sound) {
            const std::size_t at = s.startFrame + s.framesMixed;
            available = s.sound->frames - std::min(at, s.sound->frames);
            if (s.reader) {
                // Decoded now, as far as this block reaches.
                decoded.resize(2 * std::min(frames, available));
                s.reader->read(decoded.data(), decoded.size() / 2);
                source = decoded.data();
            } else {
                source = s.sound->pcm.data() + 2 * at;
            }
        } else {
            source = s.pending.data() + s.pendingRead;
            available = pendingFrames(s);
        }
        const std::size_t n = std::min(frames, available);
        const float volume = s.volume;
        float left = 0, right = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float l = source[2 * i] * volume;
            const float r = source[2 * i + 1] * volume;
            out[2 * i] += l;
            out[2 * i + 1] += r;
            left = std::max(left, std::abs(l));
            right = std::max(right, std::abs(r));
        }
        s.framesMixed += n;
        if (!s.sound) s.pendingRead += 2 * n;
        s.leftPeak = std::min(left, 1.0f);
        s.rightPeak = std::min(right, 1.0f);
        return s.sound ? n == available : (s.lastSupplied && pendingFrames(s) == 0);
    }

    void mix(std::span<float> out) {
        const std::size_t frames = out.size() / 2;
        std::fill(out.begin(), out.end(), 0.0f);
        dropFinished();

        // Requests first, so what a handler starts, stops or turns down counts in this block.
        auto snapshot = channels;
        for (auto& channel : snapshot) {
            auto& s = SoundAccess::state(*channel);
            if (s.generator) request(s, frames);
        }

        std::vector<std::shared_ptr<SoundChannel>> ended;
        snapshot = channels;
        for (auto& channel : snapshot) {
            auto& s = SoundAccess::state(*channel);
            if (s.phase != Phase::Playing) continue;
            if (s.generator) request(s, frames);  // started by a request just now
            if (s.phase != Phase::Playing) continue;
            if (mixInto(s, out.data(), frames)) {
                s.phase = Phase::Ended;
                s.reader.reset();
                s.leftPeak = s.rightPeak = 0;
                ended.push_back(channel);
            }
        }
        for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
        latest.assign(out.begin(), out.end());
        spectrumFresh = false;
        dropFinished();

        // Listeners run in the module that added them, and not at all once it is stopped.
        for (auto& channel : ended) {
            if (ModuleScope::isStopped(SoundAccess::state(*channel).module)) continue;
            Event event(SoundChannel::SOUND_COMPLETE);
            channel->dispatchEvent(event);
        }
    }

    // --- devices ---

    // The null device takes a block every kBlockMs while anything plays, and rests otherwise;
    // a sound that starts while it rests wakes it, its first block one block from then. A
    // timeout of an earlier device finds the generation moved on and does nothing; one that
    // was dropped with a replaced clock lets its token expire, and the next sound wakes the
    // device on the new clock. Timeouts are never cleared: an id may belong to another clock.
    void armNull() {
        ModuleScope shell(kShellModule);  // the device outlives any module
        Clock& clock = Clock::get();
        const double due = origin + static_cast<double>(blocksTaken + 1) * kBlockMs;
        auto token = std::make_shared<int>(0);
        nullToken = token;
        nullResting = false;
        clock.setTimeout(std::max(0.0, due - clock.now()), [this, token, generation = deviceGeneration] {
            if (generation != deviceGeneration) return;
            ++blocksTaken;
            scratch.resize(2 * kBlockFrames);
            mix(scratch);
            if (generation != deviceGeneration) return;
            if (channels.empty()) {
                nullResting = true;
                forgetLatest();
                return;
            }
            armNull();
        });
    }

    void wakeNull() {
        if (device != Device::Null || (!nullResting && !nullToken.expired())) return;
        origin = Clock::get().now();
        blocksTaken = 0;
        armNull();
    }

    void forgetLatest() {
        latest.clear();
        spectrumFresh = false;
    }

    void topUpSdl() {
        const Uint32 blockBytes = 2 * kBlockFrames * sizeof(float);
        scratch.resize(2 * kBlockFrames);
        while (device == Device::Sdl && SDL_GetQueuedAudioSize(sdlDevice) < kQueuedBlocks * blockBytes) {
            mix(scratch);
            if (SDL_QueueAudio(sdlDevice, scratch.data(), blockBytes) != 0) break;
        }
    }

    bool openSdl() {
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kBlockFrames;
        sdlDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        return sdlDevice != 0;
    }

    void close() {
        ++deviceGeneration;
        if (device == Device::Sdl) {
            if (pollerClock == &Clock::get()) Clock::get().removePoller(poller);
            SDL_CloseAudioDevice(sdlDevice);
            sdlDevice = 0;
        }
        quitAudio();
        device = Device::None;
    }

    void quitAudio() {
        if (audioInit == AudioInit::Subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (audioInit == AudioInit::DummyDriver) SDL_AudioQuit();
        audioInit = AudioInit::None;
    }
};

namespace {

extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes every failed probe to stderr itself (eight lines on a machine without a sound
// card); its error handler is set here, before SDL loads the library, and the handle is kept so
// that SDL's own load finds this same instance with the handler in place.
void quietAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsaError);
        return true;
    }();
    (void)done;
}

}  // namespace

Mixer& Mixer::get() {
    // Never destroyed: channels and callbacks may be held by module code until the very end.
    static Mixer* mixer = new Mixer();
    return *mixer;
}

Mixer::Mixer() : impl_(std::make_unique<Impl>()) {
    ModuleScope::addStopper([this](ModuleId module) {
        impl_->stopWhere([module](const detail::ChannelState& s) { return s.module == module; });
    });
}

Mixer::~Mixer() = default;

void Mixer::useNullDevice() {
    impl_->close();
    impl_->device = Impl::Device::Null;
    impl_->origin = Clock::get().now();
    impl_->blocksTaken = 0;
    impl_->armNull();
}

bool Mixer::openAudioDevice() {
    Impl& m = *impl_;
    m.close();
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        m.audioInit = Impl::AudioInit::Subsystem;
        if (!m.openSdl()) m.quitAudio();
    }
    if (!m.sdlDevice) {
        // One line for the user; the application runs on without sound.
        trace(std::string("sound: off (no audio device: ") + SDL_GetError() + ")");
        if (SDL_AudioInit("dummy") == 0) {
            m.audioInit = Impl::AudioInit::DummyDriver;
            if (!m.openSdl()) m.quitAudio();
        }
    }
    if (!m.sdlDevice) {
        useNullDevice();
        return false;
    }
    m.device = Impl::Device::Sdl;
    m.pollerClock = &Clock::get();
    m.poller = Clock::get().addPoller([&m, generation = m.deviceGeneration] {
        if (generation == m.deviceGeneration) m.topUpSdl();
    });
    SDL_PauseAudioDevice(m.sdlDevice, 0);
    return true;
}

void Mixer::closeDevice() { impl_->close(); }

void Mixer::stopAll() {
    impl_->stopWhere([](const detail::ChannelState&) { return true; });
    impl_->forgetLatest();
}

std::size_t Mixer::playingCount() const {
    return std::count_if(impl_->channels.begin(), impl_->channels.end(),
                         [](const auto& c) { return c->playing(); });
}

std::array<float, 2 * Mixer::kBands> Mixer::computeSpectrum() {
    if (!impl_->spectrumFresh) {
        impl_->spectrum = impl_->analyser.of(impl_->latest);
        impl_->spectrumFresh = true;
    }
    return impl_->spectrum;
}

void Mixer::mix(std::span<float> out) { impl_->mix(out); }

std::shared_ptr<SoundChannel> SoundAccess::start(std::shared_ptr<detail::ChannelState> state, double volume) {
    state->module = ModuleScope::current();
    // Code of a stopped module gets a channel that never sounds.
    state->phase = ModuleScope::isStopped(state->module) ? detail::ChannelState::Phase::Stopped
                                                         : detail::ChannelState::Phase::Playing;
    auto channel = makeChannel(std::move(state));
    channel->setVolume(volume);
    if (channel->playing()) {
        Mixer::Impl& mixer = *Mixer::get().impl_;
        mixer.channels.push_back(channel);
        mixer.wakeNull();
    }
    return channel;
}

}  // namespace tq
