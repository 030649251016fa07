#include "platform/app/Window.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "platform/app/Console.h"
#include "platform/app/KeyCodes.h"
#include "platform/render/Image.h"

namespace tq {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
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
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (window || renderer) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Letterbox fit() const {
        int w = 0, h = 0;
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
        return Letterbox::fit(stageW, stageH, w, h);
    }

    // Window coordinates (logical points) to stage units, allowing for high-density displays.
    void toStage(double wx, double wy, double& sx, double& sy) const {
        int lw = 0, lh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &lw, &lh);
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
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

Window::Window(const std::string& title, int stageWidth, int stageHeight, double initialScale)
    : impl_(std::make_unique<Impl>()) {
    impl_->stageW = stageWidth;
    impl_->stageH = stageHeight;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        tq::trace(std::string("window: no video: ") + SDL_GetError());
        return;
    }
    // Mouse and touch stay apart: we translate touches ourselves into pointer events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Korean is composed in the input method's own window; the field gets the finished text.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    int w = static_cast<int>(std::lround(stageWidth * initialScale));
    int h = static_cast<int>(std::lround(stageHeight * initialScale));
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) {
        tq::trace(std::string("window: cannot open: ") + SDL_GetError());
        return;
    }
    // No vsync: presenting must not hold up the clock's timers.
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED);
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) tq::trace(std::string("window: no renderer: ") + SDL_GetError());
    SDL_StopTextInput();
}

Window::~Window() = default;

bool Window::ok() const { return impl_->window && impl_->renderer; }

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

void Window::present(const Image& picture) {
    if (!ok() || picture.empty()) return;
    Impl& m = *impl_;
    if (!m.texture || m.textureW != picture.width() || m.textureH != picture.height()) {
        if (m.texture) SDL_DestroyTexture(m.texture);
        // ARGB8888 in SDL's naming is cairo's ARGB32 in native order; cairo's pixels are
        // premultiplied, so blend as premultiplied (the stage is opaque anyway).
        m.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      picture.width(), picture.height());
        m.textureW = picture.width();
        m.textureH = picture.height();
        if (!m.texture) {
            tq::trace(std::string("window: no texture: ") + SDL_GetError());
            return;
        }
    }
    SDL_UpdateTexture(m.texture, nullptr, picture.data(), picture.stride());
    Letterbox box = m.fit();
    SDL_Rect dst{static_cast<int>(std::lround(box.offsetX)), static_cast<int>(std::lround(box.offsetY)),
                 static_cast<int>(std::lround(m.stageW * box.scale)), static_cast<int>(std::lround(m.stageH * box.scale))};
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    SDL_RenderCopy(m.renderer, m.texture, nullptr, &dst);
    SDL_RenderPresent(m.renderer);
}

void Window::setTextInput(bool on) {
    if (on == static_cast<bool>(SDL_IsTextInputActive())) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Window::setHandCursor(bool hand) {
    if (!ok() || hand == impl_->handShown) return;
    impl_->handShown = hand;
    if (hand && !impl_->hand) impl_->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_SetCursor(hand && impl_->hand ? impl_->hand : SDL_GetDefaultCursor());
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
            auto code = keyCodeFromSdl(e.key.keysym.sym);
            if (!code) return;
            ev.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
            ev.keyCode = *code;
            ev.charCode = charCodeOf(*code, (e.key.keysym.mod & KMOD_SHIFT) != 0);
            break;
        }
        case SDL_TEXTINPUT:
            ev.kind = WindowEvent::Kind::Text;
            ev.text = e.text.text;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // Minimising also takes the focus away; the program hears of it once.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!active) return;
                    active = false;
                    ev.kind = WindowEvent::Kind::Deactivate;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (active) return;
                    active = true;
                    ev.kind = WindowEvent::Kind::Activate;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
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
    bool got = timeoutMs > 0 ? SDL_WaitEventTimeout(&e, timeoutMs) == 1 : SDL_PollEvent(&e) == 1;
    while (got) {
        impl_->translate(e, events);
        got = SDL_PollEvent(&e) == 1;
    }
    return events;
}

}  // namespace tq
