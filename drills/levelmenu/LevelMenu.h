#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/TextField.h"
#include "src/student/View.h"
#include "src/student/kit/ButtonStyle_1.h"
#include "src/student/kit/Group.h"

namespace levelmenu {

// What a level drill tells its menu and check views: how many levels, each level's help text
// and time label, and a fresh pass of problems for the pool.
struct Levels {
    int count = 1;
    std::function<std::string(int level)> help;
    std::function<std::string(int level)> timeLabel;
    std::function<nlohmann::json(int level)> pass;
};

// The count label starts with the problem count; a count that does not read as a number gives
// 10, and every count keeps to what the voice and the end view hold.
int countOf(const std::string& label);
static constexpr int MAX_COUNT = 20;

// The menu of a drill whose only choice is the level (laver0 ..): the help text follows the
// level under the pointer, the start button hands the choice map on.
class LevelMenu : public practice::View {
public:
    void setData(const nlohmann::json& parameters) override;
    void nextPage() override;

    std::vector<std::shared_ptr<practice::ButtonStyle_1>> levelButtons;
    std::shared_ptr<practice::ButtonStyle_1> next;
    std::shared_ptr<practice::Group> group;
    std::shared_ptr<tq::TextField> cont_txt, time0, all0;

protected:
    // The subclass calls it from its constructor, with the parts in place.
    void setUp(Levels levels);

private:
    void chang(practice::Button& b);
    int selected() const;
    void showHelp(int level);

    Levels levels_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The check view: shows the choice, keeps the draw pool between games, and draws the game's
// problems from it in whole shuffled passes.
class LevelCheck : public practice::View {
public:
    void setData(const nlohmann::json& choices) override;
    void nextPage() override;
    void prevPage() override;

    // The problems the next draw takes; the next game starts with what a draw leaves.
    nlohmann::json wentis = nlohmann::json::array();
    std::shared_ptr<practice::ButtonStyle_1> laver0, prev, next;
    std::shared_ptr<tq::TextField> cont_txt, time0, all0;

    // The problems for one game, off the front of the pool.
    nlohmann::json wenti();

protected:
    void setUp(Levels levels);

private:
    Levels levels_;
    int level_ = 1;
};

}  // namespace levelmenu
