#pragma once
#include <cstdint>
#include <map>

namespace tq {

class DisplayObject;
class MovieClip;

// The live display objects the frame tick visits, by serial (the order they were made).
// Internal to the display tree.
struct DisplayRegistry {
    std::map<std::uint64_t, DisplayObject*> enterFrame;  // objects that listen for "enterFrame"
    std::map<std::uint64_t, MovieClip*> clips;          // every live timeline clip
    std::uint64_t nextSerial = 1;

    static DisplayRegistry& get();
};

}  // namespace tq
