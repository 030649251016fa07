#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Console.h"

namespace tq {

class DisplayObject;
class Stage;

// Drives a headless application on virtual time, as a pupil would: clicks and taps go through
// real hit testing and bubbling, keys and text go to the focused object. Objects are found by
// a path of instance names, dot-separated ("login_frm.id_txt"), from a given object or the
// stage. While a harness lives it captures the console.
class Harness {
public:
    explicit Harness(double stageWidth = 1024, double stageHeight = 768, double frameRate = 30);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Application& app() { return app_; }
    Stage& stage() const { return app_.stage(); }

    // Lets virtual time pass: every frame, timer and delayed call due on the way runs.
    void advance(double ms);

    // The object at path, or null; then message() says what was found instead.
    std::shared_ptr<DisplayObject> find(std::string_view path, const DisplayObject* from = nullptr);
    template <class T>
    std::shared_ptr<T> find(std::string_view path, const DisplayObject* from = nullptr) {
        auto object = std::dynamic_pointer_cast<T>(find(path, from));
        if (!object && message_.empty()) message_ = std::string(path) + " is not of the kind asked for";
        return object;
    }
    // What the last failed step found instead ("" after a step that worked).
    const std::string& message() const { return message_; }

    // Moves the pointer to the centre of the object's bounds on the stage, presses and releases
    // there. False when the object is missing or not on the stage; when something else takes
    // the pointer there (a cover, a hidden or disabled object), it gets the click and message()
    // says so.
    bool click(std::string_view path, const DisplayObject* from = nullptr);
    // Press and release at a stage point.
    void tap(double x, double y);
    // Press at one point, move in steps to the other, release there.
    void drag(double x1, double y1, double x2, double y2, int steps = 8);
    // Gives the input text field the focus and types UTF-8 text into it (Korean too).
    bool type(std::string_view path, const std::string& text, const DisplayObject* from = nullptr);
    // Presses and releases a key by name: ENTER, ESCAPE, SPACE, LEFT, RIGHT, UP, DOWN, BACKSPACE,
    // TAB, DELETE, a letter or a digit; "SHIFT+" before the name holds shift.
    bool key(std::string_view name);

    void deactivate() { app_.deactivate(); }
    void activate() { app_.activate(); }

    bool screenshot(const std::string& pngPath, double scale = 1);

    // The console lines written since the harness started (or since clearTrace).
    const std::vector<std::string>& trace() const { return trace_; }
    // Whether any captured line contains text.
    bool traced(std::string_view text) const;
    // How many captured lines contain text.
    int tracedCount(std::string_view text) const;
    void clearTrace() { trace_.clear(); }

private:
    std::vector<std::string> trace_;
    std::string message_;
    Application app_;
    TraceSink previousSink_;
};

}  // namespace tq
