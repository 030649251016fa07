#pragma once
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/module/ModuleContext.h"
#include "src/event/practice/Keyboarder.h"
#include "src/event/practice/Mouses.h"
#include "src/student/unjubup/Game7.h"

namespace unjubup {

// The bead-moving demonstration's root: a practice frame reduced to one view (Game7), without
// voice module, clock or score. The file-name digit or pc_type (0 or 1) chooses the method;
// Enter steps through the rows, Escape does nothing.
class Main7 : public tq::Sprite {
public:
    explicit Main7(std::shared_ptr<tq::ModuleContext> context);
    ~Main7() override;

    std::shared_ptr<Game7> game;
    practice::Mouses mouses;
    practice::Keyboarder keys;

    // The row of the launch-variant table: 0 the first method, 1 the second (ten first).
    static int modeRow(const tq::LaunchParameters& parameters, const std::string& address);
    void cancelPlay();
    bool closed() const { return closed_; }

private:
    void start();
    void onClosed();

    std::shared_ptr<tq::ModuleContext> context_;
    bool started_ = false;
    bool closed_ = false;
    tq::ListenerId closedListener_ = 0;
    tq::ListenerId loaderListener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace unjubup
