#pragma once
#include <functional>
#include <optional>

#include "src/SceneList.h"

#define TQ_SHARED_TYPE __attribute__((visibility("default")))

// What the lesson player uses of a segment's controller, across module boundaries: the player
// and each segment are separate modules, so they meet only through this interface (built once
// into the shared library). The timeline operations come from the segment's MovieClip.
class TQ_SHARED_TYPE SegmentController {
public:
    virtual ~SegmentController();

    // The lesson's scene list; only the segment of scene "1" has one.
    virtual const std::optional<SceneList>& sceneList() const = 0;
    virtual bool isPlayin() const = 0;
    // Stops the segment's activity and, when on, starts its frame steps again.
    virtual void setIsPlayin(bool on) = 0;
    // The player's end hook, called at the segment's last frame.
    virtual void setEndFrame(std::function<void()> hook) = 0;
    // Resynchronises subtitles, board and abacus after a seek.
    virtual void jump() = 0;
};
