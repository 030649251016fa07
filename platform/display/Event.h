#pragma once
#include <string>

namespace tq {

class EventDispatcher;

enum class EventPhase { None, AtTarget, Bubbling };

// An event: a type name, the object it was sent to (target) and the object whose listeners
// are running now (currentTarget). Bubbling events travel from the target up through its
// parents to the stage.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false);
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    EventPhase eventPhase() const { return phase_; }

    // Valid while the event is being dispatched.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    template <class T>
    T* targetAs() const { return dynamic_cast<T*>(target_); }
    template <class T>
    T* currentTargetAs() const { return dynamic_cast<T*>(currentTarget_); }

    // The remaining listeners of the current object still run; no further object is reached.
    void stopPropagation() { propagationStopped_ = true; }
    // No further listener runs, on this object or any other.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }
    bool immediatePropagationStopped() const { return immediateStopped_; }

    // Downcast to a kind of event (MouseEvent, KeyboardEvent ...); null when it is not one.
    template <class T>
    T* as() { return dynamic_cast<T*>(this); }

    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* RESIZE = "resize";

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    EventPhase phase_ = EventPhase::None;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
};

}  // namespace tq
