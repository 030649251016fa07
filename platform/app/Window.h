#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Letterbox.h"
#include "platform/render/Image.h"

namespace tq {

// What the window reports, already in stage units and our key codes.
struct WindowEvent {
    enum class Kind { Quit, PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Text, Deactivate, Activate, Exposed };
    Kind kind = Kind::Quit;
    double x = 0, y = 0;        // pointer position in stage units
    bool buttonDown = false;    // pointer moves: whether the button is held
    int wheel = 0;              // wheel: notches, positive away from the user
    int keyCode = 0;            // key events
    std::uint32_t charCode = 0; // key events: the character the key types, 0 for none
    bool shift = false;         // key events: a shift key is held
    std::string text;           // text input: UTF-8
};

// The desktop window (SDL2). The stage is drawn straight into the window's own pixels, scaled
// to fit, centred, with black bars; mouse and touch arrive as pointer events in stage units.
class Window {
public:
    // initialScale: the first size as a multiple of the stage size, shrunk to fit the screen's
    // usable area; 0 for the largest size that fits it. A video driver that shows nothing
    // ("offscreen", "dummy") is refused unless offscreen is true.
    Window(const std::string& title, int stageWidth, int stageHeight, double initialScale = 0, bool offscreen = false);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const;
    // Why the window could not open (empty when it did).
    const std::string& error() const;

    // The window's icon from a PNG file; false (and the window manager's own) when unreadable.
    bool setIcon(const std::string& pngFile);

    // The stage changed its size: the window keeps its own and fits the stage anew.
    void setStageSize(int stageWidth, int stageHeight);

    // The current fit of the stage in the window's drawable pixels.
    Letterbox letterbox() const;

    // The size in pixels of the screen the window is on (0 x 0 when unknown).
    void screenSize(int& width, int& height) const;

    // The window's pixels to draw into, at its own size, or null when it has none. They keep
    // what was drawn until `fresh` is set: the window was resized or first shown, and all of
    // it must be drawn again.
    Image* canvas(bool& fresh);
    // Shows these rectangles of the canvas (all of it for none) on the screen.
    void present(const std::vector<PixelRect>& rects = {});

    // Waits up to timeoutMs (0: no wait) for the first event, then takes every event queued.
    std::vector<WindowEvent> poll(int timeoutMs);

    // Asks the window system to send text input (for a focused input field) or not.
    void setTextInput(bool on);
    // A hand over buttons, the arrow elsewhere.
    void setHandCursor(bool hand);
    // The longest time between two clicks that the window system counts as a double click.
    double doubleClickInterval() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tq
