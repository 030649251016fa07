#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Matrix.h"
#include "platform/render/Image.h"

namespace tq {

class DisplayObject;
class Stage;

// Draws display objects with cairo and pango. A renderer keeps the laid-out text of every
// text field it has drawn until the field's text or format changes, so keep one renderer for
// pictures of the same tree.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws object and everything in it over what target holds. toPixels maps the object's
    // parent's units to the target's pixels, so the object's own transform applies on top.
    void draw(const DisplayObject& object, Image& target, const Matrix& toPixels = {});

    // Keeps a picture of the stage in target, placed by toPixels (a scale and a move), within
    // the stage's bounds over a background colour (0xAARRGGBB); nothing outside them is
    // touched. Redraws only what changed since the last call unless `full` (what target holds
    // is unknown). Returns the rectangles of target redrawn, none when nothing changed.
    std::vector<PixelRect> drawFrame(const Stage& stage, Image& target, const Matrix& toPixels,
                                     std::uint32_t background, bool full);

    // The stage at scale (1: one pixel per stage unit) over a background colour (0xAARRGGBB).
    Image renderStage(const Stage& stage, double scale = 1, std::uint32_t background = 0xFFFFFFFF);

    // How many drawings the picture kept of what lies under the frame's changes holds (none:
    // no such picture). Parts redrawn start from it while those drawings stay the same.
    std::size_t stillDrawings() const;

    // Text fields whose laid-out text is kept, and how many layouts were made so far.
    std::size_t cachedLayouts() const;
    std::uint64_t layoutsMade() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Saves a picture of the stage as a PNG file; false when it cannot be written.
bool saveScreenshot(const Stage& stage, const std::string& path, double scale = 1);

}  // namespace tq
