/*
 * Turns pointer, key and text input in stage units into events on display objects, and drives
 * frame ticks from the clock. Pressing, moving and releasing store the pointer position, find a
 * target with search, let updateOver send the hover changes, then send their own event. Key input
 * goes to the focused object or else to the stage, and the built-in effect of the key follows
 * after the handlers have run. Focus, hovered, pressed and last-clicked objects are held weakly,
 * so code locks them before sending events, since a handler may remove or release them.
 */
#include "platform/display/Stage.h"

#include <algorithm>

#include "platform/app/KeyCodes.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace tq {

namespace {

// Weak, so the lifetime of a stage stays with whoever called create.
std::weak_ptr<Stage> g_current;
bool g_redraw = false;

// A hit with a null target means that something covers the point but nothing up to there takes
// pointer input. The containers around it may then take the hit themselves.
struct Hit {
    bool hit = false;
    DisplayObject* target = nullptr;
};

// Whether a point (in the units of the object's parent, given by parentMatrix) is cut away
// by the object's mask or clip rectangle.
bool clippedOut(const DisplayObject& o, const Matrix& parentMatrix, const Matrix& own, Point stagePt) {
    // The clip rectangle is in the object's own units, so the stage point goes back through the
    // full matrix.
    if (o.clipRect()) {
        Point l = own.inverted().apply(stagePt);
        if (!o.clipRect()->contains(l.x, l.y)) return true;
    }
    // A mask in the display tree is tested at the stage point. One without a parent is placed in
    // the units of the masked object's parent, so only parentMatrix is undone.
    if (const auto& mask = o.mask()) {
        if (mask->parent()) return !mask->hitTestPoint(stagePt.x, stagePt.y, true);
        Point l = parentMatrix.inverted().apply(stagePt);
        return !mask->hitTestPoint(l.x, l.y, true);
    }
    return false;
}

// Depth-first, front to back. A hit on something that takes no pointer input (a shape, an
// object with mouseEnabled off) goes to the nearest container around it that takes it.
Hit search(DisplayObject& o, const Matrix& parentMatrix, Point pt) {
    if (!o.visible() || o.isMask()) return {};
    Matrix own = parentMatrix * o.matrix();
    // Scaled to nothing, it and everything in it cover no point.
    if (!own.invertible()) return {};
    if (clippedOut(o, parentMatrix, own, pt)) return {};
    // Stays null for an object that takes no input; returning it with a hit passes the choice on
    // to the caller.
    DisplayObject* self = o.isInteractive() && o.mouseEnabled() ? &o : nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(&o); sprite && sprite->hitArea()) {
        const auto& area = sprite->hitArea();
        bool hit;
        if (area->parent()) {
            hit = area->hitTestPoint(pt.x, pt.y, true);
        } else {
            // A hit area outside the tree has no place on the stage, so the point is brought into
            // the sprite's units.
            Point l = own.inverted().apply(pt);
            hit = area->hitTestPoint(l.x, l.y, true);
        }
        return hit ? Hit{true, self} : Hit{};
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o)) {
        const auto& children = c->children();
        // The last child is drawn in front, so it is asked first and the first hit ends the
        // search.
        for (int i = static_cast<int>(children.size()) - 1; i >= 0; --i) {
            Hit r = search(*children[i], own, pt);
            if (!r.hit) continue;
            // With mouseChildren off, or when no object inside takes the hit, this container
            // answers in its place. A click on a plain shape inside a sprite thus reaches the
            // sprite. If self is null too, the container further out decides.
            if (c->mouseChildren() && r.target) return r;
            return {true, self};
        }
    }
    // The object's own drawing lies behind its children, so it is tested last.
    if (o.hitContent(own.inverted().apply(pt))) return {true, self};
    return {};
}

// Lists the object and its ancestors, innermost first. The shared pointers keep them alive while
// handlers that may take the tree apart run.
std::vector<std::shared_ptr<DisplayObject>> chainOf(const std::shared_ptr<DisplayObject>& o) {
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* p = o.get(); p; p = p->parent()) {
        if (auto s = p->weak_from_this().lock()) chain.push_back(std::move(s));
    }
    return chain;
}

