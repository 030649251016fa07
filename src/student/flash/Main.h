#pragma once
#include "src/student/Main.h"

namespace flash {

// The flashed-numbers drill's frame: no launch variants; the menu shows first, the end view
// has twenty rows. The voice module is loaded only for its delay slot, which times the display.
class Main : public practice::Main {
public:
    using practice::Main::Main;

protected:
    void makeViews(const Mode& mode) override;
};

}  // namespace flash
