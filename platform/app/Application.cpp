/*
 * Ties one stage to a clock and, unless headless, to a window, and runs the loop that drives them.
 * With a window, each pass runs the calls that are due, redraws if something changed, then waits
 * for events and hands them to the stage. Headless, a pass just moves virtual time on by one
 * frame. A record of the last drawing, kept beside the window, decides whether the next one covers
 * the whole canvas or only the changed parts.
 */
#include "platform/app/Application.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Console.h"
#include "platform/app/Window.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "platform/sound/Mixer.h"
#include "platform/time/Clock.h"

namespace tq {
namespace {

// Not an owner. A newer application takes the slot over, and a destructor clears it only if it
// still holds its own address, so an older one dying later leaves the newer in place.
Application* g_current = nullptr;

// The longest the loop sleeps without an event or a due call (to notice a quit request).
constexpr double kMaxWaitMs = 100;

}  // namespace

// Exists only when not headless; redraw and runWindow dereference it without a test, so they must
// not be reached headless.
struct Application::WindowState {
    std::unique_ptr<Window> window;
    std::uint64_t drawnChanges = 0;
    // True from the start, so the first pass draws even if the change count still equals
    // drawnChanges.
    bool needsDraw = true;
    bool exposed = true;  // the window's pixels must all be shown again
    Letterbox drawnBox;
};

Application::Application(ApplicationOptions options)
    : options_(std::move(options)), renderer_(std::make_unique<Renderer>()) {
    if (g_current) tq::trace("Application: a second application replaces the first");
    g_current = this;
    // The clock comes first: everything made from here on waits on it.
    if (options_.headless)
        Clock::use(std::make_unique<VirtualClock>());
    else
        Clock::use(std::make_unique<RealClock>());
    // Sound follows the clock: the audio device with a window, the null device headless.
    if (options_.headless)
        Mixer::get().useNullDevice();
    else
        Mixer::get().openAudioDevice();
    stage_ = Stage::create(options_.stageWidth, options_.stageHeight);
    stage_->setFrameRate(options_.frameRate);
    stage_->start();
    if (!options_.headless) {
        // Kept even when the window fails to open: windowError reads the reason from it, and
        // hasWindow and runWindow test ok().
        window_ = std::make_unique<WindowState>();
        window_->window = std::make_unique<Window>(options_.title, static_cast<int>(options_.stageWidth),
                                                   static_cast<int>(options_.stageHeight), options_.windowScale,
                                                   options_.offscreenWindow);
        if (window_->window->ok()) Stage::setDoubleClickInterval(window_->window->doubleClickInterval());
        if (!options_.icon.empty()) window_->window->setIcon(options_.icon);
    }
}

Application::~Application() {
    // The stage is shared through stagePtr() and may outlive this object, so its ticking is
    // stopped explicitly.
    stage_->stopTicking();
    // Releases the audio device; sounds left over mix into the null device.
    Mixer::get().useNullDevice();
    window_.reset();
    if (g_current == this) g_current = nullptr;
}

Application* Application::current() { return g_current; }

bool Application::hasWindow() const { return window_ && window_->window->ok(); }

std::string Application::windowError() const {
    if (!window_) return "headless: no window";
    return window_->window->error();
}

Stage& Application::stage() const { return *stage_; }
Renderer& Application::renderer() const { return *renderer_; }

void Application::advance(double ms) {
    if (auto* clock = dynamic_cast<VirtualClock*>(&Clock::get()))
        clock->advance(ms);
    else
        tq::trace("Application.advance: the clock is not virtual");
}

void Application::deactivate() {
    // A repeated call dispatches nothing, so the stage gets the two events strictly in turn,
    // DEACTIVATE first because active_ starts true.
    if (!active_) return;
    active_ = false;
    stage_->dispatchEvent(Event::DEACTIVATE);
}

void Application::activate() {
    if (active_) return;
    active_ = true;
    stage_->dispatchEvent(Event::ACTIVATE);
}

double Application::fullScreenWidth() const {
    int w = 0, h = 0;
    // Without a window, or if the size stays 0, the stage's width is the answer.
    if (hasWindow()) window_->window->screenSize(w, h);
    return w > 0 ? w : stage_->stageWidth();
}

double Application::fullScreenHeight() const {
    int w = 0, h = 0;
    if (hasWindow()) window_->window->screenSize(w, h);
    return h > 0 ? h : stage_->stageHeight();
}

double Application::contentScale() const { return hasWindow() ? window_->window->letterbox().scale : 1; }

Image Application::screenshot(double scale) const {
    return renderer_->renderStage(*stage_, scale, options_.background);
}

int Application::run() {
    // Cleared here, so a quit() made before run() has no effect.
    quitting_ = false;
    if (!options_.headless) return runWindow();
    // At 30 frames a second a step is 33.3 ms. Rates below 1 count as 1, which avoids a division
    // by zero and limits a step to 1000 ms. The rate is read once, so a later change does not
    // alter the step.
    const double step = 1000.0 / std::max(1.0, stage_->frameRate());
    while (!quitting_) advance(step);
    return 0;
}

void Application::redraw() {
    WindowState& w = *window_;
    w.window->setStageSize(static_cast<int>(stage_->stageWidth()), static_cast<int>(stage_->stageHeight()));
    bool fresh = false;
    Image* canvas = w.window->canvas(fresh);
    // Noted before drawing, so a change made while drawing still differs from the count and brings
    // another redraw.
    w.drawnChanges = DisplayObject::changeCount();
    w.needsDraw = false;
    // With no canvas, exposed keeps its value, so a pending full redraw is not lost.
    if (!canvas) return;
    const Letterbox box = w.window->letterbox();
    // Old pixels can be reused only if the canvas is the same and the stage sits where it did;
    // otherwise everything is drawn again, bars included.
    fresh = fresh || w.exposed || box.scale != w.drawnBox.scale || box.offsetX != w.drawnBox.offsetX ||
            box.offsetY != w.drawnBox.offsetY;
    w.drawnBox = box;
    if (fresh) canvas->fill(0xFF000000);  // the bars
    // Maps stage units to canvas pixels. A 1024x768 stage in a 1920x1080 canvas has scale 1.40625
    // and offsets 240 and 0, so its centre (512, 384) lands on (960, 540).
    Matrix toPixels;
    toPixels.a = toPixels.d = box.scale;
    toPixels.tx = box.offsetX;
    toPixels.ty = box.offsetY;
    std::vector<PixelRect> drawn = renderer_->drawFrame(*stage_, *canvas, toPixels, options_.background, fresh);
    w.exposed = false;
    if (fresh)
        w.window->present();
    else if (!drawn.empty())
        w.window->present(drawn);
}

namespace {

// Whether the pointer over this object shows a hand: a button, or a sprite in button mode.
bool wantsHand(DisplayObject* o) {
    // Walks from the object up through its parents, and the first button or button-mode sprite
    // decides. A disabled button therefore ends the search with no hand, even inside a sprite that
    // would show one. A null object gives false.
    for (; o; o = o->parent()) {
        if (auto* b = dynamic_cast<SimpleButton*>(o)) return b->enabled() && b->useHandCursor();
        if (auto* s = dynamic_cast<Sprite*>(o); s && s->buttonMode()) return s->useHandCursor();
    }
    return false;
}

}  // namespace

int Application::runWindow() {
    WindowState& w = *window_;
    if (!w.window->ok()) return 1;

    while (!quitting_) {
        Clock& clock = Clock::get();
        // Due calls run before the drawing, so what they change on the stage is shown in this same
        // pass.
        clock.runDue();

        // The window system sends text only while an input field has the focus.
        auto* field = dynamic_cast<TextField*>(stage_->focus());
        w.window->setTextInput(field && field->type() == TextFieldType::Input);

        bool asked = Stage::takeRedrawRequest();
        if (asked || w.needsDraw || DisplayObject::changeCount() != w.drawnChanges) redraw();

        auto* real = dynamic_cast<RealClock*>(&clock);
        double until = real ? real->untilNextDue() : 0;
        // Rounded up, since waking a fraction of a millisecond early would make the loop spin
        // until the call is due. 12.3 ms waits 13, 250 ms waits 100, and a negative value (nothing
        // due) waits 100. A clock that is not real gives 0, so polling does not wait.
        int wait = static_cast<int>(std::ceil(until < 0 ? kMaxWaitMs : std::min(until, kMaxWaitMs)));
        bool moved = false;
        for (const WindowEvent& e : w.window->poll(wait)) {
            switch (e.kind) {
                // Only sets the flag: the remaining events of this batch still reach the stage
                // before the loop ends.
                case WindowEvent::Kind::Quit: quitting_ = true; break;
                case WindowEvent::Kind::PointerDown: stage_->pointerDown(e.x, e.y); break;
                case WindowEvent::Kind::PointerMove: stage_->pointerMove(e.x, e.y), moved = true; break;
                case WindowEvent::Kind::PointerUp: stage_->pointerUp(e.x, e.y); break;
                case WindowEvent::Kind::Wheel: stage_->pointerWheel(e.x, e.y, e.wheel); break;
                case WindowEvent::Kind::KeyDown: stage_->keyDown(e.keyCode, e.charCode, e.shift); break;
                case WindowEvent::Kind::KeyUp: stage_->keyUp(e.keyCode, e.charCode); break;
                case WindowEvent::Kind::Text: stage_->textInput(e.text); break;
                case WindowEvent::Kind::Deactivate: deactivate(); break;
                case WindowEvent::Kind::Activate: activate(); break;
                case WindowEvent::Kind::Exposed: w.needsDraw = w.exposed = true; break;
            }
        }
        // Done once per batch, after the last move, so a burst of moves costs one hit test here.
        if (moved) w.window->setHandCursor(wantsHand(stage_->objectUnder(stage_->mouseX(), stage_->mouseY()).get()));
    }
    return 0;
}

}  // namespace tq