bool inChain(const std::vector<std::shared_ptr<DisplayObject>>& chain, const DisplayObject* o) {
    return std::any_of(chain.begin(), chain.end(), [o](auto& c) { return c.get() == o; });
}

TextField* inputField(DisplayObject* o) {
    auto* field = dynamic_cast<TextField*>(o);
    return field && field->type() == TextFieldType::Input ? field : nullptr;
}

// The cast only satisfies inputField's parameter type; nothing is changed through it.
bool isTabStop(const DisplayObject* o) {
    return o && (o->tabEnabled() || inputField(const_cast<DisplayObject*>(o)));
}

// The tab stops shown, in display order (back to front, depth first).
void shownTabStops(DisplayObject& o, std::vector<DisplayObject*>& out) {
    // A hidden container hides everything in it, so the whole branch is skipped.
    if (!o.visible()) return;
    if (isTabStop(&o)) out.push_back(&o);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o)) {
        for (const auto& child : c->children()) shownTabStops(*child, out);
    }
}

}  // namespace

std::shared_ptr<Stage> Stage::create(double width, double height) {
    // The constructor is protected, which rules out make_shared here. A shared owner is required,
    // as scheduleTick and objectUnder call shared_from_this.
    std::shared_ptr<Stage> stage(new Stage(width, height));
    g_current = stage;
    return stage;
}

Stage::Stage(double width, double height) : width_(width), height_(height) {}

Stage::~Stage() { stopTicking(); }

std::shared_ptr<Stage> Stage::current() { return g_current.lock(); }

void Stage::setSize(double width, double height) {
    // Setting the same size again sends no event.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    markChanged();
    dispatchEvent(Event::RESIZE);
}

void Stage::setFrameRate(double fps) {
    // The rate is a divisor in scheduleTick, so zero and negative values leave the old rate in
    // force.
    if (fps <= 0 || fps == frameRate_) return;
    frameRate_ = fps;
    // Due times are a tick count times the period, so a new period needs a new origin and a count
    // from zero. Otherwise the ticks already counted would be measured with the wrong period.
    if (ticking()) {
        stopTicking();
        start();
    }
}

void Stage::start() {
    if (ticking()) return;
    tickOrigin_ = Clock::get().now();
    ticks_ = 0;
    scheduleTick();
}

void Stage::stopTicking() {
    if (tickId_) Clock::get().clearTimeout(tickId_);
    tickId_ = 0;
}

void Stage::scheduleTick() {
    const double period = 1000.0 / frameRate_;
    Clock& clock = Clock::get();
    // Counted from the origin rather than from the last tick, so lateness does not add up. At 30
    // frames per second the third tick is due 100 ms after the origin, even if the second ran late
    // at 70 ms.
    double due = tickOrigin_ + static_cast<double>(ticks_ + 1) * period;
    double now = clock.now();
    // Smaller delays, up to about 167 ms at 30 frames per second, are made up by timeouts with no
    // wait until the count has caught up.
    if (now - due > 5 * period) {
        // Far behind (the machine stalled): pick up from now instead of catching up.
        tickOrigin_ = now;
        ticks_ = 0;
        due = now + period;
    }
    // A waiting timeout must not keep the stage alive, so it holds a weak reference and does
    // nothing once the stage is gone.
    std::weak_ptr<Stage> weak = std::static_pointer_cast<Stage>(shared_from_this());
    // The ticker belongs to no module: stopping one must not stop the frames.
    ModuleScope shell(kShellModule);
    tickId_ = clock.setTimeout(std::max(0.0, due - now), [weak] {
        auto stage = weak.lock();
        if (!stage) return;
        // The fired id is dropped and the next tick booked before the frame code runs. That code
        // can therefore call stopTicking and cancel the coming tick, and an exception from it does
        // not end the ticking.
        stage->tickId_ = 0;
        ++stage->ticks_;
        stage->scheduleTick();
        tick();
    });
}

