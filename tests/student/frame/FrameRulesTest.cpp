// The frame's rules one by one: the module's own address, the launch variants, the records and
// the end view's texts.
#include <gtest/gtest.h>

#include "src/model/Loading.h"
#include "src/problem/Data.h"
#include "src/student/Main.h"
#include "src/student/MenuEnd.h"
#include "src/student/MyData.h"

namespace practice {
namespace {

// The root keeps its final slash, and one is added when the address has no path. For app: the
// first folder belongs to the root, and a file: address has an empty authority, which gives three
// slashes.
TEST(PracticeAddress, SiteRootIsSchemeAndAuthorityWithItsSlash) {
    struct Case {
        const char* address;
        const char* root;
    } cases[] = {
        {"http://edu.example.kr/fla/ziru6zu/ziru6zu0.mod?id=p01&no=7", "http://edu.example.kr/"},
        {"https://edu.example.kr/fla/ziru6zu0.mod", "https://edu.example.kr/"},
        {"http://edu.example.kr:8080", "http://edu.example.kr:8080/"},
        {"app:/resource/images/main_office/fla/ziru6zu0.mod", "app:/resource/"},
        {"file:///home/pupil/.local/share/tallyquest/a.mod", "file:///"},
    };
    for (const auto& c : cases) EXPECT_EQ(Main::siteRoot(c.address), c.root) << c.address;
}

TEST(PracticeAddress, QueryKeysAreTakenAsTheyStand) {
    const std::string address = "http://edu.example.kr/fla/a0.mod?id=p01&no=7&class=3&x=%41";
    EXPECT_EQ(Main::queryValue(address, "id"), "p01");
    EXPECT_EQ(Main::queryValue(address, "no"), "7");
    EXPECT_EQ(Main::queryValue(address, "class"), "3");
    EXPECT_EQ(Main::queryValue(address, "x"), "%41");  // not decoded
    // nullopt stands for a missing key as well as for an address without a query, so a caller can
    // tell "not given" from an empty value.
    EXPECT_EQ(Main::queryValue(address, "pc_type"), std::nullopt);
    EXPECT_EQ(Main::queryValue("app:/resource/a0.mod", "id"), std::nullopt);
}

// A pc_type that is not empty decides the row, otherwise the digit just before the file's
// extension does. Rows stay within 0 to 3: "9" gives 3 and "-1" gives 0. "abc" also gives 0 and
// does not fall back to the file's 1, and "1.9" is cut to 1. A dot in the query is not taken for
// the extension.
TEST(PracticeLaunch, ModeRowFromPcTypeOrTheFileDigit) {
    struct Case {
        const char* pcType;  // null: not given
        const char* address;
        int row;
    } cases[] = {
        {"2", "app:/resource/images/ziru6zu0.mod", 2},
        {nullptr, "app:/resource/images/ziru6zu0.mod", 0},
        {nullptr, "app:/resource/images/ziru6zu1.mod", 1},
        {nullptr, "app:/resource/images/amsan9.mod", 3},
        {nullptr, "app:/resource/images/%EC%95%94%EC%82%B02.mod", 2},
        {nullptr, "app:/resource/images/practice.mod", 0},
        {nullptr, "app:/resource/images/ziru6zu3.mod?id=a.b", 3},
        {"", "app:/resource/images/ziru6zu1.mod", 1},
        {"9", "app:/resource/images/ziru6zu0.mod", 3},
        {"-1", "app:/resource/images/ziru6zu1.mod", 0},
        {"abc", "app:/resource/images/ziru6zu1.mod", 0},
        {"3", "app:/resource/images/ziru6zu0.mod", 3},
        {"1.9", "app:/resource/images/ziru6zu0.mod", 1},
    };
    for (const auto& c : cases) {
        tq::LaunchParameters p;
        // The key is left out altogether for a null, because an empty pc_type is a case of its own
        // in the table.
        if (c.pcType) p["pc_type"] = c.pcType;
        const auto m = Main::mode(p, c.address);
        EXPECT_EQ(m.row, c.row) << (c.pcType ? c.pcType : "-") << " " << c.address;
        // The row is an index into modeTable, whose first column is the abacus flag and second the
        // ten-first flag.
        EXPECT_EQ(m.abacus, Main::modeTable[m.row][0]);
        EXPECT_EQ(m.tenFirst, Main::modeTable[m.row][1]);
    }
    // With pc_type given, an empty address is enough, since the file name is not needed.
    EXPECT_FALSE(Main::mode({{"pc_type", "2"}}, "").abacus);
    EXPECT_TRUE(Main::mode({{"pc_type", "1"}}, "").tenFirst);
}

TEST(PracticeRecords, ChoicesReachOnlyTheFieldsARecordHas) {
    // Both start with values that differ from the choices below, so an unwanted write would show.
    Data::laver = {4};
    Data::newType = 2;
    // A choice is a label and a number, and choice[1] passes on the number. The key "nothing"
    // belongs to neither record and must pass without effect.
    const nlohmann::json choices = {{"laver", {"3단계", 3}}, {"type", {"2과정", 2}}, {"all", {"10문제", 10}},
                                    {"nothing", {"", 1}}};
    for (const auto& [key, choice] : choices.items()) {
        Data::set(key, choice[1]);
        MyData::set(key, choice[1]);
    }
    EXPECT_EQ(MyData::laver, 3);
    EXPECT_EQ(MyData::type, 2u);
    EXPECT_EQ(MyData::all, 10u);
    EXPECT_EQ(Data::all, 10u);
    EXPECT_EQ(Data::laver, std::vector<int>{4});  // a list is never replaced by a choice
    EXPECT_EQ(Data::newType, 2u);                  // the six-step copy has no type
    EXPECT_FALSE(Data::set("time", -5));
    EXPECT_FALSE(MyData::set("time", 5));          // the score record has no time
    // The title is text, so a number for it is refused, and the result says so.
    EXPECT_FALSE(Data::set("title", 3));
    EXPECT_TRUE(Data::set("newType", 3));
    EXPECT_EQ(Data::newType, 3u);
    // lines follows newType: it is 1 for course 3 and 0 for the value 4.
    EXPECT_EQ(Data::lines(), 1u);
    Data::newType = 4;
    EXPECT_EQ(Data::lines(), 0u);
}

// The record is a list of name and text pairs whose order is part of the contract, so the names
// are compared by position.
TEST(PracticeRecords, ScoreRecordHasItsFourteenFieldsInOrder) {
    MyData::div = 900;
    MyData::laver = 3;
    MyData::type = 1;
    MyData::line = 5;
    MyData::speed = 0.5;
    MyData::all = 10;
    MyData::minute = 4;
    MyData::second = 5;
    MyData::score = 70;
    // An unset json is sent as an empty text, so the record still has all its fields.
    MyData::json.reset();
    const auto fields = MyData::data();
    const char* names[] = {"ps_div", "ps_laver", "ps_type", "ps_line", "ps_speed", "ps_all", "ps_minute",
                           "ps_second", "ps_sosu", "ps_score", "ps_os", "ps_language", "ps_version", "ps_json"};
    ASSERT_EQ(fields.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(fields[i].first, names[i]);
    EXPECT_EQ(fields[4].second, "0.5");
    EXPECT_EQ(fields[8].second, "false");
    EXPECT_EQ(fields[13].second, "");
    // A second call gives the same list, so reading the record does not change it.
    EXPECT_EQ(MyData::data(), fields);
    // The log text ends at ps_score. The last four fields, ps_os to ps_json, are in the record but
    // not in this text.
    EXPECT_EQ(MyData::toString(),
              "-------------\nps_div =>900\nps_laver =>3\nps_type =>1\nps_line =>5\nps_speed =>0.5\n"
              "ps_all =>10\nps_minute =>4\nps_second =>5\nps_sosu =>false\nps_score =>70");
    // Whole numbers are written without a decimal point, and fractions in their short form.
    EXPECT_EQ(MyData::numberText(1), "1");
    EXPECT_EQ(MyData::numberText(-2), "-2");
    EXPECT_EQ(MyData::numberText(0.1), "0.1");
}

// Seconds are padded to two digits and minutes are not. valueText leaves a string as it is, so
// "08" keeps its zero, and turns null into an empty text.
TEST(PracticeEnd, TimeAndValueTexts) {
    EXPECT_EQ(MenuEnd::timeText(0, 0), "0분 00초");
    EXPECT_EQ(MenuEnd::timeText(4, 5), "4분 05초");
    EXPECT_EQ(MenuEnd::timeText(12, 40), "12분 40초");
    EXPECT_EQ(MenuEnd::valueText(8), "8");
    EXPECT_EQ(MenuEnd::valueText("08"), "08");
    EXPECT_EQ(MenuEnd::valueText(nullptr), "");
}

// The scale is five times the fraction but not below 0.1: 0.01 would give 0.05 and is raised to
// 0.1, while 0.1 gives 0.5 and a full load 5.
TEST(PracticeLoading, BarScaleFollowsTheLoadedFraction) {
    EXPECT_DOUBLE_EQ(Loading::barScale(0), 0.1);
    EXPECT_DOUBLE_EQ(Loading::barScale(0.01), 0.1);
    EXPECT_DOUBLE_EQ(Loading::barScale(0.1), 0.5);
    EXPECT_DOUBLE_EQ(Loading::barScale(0.2), 1);
    EXPECT_DOUBLE_EQ(Loading::barScale(1), 5);
}

}  // namespace
}  // namespace practice
