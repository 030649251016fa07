#pragma once

namespace tq {

// How the stage sits in a window of another size: scaled uniformly to fit, centred, with bars
// on the two sides that are left over (the stage starts on a whole pixel).
struct Letterbox {
    double scale = 1;
    double offsetX = 0;  // window pixels left of the stage
    double offsetY = 0;  // window pixels above the stage

    static Letterbox fit(double stageWidth, double stageHeight, double windowWidth, double windowHeight);

    // A window pixel position in stage units (may lie outside the stage, in a bar).
    double toStageX(double windowX) const { return (windowX - offsetX) / scale; }
    double toStageY(double windowY) const { return (windowY - offsetY) / scale; }
};

}  // namespace tq
