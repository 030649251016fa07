#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <span>

namespace tq {

// The one mixer of the process, shared by the shell and every module. It mixes every playing
// channel at 44.1 kHz stereo on the main thread, one block at a time, when its device asks.
// Devices: the audio device (blocks queued to SDL, topped up from a Clock poller) or the
// null device, which takes one block every kBlockFrames / 44.1 ms of the clock while anything
// plays, so that on a virtual clock sample requests and end-of-sound calls come at exact
// times. The null device is in use until another is chosen.
class Mixer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kBlockFrames = 2048;
    static constexpr double kBlockMs = kBlockFrames * 1000.0 / kRate;
    static constexpr std::size_t kBands = 256;

    static Mixer& get();

    // The null device, taking blocks at now() + n * kBlockMs of the clock in use. After a rest
    // (nothing playing) it starts again one block after the sound that wakes it.
    void useNullDevice();
    // The system's audio device; falls back to SDL's dummy driver, then to the null device.
    // True when an SDL device (real or dummy) is open.
    bool openAudioDevice();
    // No device: nothing is mixed until one is chosen again.
    void closeDevice();

    // Stops every channel, without end-of-sound calls.
    void stopAll();
    std::size_t playingCount() const;

    // Magnitudes of the latest mixed block: kBands for the left channel, then kBands for the
    // right, each from the lowest band up, in 0..1 (1 is a full-scale sine on its band).
    // All 0 once nothing plays.
    std::array<float, 2 * kBands> computeSpectrum();

    // Mixes the next out.size() / 2 frames into out (interleaved stereo): sample requests
    // first, then every channel, then "soundComplete" events. Devices call this.
    void mix(std::span<float> out);

    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

private:
    friend struct SoundAccess;
    Mixer();
    ~Mixer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tq
