#pragma once
#include <array>
#include <memory>

#include "platform/sound/GeneratedSound.h"
#include "platform/sound/SoundChannel.h"

// The lip-sync sampler (zuidong: moving mouth). It plays a silent generated stream, and on each
// of its sample requests sums the spectrum of everything playing into two levels that drive
// the teacher's mouth. Class-wide: each segment module has its own.
class Zuidong {
public:
    static inline bool type = false;  // running; the blink step runs only while it is
    static inline double leftPeak = 0;
    static inline double rightPeak = 0;

    static void play();
    static void stop();

private:
    static void sample(tq::SampleRequest& request);
    static tq::GeneratedSound& mySound();
    static std::shared_ptr<tq::SoundChannel>& myChannel();
};
