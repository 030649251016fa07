#include <gtest/gtest.h>

#include <set>

#include "job/com/DataMngr.h"

namespace {

class Catalog : public ::testing::Test {
protected:
    void SetUp() override { DataMngr::init(); }
    const CnttData& item(int book, int lesson, int n) {
        return *DataMngr::arrBookInfo.at(book)->arrLssnInfo.at(lesson)->arrCntt.at(n);
    }
};

TEST_F(Catalog, HoldsSixteenBooks58LessonsAnd117Items) {
    ASSERT_EQ(DataMngr::arrBookInfo.size(), 16u);
    int lessons = 0, lectures = 0, studies = 0;
    std::set<std::string> pages;
    for (const auto& book : DataMngr::arrBookInfo) {
        pages.insert(book->htmlNm);
        for (const auto& lesson : book->arrLssnInfo) {
            ++lessons;
            for (const auto& c : lesson->arrCntt) {
                ASSERT_TRUE(c->params.has_value()) << c->link;
                EXPECT_EQ(c->link.front(), '/');
                EXPECT_TRUE(c->link.ends_with(".mod")) << c->link;
                EXPECT_FALSE(c->params->contains("id"));
                EXPECT_FALSE(c->params->contains("no"));
                if (c->cnttTp == DataMngr::CNTTTP_EXTERNAL_MOVIE) {
                    ++lectures;
                    EXPECT_EQ(c->btnNm, DataMngr::BTNNAME_VIEW_MOVIE);
                    ASSERT_EQ(c->params->size(), 1u);
                    EXPECT_EQ(c->params->at("v").size(), 9u);
                } else {
                    ++studies;
                    EXPECT_EQ(c->cnttTp, DataMngr::CNTTTP_STUDY);
                    EXPECT_TRUE(c->params->contains("pc_div"));
                    EXPECT_TRUE(c->playtimeLbl.empty());
                    EXPECT_TRUE(c->link.starts_with("/images/main_office/fla/")) << c->link;
                }
            }
        }
    }
    EXPECT_EQ(pages.size(), 16u);
    EXPECT_EQ(lessons, 58);
    EXPECT_EQ(lectures, 16);
    EXPECT_EQ(studies, 101);
}

TEST_F(Catalog, BookShapesMatchTheirPageLayouts) {
    const std::map<std::string, std::vector<size_t>> shapes = {
        {DataMngr::SUBFRM_BASIC, {1, 1, 2}},    {DataMngr::SUBFRM_LESSON_1, {1, 4, 3, 3}},
        {DataMngr::SUBFRM_LESSON_2, {1, 1, 3, 3}}, {DataMngr::SUBFRM_HOSAN, {4, 1}},
        {DataMngr::SUBFRM_GUGUDAN, {1, 1}}};
    for (const auto& book : DataMngr::arrBookInfo) {
        std::vector<size_t> counts;
        for (const auto& l : book->arrLssnInfo) counts.push_back(l->arrCntt.size());
        EXPECT_EQ(counts, shapes.at(book->frmTp)) << book->htmlNm;
    }
}

TEST_F(Catalog, LookupByPageNameIsExact) {
    auto gugu = DataMngr::getBookInfoByHtmlName("gugudan.html");
    ASSERT_TRUE(gugu);
    EXPECT_EQ(gugu, DataMngr::arrBookInfo[14]);
    EXPECT_TRUE(gugu->title.empty());
    EXPECT_TRUE(gugu->dscrptn.empty());
    EXPECT_TRUE(DataMngr::getBookInfoByHtmlName("hosan.html")->title.empty());
    for (const char* missing : {"nope.html", "Gugudan.html", ""})
        EXPECT_EQ(DataMngr::getBookInfoByHtmlName(missing), nullptr) << missing;
}

TEST_F(Catalog, RebuildReplacesRatherThanAppends) {
    auto before = DataMngr::arrBookInfo[0];
    DataMngr::init();
    EXPECT_EQ(DataMngr::arrBookInfo.size(), 16u);
    EXPECT_NE(DataMngr::arrBookInfo[0], before);
    EXPECT_EQ(before->htmlNm, "unju_00.html");  // an old record stays readable
}

struct ItemCase {
    int book, lesson, n;
    const char* link;
    CnttData::Params params;
    const char* btnNm;
    const char* playtime;
};

TEST_F(Catalog, ItemsAsTabled) {
    const ItemCase cases[] = {
        {0, 0, 0, "/lecture_movies/01/000.mod", {{"v", "100000001"}}, "동영상강의", "강의시간 22분 58초"},
        {0, 1, 0, "/images/main_office/fla/student_jupan_seereading2.mod", {{"pc_div", "700"}}, "연습하기", ""},
        {0, 2, 1, "/images/main_office/fla/student_cls0.mod", {{"pc_div", "1100"}, {"laver", "1"}}, "연습하기", ""},
        {1, 1, 3, "/images/main_office/fla/d_7floor_unjubup0.mod",
         {{"pc_div", "900"}, {"laver", "4"}, {"type", "1"}}, "학습방법보기", ""},
        {3, 1, 0, "/images/main_office/fla/student_cls0.mod", {{"pc_div", "1100"}, {"laver", "3"}}, "내용익히기", ""},
        {4, 2, 2, "/images/main_office/fla/basic_six_steps_hjupan_student0.mod",
         {{"pc_div", "900"}, {"laver", "4"}, {"pc_type", "0"}, {"type", "3"}}, "연습하기", ""},
        {11, 3, 0, "/images/main_office/fla/basic_six_steps_hsan_student1.mod",
         {{"pc_div", "1000"}, {"laver", "4"}, {"pc_type", "3"}, {"type", "1"}}, "연습하기", ""},
        {11, 0, 0, "/lecture_movies/05/0041.mod", {{"v", "100000024"}}, "동영상강의", "(강의시간 19분 53초)"},
        {8, 0, 0, "/lecture_movies/02/001.mod", {{"v", "100000011"}}, "동영상강의", "(강의시간 18분 14초)"},
        {14, 0, 0, "/images/main_office/fla/gugudan_student1.mod", {{"pc_div", "1008"}}, "학습하기", ""},
        {14, 1, 0, "/images/main_office/fla/sam_puzzle_cls_student1.mod", {{"pc_div", "600"}}, "학습하기", ""},
        {15, 1, 0, "/images/main_office/fla/flash_amsan_student0.mod", {{"pc_div", "7000"}}, "연습하기", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const auto& it = item(c.book, c.lesson, c.n);
        EXPECT_EQ(it.link, c.link);
        EXPECT_EQ(*it.params, c.params);
        EXPECT_EQ(it.btnNm, c.btnNm);
        EXPECT_EQ(it.playtimeLbl, c.playtime);
    }
}

TEST_F(Catalog, DictationCalculationVariantsInOrder) {
    const auto& lesson = *DataMngr::arrBookInfo[15]->arrLssnInfo[0];
    EXPECT_EQ(lesson.label, "호      산");
    const std::pair<const char*, const char*> expected[] = {{"4004", "0"}, {"5005", "2"}, {"4004", "1"}, {"5005", "3"}};
    for (int n = 0; n < 4; ++n) {
        const auto& p = *lesson.arrCntt[n]->params;
        EXPECT_EQ(p.at("pc_div"), expected[n].first);
        EXPECT_EQ(p.at("pc_type"), expected[n].second);
        EXPECT_EQ(p.at("laver"), "6");
        EXPECT_EQ(p.at("type"), "3");
    }
}

TEST_F(Catalog, SharedLectureNumbersAndLabels) {
    EXPECT_EQ(item(0, 0, 0).params->at("v"), item(7, 0, 0).params->at("v"));
    EXPECT_NE(item(0, 0, 0).link, item(7, 0, 0).link);
    EXPECT_EQ(item(0, 2, 0).link, item(7, 2, 0).link);
    EXPECT_EQ(item(0, 2, 0).params, item(7, 2, 0).params);
    EXPECT_NE(item(4, 0, 0).params->at("v"), item(11, 0, 0).params->at("v"));  // basic-4 differs per series
    for (int book : {2, 3, 4, 5, 6, 9, 10, 11, 12, 13}) {
        const auto& lessons = DataMngr::arrBookInfo[book]->arrLssnInfo;
        EXPECT_EQ(lessons[0]->label, lessons[1]->label);
        EXPECT_EQ(lessons[0]->getClassTag(), LessonInfo::TAG_DANGYE);
        EXPECT_EQ(lessons[3]->getClassTag(), LessonInfo::TAG_KWAJEONG);
    }
    EXPECT_EQ(DataMngr::arrBookInfo[8]->title, "선주법 : 1단계 학습");
    EXPECT_EQ(DataMngr::arrBookInfo[8]->dscrptn, "짝과 보수를 이용하지 않는 셈");
}

}  // namespace
