#pragma once
#include "src/student/Main.h"

namespace hosan {

// The dictation-calculation drill's frame: the file-name digit or pc_type picks abacus or
// mental mode and the bead order; pc_json goes into the score record; the menu shows first.
class Main : public practice::Main {
public:
    using practice::Main::Main;

protected:
    void makeViews(const Mode& mode) override;
};

}  // namespace hosan
