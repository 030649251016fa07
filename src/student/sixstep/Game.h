#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "src/problem/speech/DictationReader.h"
#include "src/student/View.h"
#include "src/student/calccommon/ZupanCues.h"
#include "src/student/kit/ButtonStyle_1.h"
#include "src/student/kit/MyTimerSixStep.h"
#include "src/student/kit/Pepor.h"
#include "src/zupan/ZupanRobotA.h"

namespace sixstep {

// The six-step game: each problem is read aloud term by term by the voice module while its
// terms stand on the board, the term being read highlighted; the abacus follows the reading
// through the zupan cues (course 3 shows the talking teacher instead). After the last term the
// pupil types the answer. The clock counts up to the limit.
//
// Words: wenti problem, daan answer, zupan abacus, sigan clock.
class Game : public practice::View {
public:
    static constexpr const char* START = "start";
    static constexpr const char* DAAN = "daan";
    static constexpr std::uint32_t YELLOW = 0xFFFF00;
    static constexpr std::uint32_t BLACK = 0x000000;

    Game();
    ~Game() override;

    // Once, at module start, with the voice module's reader.
    void init(speech::DictationReader* reader);
    // The bead order of the planner and of the guided wording.
    void setMent(bool tenFirst);
    void setData(const nlohmann::json& problems) override;
    void nextPage() override;
    void endGame();
    void cancelPlay() override;

    std::shared_ptr<zupan::practice_a::ZupanRobot> zupan;
    std::shared_ptr<practice::sixstep::MyTimer> sigan;
    std::shared_ptr<practice::Pepor> Teacher;
    std::shared_ptr<tq::TextField> Text;

    // The state of a game.
    std::vector<std::vector<std::string>> myData;
    std::vector<std::vector<speech::Sequence>> wenTis;
    std::vector<std::array<std::string, 2>> daanNums;
    calc::ZupanCues zupanNum;
    std::size_t no = 0;
    std::size_t n = 0;
    std::string state = START;

private:
    void play(std::size_t t);
    void onComplete();
    void onZupan(const std::string& cue);
    void onText();
    void showRows();
    void highlight(int field);
    void enter(const std::string& s);
    void stopDelays();
    std::size_t terms() const;
    std::shared_ptr<tq::TextField> field(const std::string& name) const { return getChild<tq::TextField>(name); }

    speech::DictationReader* sound_ = nullptr;
    std::array<std::shared_ptr<practice::ButtonStyle_1>, 6> laver_{};
    tq::ListenerId change_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sixstep
