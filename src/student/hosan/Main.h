#pragma once
#include "src/student/Main.h"

namespace hosan {

// The dictation-calculation drill's frame: the file-name digit or pc_type picks abacus or
// mental mode and the bead order; pc_json goes into the score record; the menu shows first.
class Main : public practice::Main {
public:
    // The view switch focuses the frame before the new view's setData.
    explicit Main(std::shared_ptr<tq::ModuleContext> context);

protected:
    void makeViews(const Mode& mode) override;
};

}  // namespace hosan
