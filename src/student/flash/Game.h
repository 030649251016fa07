#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/art/Library.h"
#include "platform/display/TextField.h"
#include "src/problem/speech/VoiceReader.h"
#include "src/student/View.h"
#include "src/student/kit/ButtonStyle_1.h"
#include "src/student/kit/MyTimerFlash.h"

namespace flash {

// The flashed-numbers game: a problem's numbers appear one by one in one place, each for the
// chosen time with a beep, then the pupil types the sum. All timing goes through the voice
// module's delay slot, one call after another. With judging on, a pop-up says right or wrong
// and the time taken; a wrong answer shows the same problem again.
//
// Words: wenti problem, daan answer, sigan clock, cha the judging pop-up.
class Game : public practice::View {
public:
    static constexpr double BEFORE_MS = 1000;
    static constexpr double BLANK_MS = 20;

    Game();
    ~Game() override;

    // Once, at module start: the voice module's reader (its delay slot times the display) and
    // the module's library with the sounds des, oks and nos.
    void init(speech::VoiceReader* reader, std::shared_ptr<tq::Library> library);
    void setData(const nlohmann::json& problems) override;
    void nextPage() override;
    void endGame();
    void cancelPlay() override;

    std::vector<std::vector<std::string>> wenTis;  // terms of each problem
    std::vector<std::array<std::string, 2>> daanNums;
    std::size_t no = 0;
    std::size_t n = 0;
    // 0 numbers showing, 1 answer awaited, 2 pop-up shown.
    int isNo = 0;
    double isTime = 0;
    bool isDataInitDone = false;

    std::shared_ptr<tq::TextField> Text;  // the number field
    // The number field's size in the art, and the board's width inside its frame that the
    // widest term, commas and all, must fit.
    double numberSize_ = 0;
    static constexpr double BOARD_INNER = 456;
    std::shared_ptr<practice::flash::MyTimer> sigan;
    std::shared_ptr<tq::MovieClip> daan, cha;
    std::shared_ptr<practice::ButtonStyle_1> next;

    // The pop-up's time: "1분 15.5초".
    static std::string secondsText(double seconds);

private:
    void startProblem();
    void showTerm();
    void blank();
    void afterBlank();
    void showing();
    void answering();
    void hideFromEighth();
    void record();
    void later(void (Game::*step)(), double ms);
    void playSound(const char* name, double from);
    std::shared_ptr<tq::TextField> answer() const;

    speech::VoiceReader* sound_ = nullptr;
    std::shared_ptr<tq::Library> library_;
    tq::ListenerId change_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace flash
