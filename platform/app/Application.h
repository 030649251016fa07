#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace tq {

class Renderer;
class Stage;

struct ApplicationOptions {
    std::string title = "tallyquest";
    double stageWidth = 1024;
    double stageHeight = 768;
    double frameRate = 30;
    // No window, virtual time: for tests, scenario scripts and batch runs.
    bool headless = false;
    // The window's first size, as a multiple of the stage size (shrunk to fit the screen);
    // 0: the largest size that fits the screen's usable area.
    double windowScale = 0;
    // Accept a video driver that shows nothing ("offscreen", "dummy"): for tests of the window.
    bool offscreenWindow = false;
    std::uint32_t background = 0xFFFFFFFF;  // 0xAARRGGBB behind the stage
    std::string icon;  // the window's icon, a PNG file; none when empty
};

// The running application: one stage on one clock, shown in a window (real time) or headless
// (virtual time). Pointer, keys and text from the window reach the stage in stage units; the
// window being minimised or hidden and shown again reaches the stage as "deactivate" and
// "activate" (the focus moving to another window does not). One application exists at a time.
class Application {
public:
    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application alive now, or null.
    static Application* current();

    Stage& stage() const;
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    const ApplicationOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }
    // Whether the window is open (never, headless), and why not.
    bool hasWindow() const;
    std::string windowError() const;
    Renderer& renderer() const;

    // Runs until quit(): the window's event loop, or, headless, virtual time in frame steps.
    // Returns 0, or 1 when the window could not be opened.
    int run();
    void quit() { quitting_ = true; }

    // Headless: lets virtual time pass, running every frame, timer and call due on the way.
    void advance(double ms);

    // The application goes to the background or comes back.
    void deactivate();
    void activate();
    bool active() const { return active_; }

    // The size of the full screen in pixels; headless, the stage's size.
    double fullScreenWidth() const;
    double fullScreenHeight() const;
    // Pixels per stage unit in the window as it is now (1 headless).
    double contentScale() const;

    // A picture of the stage as it stands, at scale.
    Image screenshot(double scale = 1) const;

private:
    int runWindow();
    void redraw();

    ApplicationOptions options_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<Renderer> renderer_;
    bool quitting_ = false;
    bool active_ = true;
    struct WindowState;
    std::unique_ptr<WindowState> window_;
};

}  // namespace tq
