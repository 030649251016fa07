#pragma once

namespace tq {
class MouseEvent;
}

namespace practice {

// An object that takes part in the stage mouse relay (Mouses): it may offer any of the relayed
// methods. The kit's Button offers the first five as slots that are empty while it takes no
// clicks.
class MouseTarget {
public:
    enum class Call { Down, Up, Move, Over, Out, Chang };

    virtual ~MouseTarget() = default;
    // Runs the method; false when the object lacks it now, which the relay counts as a failed call.
    virtual bool mouseCall(Call which, tq::MouseEvent& event) = 0;
};

}  // namespace practice