void Stage::tick() { MovieClip::tickAll(); }

void Stage::requestRedraw() { g_redraw = true; }

// Reading clears the flag, so several requests between two calls lead to one redraw.
bool Stage::takeRedrawRequest() {
    bool r = g_redraw;
    g_redraw = false;
    return r;
}

// An object that has left this stage no longer counts as focused, even while focus_ still refers
// to it.
DisplayObject* Stage::focus() const {
    auto f = focus_.lock();
    if (!f || f->stage() != this) return nullptr;
    return f.get();
}

// Walks up from each held object, and drops the reference if the removed object is on the way.
// References that have already expired are reset as well, which releases their memory block.
void Stage::letGoOf(const DisplayObject& removed) {
    for (auto* held : {&focus_, &over_, &pressed_, &clicked_}) {
        auto object = held->lock();
        for (const DisplayObject* o = object.get(); o; o = o->parent()) {
            if (o == &removed) object = nullptr;
        }
        if (!object) held->reset();
    }
}

void Stage::setFocus(DisplayObject* object) {
    DisplayObject* old = focus();
    if (old == object) {
        // focus() is also null for an object off the stage. Resetting here keeps that object from
        // regaining the focus when it is put back.
        if (!object) focus_.reset();
        return;
    }
    // Both objects are locked before the first event, because a handler may release either one.
    // focus_ changes before the events too, so handlers asking for the focus see the new object.
    auto oldHold = old ? old->weak_from_this().lock() : nullptr;
    auto newHold = object ? object->weak_from_this().lock() : nullptr;
    focus_ = newHold;
    markChanged();
    if (oldHold) {
        FocusEvent out(FocusEvent::FOCUS_OUT, object);
        oldHold->dispatchEvent(out);
    }
    if (newHold) {
        FocusEvent in(FocusEvent::FOCUS_IN, old);
        newHold->dispatchEvent(in);
    }
}

