/*
 * Draws a labelled picture button, follows the mouse and keeps one choice per group. The looks are
 * frame labels of Image. setCheck and setEnabled decide whether the button reacts: a selected or
 * disabled one loses its call slots and its listeners together. In a group, a press releases the
 * current choice, a release on the button makes it the new one, and a release elsewhere restores
 * the old. chang reports a finished click and overChang the hovering, while typeCode holds the
 * latest mouse event.
 */
#include "src/student/kit/Button.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/display/Stage.h"
#include "shell/CDebug.h"
#include "src/student/kit/Group.h"

namespace practice {

// Style numbers index this table, so setStyle(3) shows "blue"; changing the order changes the look
// of existing buttons.
const char* const Button::LOOKS[LOOK_COUNT] = {"red",  "yellow", "green", "blue",  "black",
                                              "sky",  "over",   "down",  "over2", "down2"};

// The same numbers that the handlers put into typeCode.
const std::map<std::string, int> Button::event = {
    {"mouseUp", 0}, {"mouseDown", 1}, {"mouseMove", 2}, {"mouseOver", 3}, {"mouseOut", 4}};

Button::Button() {
    addEventListener(tq::Event::REMOVED, [this](tq::Event& e) {
        // A button taken away while hovered or pressed comes back with its idle look. The event
        // also bubbles up from children, hence the target test.
        if (e.target() == this) showLook(idleLook_);
    });
    // A placed button gets its scale after it was built; it moves onto the picture here.
    addEventListener(tq::Event::ADDED, [this](tq::Event& e) {
        if (e.target() == this) takeScale();
    });
}

Button::~Button() {
    // This listener sits on the stage, not on the button, and so has to be removed by hand; the
    // weak pointer covers a stage that went first.
    if (auto stage = outsideStage_.lock()) stage->removeEventListener(outside_);
}

void Button::init() {
    // Mouse events then name the button as their target, not its picture or label.
    setMouseChildren(false);
    setButtonMode(true);
    takeScale();
    setHitArea(Image);
}

// Moves the button's scale onto the picture so that the label is not stretched: a button at 2 with
// a picture at 1 becomes 1 and 2. Calling it again changes no scale, since the button's own is 1
// by then.
void Button::takeScale() {
    if (Image && (scaleX() != 1 || scaleY() != 1)) {
        Image->setScaleX(Image->scaleX() * scaleX());
        Image->setScaleY(Image->scaleY() * scaleY());
        setScaleX(1);
        setScaleY(1);
    }
    layLabel();
    centreLabel();
}

void Button::layLabel() {
    if (!Text || !Image) return;
    // Leaves 4 on each side: a picture 100 wide gives a label 92 wide.
    Text->setWidth(Image->width() - 8);
    Text->setX(4);
}

void Button::centreLabel() {
    if (!Text || !Image) return;
    // Centred, then raised by 2: a height of 30 with text of 16 gives y = 5.
    Text->setY(std::floor((Image->height() - Text->textHeight()) * 0.5) - 2);
}

void Button::setData(const std::string& label, std::function<void(Button&)> onChange, double value,
                     std::shared_ptr<Group> inGroup, std::string key, std::string altText) {
    setText(label);
    chang = std::move(onChange);
    group = std::move(inGroup);
    code = value;
    type = std::move(key);
    alt = std::move(altText);
    // Comes last because it also makes the button clickable, with the new data already in place.
    setCheck(false);
}

void Button::releaseData() {
    CDebug::out("Button.releaseData.0");
    setText("");
    chang = nullptr;
    group.reset();
    type.clear();
    alt.clear();
    code = 0;
    setCheck(false);
    // Must follow setCheck(false), which has just attached the listeners again.
    detachHandlers();
}

std::string Button::text() const { return Text ? Text->text() : std::string(); }

void Button::setText(const std::string& label) {
    if (!Text) return;
    Text->setText(label);
    // The text height may have changed with the label.
    centreLabel();
}

void Button::setLookWidth(double w) {
    if (!Image || w <= 0) return;
    Image->setWidth(w);
    layLabel();
    centreLabel();
}

void Button::setStyle(int look) {
    idleLook_ = look;
    showLook(idleLook_);
}

// Adds to the present looks instead of setting them, so calls pile up; a shift of 2 leads from
// "over" to "over2" and from "down" to "down2".
void Button::setOverStyle(int n) {
    overLook_ += n;
    downLook_ += n;
}

std::string Button::look() const { return Image ? Image->currentFrameLabel() : std::string(); }

void Button::showLook(int index) {
    if (!Image) return;
    // An index outside the table falls back to its nearest end.
    const int look = std::clamp(index, 0, LOOK_COUNT - 1);
    try {
        Image->gotoAndStop(std::string(LOOKS[look]));
    } catch (const std::exception&) {
        // A picture without that look keeps the one it shows.
    }
}

// Unchecking leaves the group's target as it is; onReleaseOutside depends on that to find the
// choice it must restore.
void Button::setCheck(bool selected) {
    if (selected) {
        setButtonMode(false);
        if (group) {
            // The target may be this very button; it is then released here and made deaf again
            // below.
            if (auto previous = group->target()) previous->setCheck(false);
            group->setTarget(self<Button>());
        }
        showLook(downLook_);
        becomeDeaf();
    } else {
        setButtonMode(true);
        showLook(idleLook_);
        becomeClickable();
    }
}

void Button::setEnabled(bool on) {
    if (on) {
        setAlpha(1);
        setButtonMode(true);
        showLook(idleLook_);
        becomeClickable();
    } else {
        setAlpha(0.5);
        setButtonMode(false);
        showLook(disabledLook_);
        becomeDeaf();
    }
}

void Button::becomeClickable() {
    clickable_ = true;
    fillSlots();
    attachHandlers();
}

void Button::becomeDeaf() {
    clickable_ = false;
    emptySlots();
    detachHandlers();
}

void Button::fillSlots() {
    mouseDown = [this](tq::MouseEvent& e) { down(e); };
    mouseUp = [this](tq::MouseEvent& e) { up(e); };
    mouseOver = [this](tq::MouseEvent& e) { over(e); };
    mouseOut = [this](tq::MouseEvent& e) { out(e); };
    mouseMove = [this](tq::MouseEvent& e) { move(e); };
}

void Button::emptySlots() { mouseDown = mouseUp = mouseOver = mouseOut = mouseMove = nullptr; }

void Button::attachHandlers() {
    // Repeated calls would otherwise register every handler twice.
    detachHandlers();
    auto mouse = [this](void (Button::*handler)(tq::MouseEvent&)) {
        return [this, handler](tq::Event& e) {
            if (auto* m = e.as<tq::MouseEvent>()) (this->*handler)(*m);
        };
    };
    press_ = addEventListener(tq::MouseEvent::MOUSE_DOWN, mouse(&Button::onPress), alive_);
    release_ = addEventListener(tq::MouseEvent::MOUSE_UP, mouse(&Button::onRelease), alive_);
    moveOver_ = addEventListener(tq::MouseEvent::MOUSE_MOVE, [this](tq::Event&) { typeCode = 2; }, alive_);
    enter_ = addEventListener(tq::MouseEvent::ROLL_OVER, mouse(&Button::onEnter), alive_);
    leave_ = addEventListener(tq::MouseEvent::ROLL_OUT, mouse(&Button::onLeave), alive_);
}

void Button::detachHandlers() {
    for (tq::ListenerId id : {press_, release_, moveOver_, enter_, leave_}) removeEventListener(id);
    press_ = release_ = moveOver_ = enter_ = leave_ = 0;
    // Going deaf in the middle of a press must also end the wait for a release on the stage.
    if (auto stage = outsideStage_.lock()) stage->removeEventListener(outside_);
    outside_ = 0;
    pressed_ = false;
}

void Button::onPress(tq::MouseEvent&) {
    CDebug::out("Button.hndl_msDown.0");
    showLook(downLook_);
    if (group) {
        // Only the look and the listeners change here; the group still remembers this button until
        // another is checked.
        if (auto selected = group->target()) selected->setCheck(false);
    }
    typeCode = 1;
    // A release anywhere else ends the press too; only the stage hears it.
    if (auto* s = stage()) {
        // A press whose release never arrived may have left its listener behind.
        if (auto previous = outsideStage_.lock()) previous->removeEventListener(outside_);
        auto shared = std::dynamic_pointer_cast<tq::Stage>(s->shared_from_this());
        outsideStage_ = shared;
        outside_ = s->addEventListener(
            tq::MouseEvent::MOUSE_UP,
            [this](tq::Event& e) {
                auto* under = e.targetAs<tq::DisplayObject>();
                if (under && contains(under)) return;  // our own release handler took it
                onReleaseOutside();
            },
            alive_);
    }
    pressed_ = true;
}

void Button::onRelease(tq::MouseEvent&) {
    CDebug::out("Button.hndl_msUp.0");
    if (auto stage = outsideStage_.lock()) stage->removeEventListener(outside_);
    outside_ = 0;
    pressed_ = false;
    showLook(overLook_);
    auto keep = self<Button>();  // chang may let go of the view that holds us
    // Selects before chang runs, so the callback already finds this button as the group's target.
    if (group) setCheck(true);
    typeCode = 0;
    if (chang) chang(*this);
}

void Button::onReleaseOutside() {
    CDebug::out("Button.hndl_msUp.0");
    if (auto stage = outsideStage_.lock()) stage->removeEventListener(outside_);
    outside_ = 0;
    pressed_ = false;
    if (group) {
        // Checks the remembered choice again, which the press had released; with no earlier choice
        // the group stays without one.
        if (auto selected = group->target()) selected->setCheck(true);
    }
    showLook(idleLook_);
}

void Button::onEnter(tq::MouseEvent& e) {
    showLook(e.buttonDown() ? downLook_ : overLook_);
    typeCode = 3;
    callOverChang();
}

void Button::onLeave(tq::MouseEvent& e) {
    showLook(e.buttonDown() ? overLook_ : idleLook_);
    typeCode = 4;
    callOverChang();
}

void Button::callOverChang() {
    if (!overChang) return;
    try {
        overChang(*this);
    } catch (const std::exception&) {
        // A failing hover callback is ignored.
    }
}

// What the call slots run by default: a log line or nothing. Clicks from the mouse go through
// onPress and onRelease instead.
void Button::down(tq::MouseEvent&) { CDebug::out("Button.down.0"); }
void Button::up(tq::MouseEvent&) { CDebug::out("Button.up.0"); }
void Button::move(tq::MouseEvent&) {}
void Button::over(tq::MouseEvent&) {}
void Button::out(tq::MouseEvent&) {}

// Runs a slot from code, without a real mouse event being dispatched. Returns false when the slot
// is empty, as on a selected or disabled button, and for Chang, which has no slot here.
bool Button::mouseCall(Call which, tq::MouseEvent& e) {
    std::function<void(tq::MouseEvent&)>* slot = nullptr;
    switch (which) {
    case Call::Down: slot = &mouseDown; break;
    case Call::Up: slot = &mouseUp; break;
    case Call::Move: slot = &mouseMove; break;
    case Call::Over: slot = &mouseOver; break;
    case Call::Out: slot = &mouseOut; break;
    case Call::Chang: return false;
    }
    if (!slot || !*slot) return false;
    auto keep = *slot;  // the call may empty the slot
    keep(e);
    return true;
}

}  // namespace practice
