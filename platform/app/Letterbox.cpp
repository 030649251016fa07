#include "platform/app/Letterbox.h"

#include <algorithm>

namespace tq {

Letterbox Letterbox::fit(double stageWidth, double stageHeight, double windowWidth, double windowHeight) {
    Letterbox box;
    if (stageWidth <= 0 || stageHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return box;
    box.scale = std::min(windowWidth / stageWidth, windowHeight / stageHeight);
    box.offsetX = (windowWidth - stageWidth * box.scale) / 2;
    box.offsetY = (windowHeight - stageHeight * box.scale) / 2;
    return box;
}

}  // namespace tq