bool Stage::shows(const DisplayObject* object) const {
    if (!object || object->stage() != this) return false;
    for (const DisplayObject* p = object; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

std::optional<Stage::FocusMark> Stage::focusMark() const {
    DisplayObject* focused = focus();
    if (!focused || focused == this || !shows(focused)) return std::nullopt;
    const bool ring = focused->tabEnabled();
    if (!ring && (!focusRect_ || dynamic_cast<TextField*>(focused))) return std::nullopt;
    Rectangle r = focused->getBounds(this);
    // With empty bounds there is nothing to draw a mark around.
    if (r.isEmpty()) return std::nullopt;
    return FocusMark{r, ring};
}

// A miss, or a hit that no object takes, gives the stage itself, so callers need no null check.
std::shared_ptr<DisplayObject> Stage::objectUnder(double x, double y) {
    Hit hit = search(*this, Matrix{}, {x, y});
    if (hit.target) {
        if (auto p = hit.target->weak_from_this().lock()) return p;
    }
    return shared_from_this();
}

void Stage::sendMouse(const std::shared_ptr<DisplayObject>& target, const char* type, bool bubbles, double x,
                      double y, DisplayObject* related, int delta) {
    // The event carries the current buttonDown_, so pointerDown and pointerUp set that first.
    Point local = target->globalToLocal({x, y});
    MouseEvent e(type, bubbles, x, y, local.x, local.y, buttonDown_, related, delta);
    target->dispatchEvent(e);
}

// Sends the events for leaving first, innermost object outwards, then those for entering,
// outermost inwards. Roll events skip containers in both chains: going from one child of a panel
// to another rolls out of the first and into the second, while the panel gets no roll event.
void Stage::updateOver(const std::shared_ptr<DisplayObject>& target, double x, double y) {
    auto old = over_.lock();
    if (old == target) return;
    over_ = target;
    auto oldChain = old ? chainOf(old) : std::vector<std::shared_ptr<DisplayObject>>{};
    auto newChain = target ? chainOf(target) : std::vector<std::shared_ptr<DisplayObject>>{};
    if (old) {
        if (auto* button = dynamic_cast<SimpleButton*>(old.get())) button->setState(SimpleButton::State::Up);
        sendMouse(old, MouseEvent::MOUSE_OUT, true, x, y, target.get());
        for (auto& o : oldChain) {
            if (!inChain(newChain, o.get())) sendMouse(o, MouseEvent::ROLL_OUT, false, x, y, target.get());
        }
    }
    if (target) {
        if (auto* button = dynamic_cast<SimpleButton*>(target.get())) {
            // Dragging off a pressed button and back onto it shows it pressed again.
            bool held = buttonDown_ && pressed_.lock() == target;
            button->setState(held ? SimpleButton::State::Down : SimpleButton::State::Over);
        }
        sendMouse(target, MouseEvent::MOUSE_OVER, true, x, y, old.get());
        for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
            if (!inChain(oldChain, it->get())) sendMouse(*it, MouseEvent::ROLL_OVER, false, x, y, old.get());
        }
    }
}

void Stage::pointerDown(double x, double y) {
    mouseX_ = x, mouseY_ = y;
    buttonDown_ = true;
    auto target = objectUnder(x, y);
    // Set before updateOver, which needs it to show a newly reached button as held.
    pressed_ = target;
    updateOver(target, x, y);
    // updateOver does nothing when the pointer was already over the button, so the pressed look is
    // set here as well.
    if (auto* button = dynamic_cast<SimpleButton*>(target.get())) button->setState(SimpleButton::State::Down);
    if (auto* field = inputField(target.get()); field && focus() != field) {
        // Pressing a field puts the caret after its text, where a pupil's typing goes on.
        setFocus(field);
        field->setSelection(field->length(), field->length());
    }
    sendMouse(target, MouseEvent::MOUSE_DOWN, true, x, y);
}

void Stage::pointerMove(double x, double y) {
    mouseX_ = x, mouseY_ = y;
    auto target = objectUnder(x, y);
    updateOver(target, x, y);
    sendMouse(target, MouseEvent::MOUSE_MOVE, true, x, y);
}

void Stage::pointerUp(double x, double y) {
    mouseX_ = x, mouseY_ = y;
    buttonDown_ = false;
    auto target = objectUnder(x, y);
    // The local copy keeps the pressed object alive through the handlers below. Clearing the
    // member means a later release cannot pair with this press.
    auto pressed = pressed_.lock();
    pressed_.reset();
    updateOver(target, x, y);
    if (auto* button = dynamic_cast<SimpleButton*>(pressed.get())) {
        button->setState(pressed == target ? SimpleButton::State::Over : SimpleButton::State::Up);
    }
    sendMouse(target, MouseEvent::MOUSE_UP, true, x, y);
    // A press and release on different objects make no click, nor does a release whose pressed
    // object is gone.
    if (!pressed || pressed != target) return;
    const double now = Clock::get().now();
    bool doubles = false;
    // It is enough that the target or one container around it asks for double clicks.
    for (DisplayObject* o = target.get(); o && !doubles; o = o->parent()) doubles = o->doubleClickEnabled();
    // With an interval of 500 ms, clicks at 0, 400 and 700 ms send click, doubleClick and click:
    // the second replaces its click, and the third starts afresh.
    if (doubles && clicked_.lock() == target && now - clickedAt_ <= doubleClickInterval()) {
        // A third click begins the next pair.
        clicked_.reset();
        sendMouse(target, MouseEvent::DOUBLE_CLICK, true, x, y);
        return;
    }
    // Stored before sending, so that a letGoOf made by a click handler can still clear it.
    clicked_ = target;
    clickedAt_ = now;
    sendMouse(target, MouseEvent::CLICK, true, x, y);
}

// Turning the wheel stores the position but leaves the hover state as it was.
void Stage::pointerWheel(double x, double y, int delta) {
    if (delta == 0) return;
    mouseX_ = x, mouseY_ = y;
    sendMouse(objectUnder(x, y), MouseEvent::MOUSE_WHEEL, true, x, y, nullptr, delta);
}

namespace {
// One value shared by all stages.
double doubleClickMs = 500;
}

double Stage::doubleClickInterval() { return doubleClickMs; }
void Stage::setDoubleClickInterval(double ms) { doubleClickMs = ms; }

void Stage::keyDown(int keyCode, std::uint32_t charCode, bool shift) {
    DisplayObject* f = focus();
    auto target = f ? f->weak_from_this().lock() : nullptr;
    if (!target) target = shared_from_this();
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode, charCode, shift);
    // Handlers run first and may move the focus, so the steps below ask for focus() again.
    target->dispatchEvent(e);
    // A focused object that is no tab stop keeps the focus when Tab is pressed.
    if (keyCode == Keys::TAB && (!focus() || isTabStop(focus()))) {
        tabFocus(shift);
        return;
    }
    // The focus must still be where it was before the event, so an Enter whose handler moves the
    // focus to a button does not also click that button.
    if (keyCode == Keys::ENTER && f && focus() == f && f->tabEnabled() && !inputField(f)) {
        press(*f);
        return;
    }
    // Editing keys edit the field that has the focus now.
    if (auto* field = inputField(focus())) {
        switch (keyCode) {
            case Keys::BACKSPACE: field->typeBackspace(); break;
            case Keys::DELETE: field->typeDelete(); break;
            case Keys::LEFT: field->moveCaret(-1); break;
            case Keys::RIGHT: field->moveCaret(1); break;
            case Keys::HOME: field->setSelection(0, 0); break;
            case Keys::END: field->setSelection(field->length(), field->length()); break;
            case Keys::ENTER:
                if (field->multiline()) field->typeText("\r");
                break;
            default: break;
        }
    }
}

