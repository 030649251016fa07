#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "src/student/kit/ButtonStyle_1.h"
#include "src/student/kit/Group.h"
#include "src/student/unjubup/Steps7.h"
#include "src/zupan/ZupanRobotB.h"

namespace unjubup {

// The demonstration's one view: the level buttons, the help text, the five row fields (four
// terms above the total) and the abacus whose hand shows each term's bead moves, one step per
// Enter or next button.
class Game7 : public tq::MovieClip, private Steps7::Host {
public:
    static constexpr std::uint32_t YELLOW = 0xFFFF00;
    static constexpr std::uint32_t BLACK = 0x000000;
    static constexpr int LEVELS = 7;

    Game7();
    ~Game7() override;

    std::shared_ptr<zupan::practice_b::ZupanRobot> zupan;

    // The planner's carry order and the level method; the second method offers six levels.
    void setMent(bool second);
    void init();
    // The launch key: selects level n when a button offers it; anything else is logged and left.
    void laver(const std::string& value);
    void nextPage();
    void prevPage() {}
    void cancelPlay();

    int level() const { return level_; }
    int offered() const { return offered_; }
    const Steps7& steps() const { return steps_; }

private:
    void choose(int level, const std::string& label);
    std::shared_ptr<tq::TextField> field(const std::string& name) const;

    // Steps7::Host
    void sweep() override;
    void press(long long term) override;
    void handHome() override;
    void loose(bool clicks) override;
    void showField(int i, const std::string& text) override;
    void highlight(int field) override;
    void setLine(int terms) override;
    void later(std::function<void()> fn, unsigned ms) override;
    void cancelLater() override;

    Steps7 steps_{*this};
    std::array<std::shared_ptr<practice::ButtonStyle_1>, LEVELS> buttons_{};
    std::shared_ptr<practice::Group> group_;
    std::shared_ptr<practice::ButtonStyle_1> next_;
    int level_ = 1;
    int offered_ = LEVELS;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace unjubup
