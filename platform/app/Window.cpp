#include "platform/app/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/app/Console.h"
#include "platform/app/KeyCodes.h"
#include "platform/render/Image.h"

namespace tq {

namespace {

// Video drivers that draw into memory only: a window there is never seen.
bool showsNothing(const char* driver) {
    const std::string name = driver ? driver : "";
    return name == "offscreen" || name == "dummy";
}

// The largest size of the stage's proportions within width x height, at most `scale` times the
// stage when scale is above 0.
void fitInto(int stageW, int stageH, double scale, int width, int height, int& w, int& h) {
    double fit = std::min(static_cast<double>(width) / stageW, static_cast<double>(height) / stageH);
    if (scale > 0) fit = std::min(fit, scale);
    w = std::max(1, static_cast<int>(std::floor(stageW * fit)));
    h = std::max(1, static_cast<int>(std::floor(stageH * fit)));
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    std::string error;
    // The window's own pixels, and our picture over them (or a picture of our own, copied in,
    // when their pixel format is not one we draw in).
    SDL_Surface* surface = nullptr;
    Image canvas;
    SDL_Surface* copyFrom = nullptr;
    bool fresh = true;
    int stageW = 0, stageH = 0;
    bool active = true;
    bool buttonDown = false;
    SDL_Cursor* hand = nullptr;
    bool handShown = false;
    SDL_TouchID activeTouch = 0;
    SDL_FingerID activeFinger = 0;
    bool touching = false;

    ~Impl() {
        if (hand) SDL_FreeCursor(hand);
        if (copyFrom) SDL_FreeSurface(copyFrom);
        canvas = Image();
        if (window) SDL_DestroyWindow(window);
        if (window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Letterbox fit() const {
        int w = 0, h = 0;
        if (window) SDL_GetWindowSizeInPixels(window, &w, &h);
        return Letterbox::fit(stageW, stageH, w, h);
    }

    // The window's pixels as they are now: SDL makes new ones after a resize.
    Image* currentCanvas();

    // Window coordinates (logical points) to stage units, allowing for high-density displays.
    void toStage(double wx, double wy, double& sx, double& sy) const {
        int lw = 0, lh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &lw, &lh);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        double density = lw > 0 ? static_cast<double>(pw) / lw : 1;
        Letterbox box = fit();
        sx = box.toStageX(wx * density);
        sy = box.toStageY(wy * density);
    }

    void touchToStage(float nx, float ny, double& sx, double& sy) const {
        int lw = 0, lh = 0;
        SDL_GetWindowSize(window, &lw, &lh);
        toStage(nx * lw, ny * lh, sx, sy);
    }

    void translate(const SDL_Event& e, std::vector<WindowEvent>& out);
};

Window::Window(const std::string& title, int stageWidth, int stageHeight, double initialScale, bool offscreen)
    : impl_(std::make_unique<Impl>()) {
    impl_->stageW = stageWidth;
    impl_->stageH = stageHeight;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        impl_->error = std::string("no video: ") + SDL_GetError();
        tq::trace("window: " + impl_->error);
        return;
    }
    // Without a reachable display SDL falls back to drawing into memory, and the application
    // would run unseen.
    if (!offscreen && showsNothing(SDL_GetCurrentVideoDriver())) {
        impl_->error = std::string("no display: only the \"") + SDL_GetCurrentVideoDriver() + "\" video driver could start";
        tq::trace("window: " + impl_->error);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    // On X11 the window's pixels are our memory, shown as they are: without this SDL puts them
    // through OpenGL, which on machines without a graphics card is a slow software stack. Other
    // drivers may have no such memory and need SDL's own way.
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Mouse and touch stay apart: we translate touches ourselves into pointer events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Korean is composed in the input method's own window; the field gets the finished text.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Within the screen's usable area (without panels and docks), in the stage's proportions.
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        usable.w = static_cast<int>(std::lround(stageWidth * (initialScale > 0 ? initialScale : 1)));
        usable.h = static_cast<int>(std::lround(stageHeight * (initialScale > 0 ? initialScale : 1)));
    }
    int w = 0, h = 0;
    fitInto(stageWidth, stageHeight, initialScale, usable.w, usable.h, w, h);
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) {
        impl_->error = std::string("cannot open: ") + SDL_GetError();
        tq::trace("window: " + impl_->error);
        return;
    }
    // The title bar and frame take room too, once the window manager has put them on.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(impl_->window, &top, &left, &bottom, &right) == 0 && top + bottom + left + right > 0) {
        int fw = 0, fh = 0;
        fitInto(stageWidth, stageHeight, initialScale, usable.w - left - right, usable.h - top - bottom, fw, fh);
        if (fw < w || fh < h) {
            SDL_SetWindowSize(impl_->window, fw, fh);
            SDL_SetWindowPosition(impl_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    if (!impl_->currentCanvas()) {
        impl_->error = std::string("no window surface: ") + SDL_GetError();
        tq::trace("window: " + impl_->error);
    }
    SDL_StopTextInput();
    // Making the surface may hide and show the window again: that is no going away.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

Window::~Window() = default;

bool Window::ok() const { return impl_->window && impl_->surface; }

const std::string& Window::error() const { return impl_->error; }

bool Window::setIcon(const std::string& pngFile) {
    if (!impl_->window) return false;
    const Image image = Image::loadPng(pngFile);
    if (image.empty()) {
        tq::trace("window: no icon at " + pngFile);
        return false;
    }
    // SDL takes straight (not premultiplied) alpha.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return false;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < image.width(); ++x) row[x] = image.pixel(x, y);
    }
    SDL_SetWindowIcon(impl_->window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void Window::setStageSize(int stageWidth, int stageHeight) {
    impl_->stageW = stageWidth;
    impl_->stageH = stageHeight;
}

Letterbox Window::letterbox() const { return impl_->fit(); }

void Window::screenSize(int& width, int& height) const {
    width = height = 0;
    SDL_DisplayMode mode{};
    if (!impl_->window) return;
    int display = SDL_GetWindowDisplayIndex(impl_->window);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0) width = mode.w, height = mode.h;
}

Image* Window::Impl::currentCanvas() {
    SDL_Surface* now = SDL_GetWindowSurface(window);
    if (!now) return nullptr;
    if (now == surface && !fresh && canvas.width() == now->w && canvas.height() == now->h) return &canvas;
    surface = now;
    fresh = true;
    if (copyFrom) SDL_FreeSurface(copyFrom), copyFrom = nullptr;
    // Cairo draws 32-bit pixels with red, green and blue from the high byte down.
    const Uint32 f = now->format->format;
    if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) {
        canvas = Image::over(static_cast<unsigned char*>(now->pixels), now->w, now->h, now->pitch);
        return canvas.empty() ? nullptr : &canvas;
    }
    canvas = Image(now->w, now->h);
    if (canvas.empty()) return nullptr;
    copyFrom = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(canvas.data()), now->w, now->h, 32,
                                                  canvas.stride(), SDL_PIXELFORMAT_ARGB8888);
    if (copyFrom) SDL_SetSurfaceBlendMode(copyFrom, SDL_BLENDMODE_NONE);
    return copyFrom ? &canvas : nullptr;
}

Image* Window::canvas(bool& fresh) {
    fresh = false;
    if (!impl_->window) return nullptr;
    Image* canvas = impl_->currentCanvas();
    fresh = impl_->fresh;
    impl_->fresh = false;
    return canvas;
}

void Window::present(const std::vector<PixelRect>& rects) {
    Impl& m = *impl_;
    if (!m.window || !m.surface || m.canvas.empty()) return;
    std::vector<SDL_Rect> areas;
    areas.reserve(rects.size());
    for (const PixelRect& r : rects) {
        if (!r.empty()) areas.push_back({r.x, r.y, r.width, r.height});
    }
    if (areas.empty()) areas.push_back({0, 0, m.surface->w, m.surface->h});
    if (m.copyFrom) {
        m.canvas.data();  // cairo's drawing is flushed into the pixels
        for (SDL_Rect r : areas) SDL_BlitSurface(m.copyFrom, &r, m.surface, &r);
    }
    SDL_UpdateWindowSurfaceRects(m.window, areas.data(), static_cast<int>(areas.size()));
}

void Window::setTextInput(bool on) {
    if (on == static_cast<bool>(SDL_IsTextInputActive())) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    // Switching text input may hide and show the window again: that is no going away.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

void Window::setHandCursor(bool hand) {
    if (!ok() || hand == impl_->handShown) return;
    impl_->handShown = hand;
    if (hand && !impl_->hand) impl_->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_SetCursor(hand && impl_->hand ? impl_->hand : SDL_GetDefaultCursor());
}

double Window::doubleClickInterval() const {
    // SDL counts clicks with this interval: its hint when set, else its default of 500 ms.
    const char* hint = SDL_GetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME);
    const int ms = hint ? std::atoi(hint) : 0;
    return ms > 0 ? ms : 500;
}

void Window::Impl::translate(const SDL_Event& e, std::vector<WindowEvent>& out) {
    WindowEvent ev;
    switch (e.type) {
        case SDL_QUIT:
            ev.kind = WindowEvent::Kind::Quit;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return;
            ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp;
            buttonDown = e.type == SDL_MOUSEBUTTONDOWN;
            ev.buttonDown = buttonDown;
            toStage(e.button.x, e.button.y, ev.x, ev.y);
            break;
        case SDL_MOUSEMOTION:
            ev.kind = WindowEvent::Kind::PointerMove;
            ev.buttonDown = buttonDown;
            toStage(e.motion.x, e.motion.y, ev.x, ev.y);
            break;
        case SDL_MOUSEWHEEL: {
            ev.kind = WindowEvent::Kind::Wheel;
            ev.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (ev.wheel == 0) return;
            ev.buttonDown = buttonDown;
            toStage(e.wheel.mouseX, e.wheel.mouseY, ev.x, ev.y);
            break;
        }
        case SDL_FINGERDOWN:
            // Single touch points: the first finger down is the pointer until it lifts.
            if (touching) return;
            touching = true;
            activeTouch = e.tfinger.touchId;
            activeFinger = e.tfinger.fingerId;
            ev.kind = WindowEvent::Kind::PointerDown;
            ev.buttonDown = true;
            touchToStage(e.tfinger.x, e.tfinger.y, ev.x, ev.y);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!touching || e.tfinger.touchId != activeTouch || e.tfinger.fingerId != activeFinger) return;
            if (e.type == SDL_FINGERUP) touching = false;
            ev.kind = e.type == SDL_FINGERUP ? WindowEvent::Kind::PointerUp : WindowEvent::Kind::PointerMove;
            ev.buttonDown = touching;
            touchToStage(e.tfinger.x, e.tfinger.y, ev.x, ev.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto& k = e.key.keysym;
            if (e.type == SDL_KEYDOWN && ((k.sym == SDLK_v && (k.mod & KMOD_CTRL)) || (k.sym == SDLK_INSERT && (k.mod & KMOD_SHIFT)))) {
                // A paste arrives as typed text, on one line.
                ev.kind = WindowEvent::Kind::Text;
                if (char* clip = SDL_GetClipboardText()) {
                    for (const char* c = clip; *c; ++c) ev.text += (*c == '\n' || *c == '\r' || *c == '\t') ? ' ' : *c;
                    SDL_free(clip);
                }
                break;
            }
            auto code = keyCodeFromSdl(e.key.keysym.sym);
            if (!code) return;
            ev.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
            ev.keyCode = *code;
            ev.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            ev.charCode = charCodeOf(*code, ev.shift);
            break;
        }
        case SDL_TEXTINPUT:
            ev.kind = WindowEvent::Kind::Text;
            ev.text = e.text.text;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // The background is the window out of sight (minimised or hidden), as an app
                // behind another on a phone; another window taking the focus closes nothing.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!active) return;
                    active = false;
                    ev.kind = WindowEvent::Kind::Deactivate;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:  // a window that has the focus is in sight
                    if (active) return;
                    active = true;
                    ev.kind = WindowEvent::Kind::Activate;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    fresh = true;  // SDL makes the window's pixels anew
                    ev.kind = WindowEvent::Kind::Exposed;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    ev.kind = WindowEvent::Kind::Exposed;
                    break;
                default:
                    return;
            }
            break;
        default:
            return;
    }
    out.push_back(std::move(ev));
}

std::vector<WindowEvent> Window::poll(int timeoutMs) {
    std::vector<WindowEvent> events;
    SDL_Event e;
    std::fflush(stdout);  // the console is not flushed per line: what it holds goes out before a wait
    bool got = timeoutMs > 0 ? SDL_WaitEventTimeout(&e, timeoutMs) == 1 : SDL_PollEvent(&e) == 1;
    while (got) {
        impl_->translate(e, events);
        got = SDL_PollEvent(&e) == 1;
    }
    return events;
}

}  // namespace tq
