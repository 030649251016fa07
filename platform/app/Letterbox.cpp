#include "platform/app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace tq {

Letterbox Letterbox::fit(double stageWidth, double stageHeight, double windowWidth, double windowHeight) {
    Letterbox box;
    if (stageWidth <= 0 || stageHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return box;
    box.scale = std::min(windowWidth / stageWidth, windowHeight / stageHeight);
    // Whole pixels, so the stage's edges fall on pixel edges.
    box.offsetX = std::floor((windowWidth - stageWidth * box.scale) / 2);
    box.offsetY = std::floor((windowHeight - stageHeight * box.scale) / 2);
    return box;
}

}  // namespace tq
