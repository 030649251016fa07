// The fixture practice module played by the scenario runner against the learning-service
// stand-in: from the menu to the stored score, and a score the service never got, sent at the
// next start under the pupil it was made for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/render/Image.h"
#include "shell/ScenarioRunner.h"
#include "src/student/ScoreQueue.h"
#include "platform/io/Files.h"
#include "tests/shell/ShellHarness.h"
#include "tests/student/frame/StandInScores.h"

namespace {

class PracticeScenario : public ScenarioTest<> {
public:
    // Returns the runner's result, where 0 means that the whole script passed.
    int play(const std::string& script, const std::string& service) { return runScript(script, "script", service); }
    // The committed scenario, from its first launch on.
    static std::string fromLaunch() {
        // Steps before the first "launch " are dropped, so the caller must set the pupil itself.
        // The scenario has to contain that word: substr throws std::out_of_range when find comes
        // back empty-handed.
        const std::string all = tq::readFile(PRACTICE_SCENARIO).value_or("");
        return all.substr(all.find("launch "));
    }
};

TEST_F(PracticeScenario, PlaysFromTheMenuToTheStoredScore) {
    LiveStandIn standIn{dir / "standin"};
    ASSERT_EQ(play(tq::readFile(PRACTICE_SCENARIO).value_or(""), standIn.address()), 0);
    const auto got = storedScores(dir / "standin");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["member_id"], "demo");
    EXPECT_EQ(got[0]["ps_score"], "50");
    EXPECT_EQ(got[0]["ps_laver"], "2");
    EXPECT_EQ(got[0]["ps_all"], "2");
    EXPECT_EQ(got[0]["ps_sosu"], "false");
    int fields = 0;
    // rfind with position 0 matches only at the start of the key, so this counts the fields whose
    // names begin with "ps_".
    for (const auto& [k, v] : got[0].items()) fields += k.rfind("ps_", 0) == 0;
    EXPECT_EQ(fields, 14);
    // A delivered score must not stay in the queue, or it would be sent again.
    EXPECT_TRUE(practice::ScoreQueue::records().empty());
    for (const char* shot : {"practice-menu.png", "practice-check.png", "practice-game.png", "practice-end.png"})
        EXPECT_GT(tq::Image::loadPng(shot).width(), 0) << shot;
}

TEST_F(PracticeScenario, AScoreNotSentGoesAtTheNextStartUnderItsPupil) {
    // An address where the service is down, then up again.
    int port = 0;
    {
        LiveStandIn probe{dir / "probe"};
        port = probe.port();
    }
    const std::string service = "http://127.0.0.1:" + std::to_string(port);

    // The shortened script has no steps before its launch, so the pupil is set by hand.
    UserInfo::id = "demo";
    UserInfo::no = "1001";
    // The committed script is changed to expect the message that the score was not sent. Both
    // texts searched for must be present, as replace throws when find fails.
    std::string first = fromLaunch();
    first.replace(first.find("expect-text cntt_frm.holder_mc.loader.practice.end.sendTxt"),
                  std::string("expect-text cntt_frm.holder_mc.loader.practice.end.sendTxt").size(),
                  "expect-text cntt_frm.holder_mc.loader.practice.end.sendTxt 점수를 보내지 못했습니다. 다음에 다시 보냅니다.");
    // 16 is the length of "practice-end.png". The new name keeps this picture apart from the other
    // test's.
    first.replace(first.find("practice-end.png"), 16, "practice-end-unsent.png");
    ASSERT_EQ(play(first, service), 0);
    ASSERT_EQ(practice::ScoreQueue::records().size(), 1u);

    // Takes the probe's port again, so the unchanged service address now answers.
    LiveStandIn standIn{dir / "standin", 0, port};
    // Another pupil, demo2, logs in before the launch. The score sent at that start must still
    // carry demo, the pupil who made it.
    ASSERT_EQ(play("type login_frm.id_txt demo2\n"
                   "type login_frm.pw_txt abacus2\n"
                   "click login_frm.login_btn\n"
                   "wait 100\n"
                   "expect-text welcome_frm.name_txt 이바다\n"
                   "launch resource/images/main_office/fla/test/practice0.mod\n"
                   "wait 2000\n"
                   "expect-visible cntt_frm.holder_mc.loader.practice.menu\n",
                   service),
              0);
    const auto got = storedScores(dir / "standin");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["member_id"], "demo");
    EXPECT_EQ(got[0]["ps_score"], "50");
    EXPECT_TRUE(practice::ScoreQueue::records().empty());
}

}  // namespace
