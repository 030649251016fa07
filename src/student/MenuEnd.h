#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "src/global/Navigate.h"
#include "src/student/View.h"
#include "src/student/kit/ButtonStyle_1.h"

namespace practice {

// The end view ("end"): marks each result row [expected, entered] right or wrong, shows the
// score and the time, posts the score record to the learning service and offers the score
// page. Parts from the art: title, times, nums, fen, l0.. (expected), m0.. (entered), o0..
// (mark), the buttons prev (score page) and next (again), optionally alls, sendTxt (a line
// saying the score will be sent later) and debugTxt. Two copies: 10 rows (MenuEnd10.cpp) and
// 20 rows (MenuEnd20.cpp), which also blanks the rows a run leaves over and shows alls.
class MenuEnd : public View {
public:
    struct Version {
        int rows;
        // The art symbol of this copy.
        const char* symbol;
        // Rows a run leaves over are emptied, and alls shows the number of rows.
        bool blanksAndCounts;
    };
    static const Version version;

    static constexpr std::uint32_t RIGHT_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t WRONG_COLOR = 0xFF3300;
    static inline const std::string NOT_SENT = "점수를 보내지 못했습니다. 다음에 다시 보냅니다.";

    MenuEnd();
    ~MenuEnd() override;

    // The result rows, in problem order.
    void setData(const nlohmann::json& rows) override;
    // Enter: again, with the same settings (the check view draws new problems); Escape: the
    // menu. Both are ignored for KEY_HOLD_MS after the view is shown, so an Enter meant for
    // the last answer does not skip the score. The buttons act at once.
    void nextPage() override;
    void prevPage() override;
    static constexpr double KEY_HOLD_MS = 1000;
    // Opens the score page in the browser.
    void openScorePage();

    // "4분 05초".
    static std::string timeText(unsigned minute, unsigned second);
    // A row's value as text: a number is its decimal text.
    static std::string valueText(const nlohmann::json& v);
    // Where the score goes: the service's score_action.htm with member_id inside the
    // application, else the site root's.
    static std::string submissionAddress();
    static std::string scorePageAddress();

    std::shared_ptr<ButtonStyle_1> prev, next;
    // How a row's value is shown, and whether a row [expected, entered, ...] is right (by
    // default the two texts compared as they are, an empty answer wrong); a drill whose rows
    // hold lists, or carry more, says its own.
    virtual std::string shown(const nlohmann::json& v) const { return valueText(v); }
    virtual bool answers(const nlohmann::json& row) const;

    // Right answers of the last run.
    int right() const { return right_; }

private:
    std::shared_ptr<tq::TextField> field(const std::string& name) const;
    void setText(const std::string& name, const std::string& text) const;
    void reply(const std::string& text);
    void onButton(Button& b);
    void again();
    bool keysHeld() const;

    Navigate nav_;
    int right_ = 0;
    // Which run a reply belongs to: a late reply never marks a later run's page.
    unsigned run_ = 0;
    double shownAt_ = -KEY_HOLD_MS;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace practice
