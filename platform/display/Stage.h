#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/time/Clock.h"

namespace tq {

class SimpleButton;

// The root of the display tree: its size, frame rate, keyboard focus and the frame ticker.
// The application and the test harness feed pointer, key and text input in through the
// input methods below, in stage units.
class Stage : public DisplayObjectContainer {
public:
    static std::shared_ptr<Stage> create(double width = 1024, double height = 768);
    ~Stage() override;
    // The most recently created stage that is still alive, or null.
    static std::shared_ptr<Stage> current();

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    // Sends "resize".
    void setSize(double width, double height);

    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);

    // Starts frame ticks on the clock every 1000 / frameRate ms (MovieClip::tickAll).
    void start();
    void stopTicking();
    bool ticking() const { return tickId_ != 0; }
    // One frame tick now.
    static void tick();

    // The object that receives keys (a text field, a clip, ...), or null.
    DisplayObject* focus() const;
    // Sends "focusOut" to the old and "focusIn" to the new object. Null clears the focus.
    void setFocus(DisplayObject* object);
    // An object taken off the stage: the focus, the object under the pointer, the one pressed
    // and the one last clicked are let go of when they are it or inside it. A weak reference
    // keeps the block of an object made with make_shared, so holding one would keep a closed
    // module's code open.
    void letGoOf(const DisplayObject& removed);
    // Whether a frame is drawn around a focused object that is no tab stop.
    bool stageFocusRect() const { return focusRect_; }
    void setStageFocusRect(bool v) { focusRect_ = v; }

    // What marks the focused object, in stage units: a ring around a tab stop (an object with
    // tabEnabled), else the plain frame while stageFocusRect is on; none for a hidden object,
    // the stage, or a text field that is no tab stop (its caret shows where typing goes).
    struct FocusMark {
        Rectangle bounds;  // the focused object's
        bool ring = false;
    };
    std::optional<FocusMark> focusMark() const;
    // The ring: this far outside the object's bounds, a dark line on a white one so it shows
    // on any colour.
    static constexpr double RING_GAP = 5;
    static constexpr double RING_WIDTH = 4;
    static constexpr double RING_HALO = 8;
    // Whether the object and every container around it are visible, on this stage.
    bool shows(const DisplayObject* object) const;

    // A request to draw again as soon as the current event or timer call has been handled
    // (the hand animation asks after each timer tick). The application's loop takes it.
    static void requestRedraw();
    static bool takeRedrawRequest();

    // Pointer input at a stage point: hit testing, "mouseDown", "mouseUp", "mouseMove",
    // "mouseOver"/"mouseOut" and "rollOver"/"rollOut", "click" when press and release hit the
    // same object; a press on an input text field gives it the focus.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    // The wheel turned by delta notches with the pointer at a stage point: "mouseWheel" to
    // the object under it.
    void pointerWheel(double x, double y, int delta);
    // Two clicks on the same object within this many ms make a double click; the application
    // sets the system's interval.
    static double doubleClickInterval();
    static void setDoubleClickInterval(double ms);
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    bool buttonDown() const { return buttonDown_; }

    // Key input: to the focused object (bubbling up to the stage), or to the stage itself when
    // nothing on the stage has the focus. Editing keys also edit a focused input field; Tab
    // (with shift: backwards) moves the focus to the next tab stop shown (input fields and
    // objects with tabEnabled), in display order; Enter on a tab stop that is no field clicks
    // it, when it shows and (a button) is enabled.
    void keyDown(int keyCode, std::uint32_t charCode = 0, bool shift = false);
    void keyUp(int keyCode, std::uint32_t charCode = 0);
    // Typed text (UTF-8) into the focused input field.
    void textInput(const std::string& utf8);

    // The object that takes pointer input at a stage point: the stage itself when nothing else.
    std::shared_ptr<DisplayObject> objectUnder(double x, double y);

protected:
    Stage(double width, double height);

private:
    void scheduleTick();
    void tabFocus(bool backwards);
    void press(DisplayObject& object);
    void updateOver(const std::shared_ptr<DisplayObject>& target, double x, double y);
    void sendMouse(const std::shared_ptr<DisplayObject>& target, const char* type, bool bubbles, double x,
                   double y, DisplayObject* related = nullptr, int delta = 0);

    double width_, height_;
    double frameRate_ = 30;
    TimeoutId tickId_ = 0;
    double tickOrigin_ = 0;
    std::uint64_t ticks_ = 0;
    bool focusRect_ = true;
    std::weak_ptr<DisplayObject> focus_;
    std::weak_ptr<DisplayObject> over_;
    std::weak_ptr<DisplayObject> pressed_;
    // The last click that may begin a double click: its object and time.
    std::weak_ptr<DisplayObject> clicked_;
    double clickedAt_ = 0;
    double mouseX_ = 0, mouseY_ = 0;
    bool buttonDown_ = false;
};

}  // namespace tq
