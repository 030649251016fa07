#pragma once
#include <array>
#include <memory>

#include "platform/display/TextField.h"
#include "src/student/View.h"
#include "src/student/kit/ButtonStyle_1.h"
#include "src/student/kit/Group.h"

namespace sixstep {

// The six-step dictation's menu: one of six levels (hovering previews a level's help text) and
// one of three courses (each with its time limit), then the start button.
class Menu : public practice::View {
public:
    Menu();
    // The title names the mode; the first level and course are chosen.
    void init(bool abacus);
    // Launch keys select the button named key + (value - 1) without running its handler, so
    // help and time texts keep what they showed; with a type the check view follows at once.
    void setData(const nlohmann::json& params) override;
    void nextPage() override;

    std::array<std::shared_ptr<practice::ButtonStyle_1>, 6> laver{};
    std::array<std::shared_ptr<practice::ButtonStyle_1>, 3> type{};
    std::shared_ptr<practice::ButtonStyle_1> next;

private:
    void handler(practice::Button& b);
    void showHelp(int level);
    std::shared_ptr<tq::TextField> field(const std::string& name) const { return getChild<tq::TextField>(name); }

    std::shared_ptr<practice::Group> laverGroup_, typeGroup_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sixstep
