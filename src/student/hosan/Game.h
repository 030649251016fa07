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
#include "src/student/kit/MyTimerCalc.h"

namespace hosan {

// The dictation-calculation game: generated many-digit problems are read aloud term by term,
// each term shown as it is read, while the abacus follows the reading. The answer box waits
// until the abacus is still. The clock only counts up.
//
// Words: wenti problem, daan answer, zupan abacus, zem place marks, sigan clock.
class Game : public practice::View {
public:
    static constexpr const char* START = "start";
    static constexpr const char* DAAN = "daan";

    Game();
    ~Game() override;

    void init(speech::DictationReader* reader);
    // The planner's bead order; combined motions on (each game sets them again from Data::ment).
    void setMent(bool tenFirst);
    void setData(const nlohmann::json& problems) override;
    void nextPage() override;
    void endGame();
    void cancelPlay() override;
    // Shows the answer box once the abacus is still.
    void answerCheck();

    std::shared_ptr<zupan::practice_a::ZupanRobot> zupan;
    std::shared_ptr<practice::calc::MyTimer> sigan;
    std::shared_ptr<tq::TextField> Text;
    std::shared_ptr<tq::MovieClip> zem, daan;
    std::shared_ptr<practice::ButtonStyle_1> next;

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
    void onText();
    void enter(const std::string& s);
    void stopDelays();
    std::shared_ptr<tq::TextField> answer() const;

    speech::DictationReader* sound_ = nullptr;
    tq::ListenerId change_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hosan
