#pragma once
#include <cstdint>
#include <map>
#include <vector>

namespace tq {

class DisplayObject;
class MovieClip;

// The live display objects the frame tick visits, by serial (the order they were made).
// Internal to the display tree.
struct DisplayRegistry {
    std::map<std::uint64_t, DisplayObject*> enterFrame;  // objects that listen for "enterFrame"
    std::map<std::uint64_t, MovieClip*> playing;        // live clips that play (until their module stops)
    std::vector<MovieClip*> pending;                     // clips whose frame script may be due; null once gone
    std::uint64_t nextSerial = 1;

    static DisplayRegistry& get();
};

}  // namespace tq
