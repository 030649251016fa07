#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/MovieClip.h"
#include "platform/sound/Sound.h"
#include "src/student/View.h"
#include "src/student/kit/ButtonStyle_1.h"
#include "src/student/kit/MyTimerSixStep.h"

namespace levelmenu {

// What the level drills' game views share: the level marks laver0 .. (never clickable), the
// next button, the character ren with its "ok" and "no" looks, the clock and the two answer
// sounds, and how a game starts and ends.
class LevelGame : public practice::View {
public:
    void setSounds(tq::Sound ok, tq::Sound no);

    std::vector<std::shared_ptr<practice::ButtonStyle_1>> indicators;
    std::shared_ptr<practice::ButtonStyle_1> next;
    std::shared_ptr<tq::MovieClip> ren;
    std::shared_ptr<practice::sixstep::MyTimer> sigan;

protected:
    // Finds the parts; next may stand on a panel of the view.
    void findParts(int levels, const tq::DisplayObjectContainer& nextOn);
    // Labels the marks, gives next its look (it calls nextPage) and rests the character.
    void setUpParts();
    // The chosen level, 1 .. levels.
    int level() const;
    // The marks show the level and the clock counts up to the time limit, then calls end.
    void startGame(std::function<void()> end);
    // Stops the clock and drops the pending delayed step.
    void stopAll();
    // Stops everything, keeps the time in the score record and shows the end view.
    void finish(const nlohmann::json& rows);
    void playRight() { ok_.play(100, 0.5); }
    void playWrong() { no_.play(200, 0.5); }
    std::weak_ptr<int> alive() const { return alive_; }

private:
    int levels_ = 1;
    tq::Sound ok_, no_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace levelmenu
