#pragma once
#include "src/student/Main.h"

namespace sixstep {

// The six-step dictation's frame: the practice frame with this drill's menu, check and game.
// The four catalog files are one build; the file-name digit or pc_type picks the variant.
class Main : public practice::Main {
public:
    explicit Main(std::shared_ptr<tq::ModuleContext> context);
    ~Main() override;

protected:
    void makeViews(const Mode& mode) override;
};

}  // namespace sixstep