void Stage::tabFocus(bool backwards) {
    std::vector<DisplayObject*> stops;
    shownTabStops(*this, stops);
    if (stops.empty()) return;
    // Without a focus nothing matches, and the walk starts at the first stop, or at the last when
    // going backwards.
    const auto at = std::find(stops.begin(), stops.end(), focus());
    std::size_t next;
    if (at == stops.end()) {
        next = backwards ? stops.size() - 1 : 0;
    } else {
        const std::size_t i = static_cast<std::size_t>(at - stops.begin());
        // Wraps at both ends. Adding size - 1 steps back without going below zero in unsigned
        // arithmetic: with three stops, going back from 0 gives (0 + 2) % 3 = 2.
        next = backwards ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
    }
    DisplayObject* stop = stops[next];
    // With a single stop that already has the focus, its caret stays where it is.
    if (stop == focus()) return;
    setFocus(stop);
    if (auto* field = inputField(stop)) field->setSelection(field->length(), field->length());
}

void Stage::press(DisplayObject& object) {
    // Only what the pupil could click: shown, and a button not switched off.
    if (!shows(&object)) return;
    if (auto* button = dynamic_cast<SimpleButton*>(&object); button && !button->enabled()) return;
    auto hold = object.weak_from_this().lock();
    if (!hold) return;
    // The click is reported at the middle of the bounds: x 100 and width 40 give 120. No press or
    // release events go with it.
    const Rectangle r = object.getBounds(this);
    sendMouse(hold, MouseEvent::CLICK, true, r.x + r.width / 2, r.y + r.height / 2);
}

void Stage::keyUp(int keyCode, std::uint32_t charCode) {
    DisplayObject* f = focus();
    auto target = f ? f->weak_from_this().lock() : nullptr;
    if (!target) target = shared_from_this();
    KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode, charCode);
    target->dispatchEvent(e);
}

void Stage::textInput(const std::string& utf8) {
    // Text typed while no input field has the focus is dropped.
    if (auto* field = inputField(focus())) field->typeText(utf8);
}

}  // namespace tq
