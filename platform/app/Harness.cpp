/*
 * Plays a user's part against a headless application, turning named steps into pointer, key and
 * text input on its stage. Steps that name an object first walk the display tree with find, then
 * act on the result. A step that fails returns null or false and leaves its reason in one shared
 * message, which the next lookup or key press clears, so read it before going on. Console lines
 * are collected all the while for the trace queries.
 */
#include "platform/app/Harness.h"

#include <algorithm>

#include "platform/app/Console.h"
#include "platform/app/KeyCodes.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"
#include "platform/time/Clock.h"

namespace tq {
namespace {

ApplicationOptions headless(double width, double height, double frameRate) {
    ApplicationOptions o;
    o.headless = true;
    o.stageWidth = width;
    o.stageHeight = height;
    o.frameRate = frameRate;
    return o;
}

// Lists the direct children for find's error message, so a mistyped path shows the names that
// would have worked.
std::string childNames(const DisplayObjectContainer& c) {
    std::string names;
    for (const auto& child : c.children()) {
        if (!names.empty()) names += ", ";
        names += child->name().empty() ? "(unnamed)" : child->name();
    }
    return names.empty() ? "no children" : "children: " + names;
}

// An object counts as within itself; a null object is within nothing.
bool within(const DisplayObject* o, const DisplayObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

std::string nameOf(const DisplayObject& o) { return o.name().empty() ? std::string("(unnamed)") : o.name(); }

}  // namespace

Harness::Harness(double stageWidth, double stageHeight, double frameRate)
    : app_(headless(stageWidth, stageHeight, frameRate)) {
    // Installed once app_ is built, so lines traced by the application's constructor go to the
    // earlier sink. The lambda holds this, which is why the destructor must put the old sink back
    // before trace_ goes away.
    previousSink_ = setTraceSink([this](std::string_view line) { trace_.emplace_back(line); });
}

Harness::~Harness() {
    setTraceSink(previousSink_);
    app_.stage().stopTicking();
    // What this run left pending goes with its clock.
    Clock::use(std::make_unique<VirtualClock>());
}

void Harness::advance(double ms) { app_.advance(ms); }

// Takes the path one name at a time. For "login_frm.id_txt" the first dot is at 9, so the first
// part is "login_frm" and the next begins at 10; with no further dot, that part is the last. Each
// name must be a direct child of the object before it. An empty path gives the starting object
// itself.
std::shared_ptr<DisplayObject> Harness::find(std::string_view path, const DisplayObject* from) {
    message_.clear();
    const DisplayObject& root = from ? *from : stage();
    // The starting object must already be owned by a shared_ptr, or shared_from_this throws.
    auto at = std::const_pointer_cast<DisplayObject>(root.shared_from_this());
    std::string walked = from ? nameOf(*from) : "stage";
    if (path.empty()) return at;
    for (std::size_t begin = 0;;) {
        std::size_t dot = path.find('.', begin);
        std::string part(path.substr(begin, dot == std::string_view::npos ? std::string_view::npos : dot - begin));
        auto* container = dynamic_cast<DisplayObjectContainer*>(at.get());
        if (!container) {
            message_ = "'" + walked + "' holds no children, so no '" + part + "'";
            return nullptr;
        }
        auto next = container->getChildByName(part);
        if (!next) {
            message_ = "no '" + part + "' in '" + walked + "' (" + childNames(*container) + ")";
            return nullptr;
        }
        at = std::move(next);
        walked += "." + part;
        if (dot == std::string_view::npos) return at;
        begin = dot + 1;
    }
}

bool Harness::click(std::string_view path, const DisplayObject* from) {
    auto object = find(path, from);
    if (!object) return false;
    if (object->stage() != &stage()) {
        message_ = std::string(path) + " is not on the stage";
        return false;
    }
    // Bounds are asked for in the stage's coordinates, so the centre can go straight to the
    // pointer calls however deeply the object is nested.
    Rectangle r = object->getBounds(&stage());
    double x = r.x + r.width / 2, y = r.y + r.height / 2;
    // The click is real: when something else takes the pointer there, it gets the click, and
    // the message says so.
    auto under = stage().objectUnder(x, y);
    // A hit on a descendant counts as a hit on the object. Otherwise the message is set, but the
    // click goes ahead and the result is still true, so a test that cares must check message().
    if (!within(under.get(), object.get()))
        message_ = std::string(path) + " does not take the pointer at its centre; " + nameOf(*under) + " does";
    // The pointer arrives before it presses, as a real one does; tap alone sends no move.
    stage().pointerMove(x, y);
    tap(x, y);
    return true;
}

void Harness::tap(double x, double y) {
    stage().pointerDown(x, y);
    stage().pointerUp(x, y);
}

void Harness::drag(double x1, double y1, double x2, double y2, int steps) {
    // Zero or negative steps count as one, which also keeps the division below valid.
    steps = std::max(1, steps);
    stage().pointerMove(x1, y1);
    stage().pointerDown(x1, y1);
    for (int i = 1; i <= steps; ++i) {
        // Starts at 1 because the pointer is already at the first point. From x 0 to 80 in 8 steps
        // the moves go to 10, 20 and so on; the last has t = 1, so it reaches the end point before
        // the release.
        double t = static_cast<double>(i) / steps;
        stage().pointerMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    stage().pointerUp(x2, y2);
}

bool Harness::type(std::string_view path, const std::string& text, const DisplayObject* from) {
    auto field = find<TextField>(path, from);
    if (!field) return false;
    if (field->type() != TextFieldType::Input) {
        message_ = std::string(path) + " is not an input field";
        return false;
    }
    // Focus comes first, because the stage is given only the text and no target.
    stage().setFocus(field.get());
    stage().textInput(text);
    return true;
}

// Sends key events only, without text input; use type to fill a field. "SHIFT+a" gives key code 65
// with character 65, plain "a" gives 65 with 97. The prefix must be in capitals, and "SHIFT+" with
// nothing after it fails.
bool Harness::key(std::string_view name) {
    message_.clear();
    const std::string_view given = name;
    constexpr std::string_view kShift = "SHIFT+";
    const bool shift = name.substr(0, kShift.size()) == kShift;
    if (shift) name.remove_prefix(kShift.size());
    auto code = keyCodeFromName(name);
    if (!code) {
        message_ = "no key named '" + std::string(given) + "'";
        return false;
    }
    std::uint32_t ch = charCodeOf(*code, shift);
    stage().keyDown(*code, ch, shift);
    stage().keyUp(*code, ch);
    return true;
}

bool Harness::screenshot(const std::string& pngPath, double scale) {
    return app_.screenshot(scale).savePng(pngPath);
}

bool Harness::traced(std::string_view text) const {
    // Case matters, and an empty text matches any line, so it is then false only while nothing is
    // captured.
    return std::any_of(trace_.begin(), trace_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

int Harness::tracedCount(std::string_view text) const {
    // Counts lines, not occurrences: a line holding the text twice adds one.
    return static_cast<int>(std::count_if(trace_.begin(), trace_.end(),
                                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

}  // namespace tq
