/*
 * Checks the catalog that DataMngr::init() builds in static lists: books hold lessons, and lessons
 * hold items that open a lecture or a study module. The fixture rebuilds it before each test. Some
 * tests check totals, shapes, lookup and hand-written samples; the widest one compares the whole
 * catalog with tabledCatalog(), which derives the expected content from a few rules. Books 0 to 6
 * are the first series, 7 to 13 the second, 14 the times tables and 15 dictation. Lecture numbers
 * are left out of that comparison and checked by how they repeat between the series.
 */
#include <gtest/gtest.h>

#include <set>

#include "job/com/DataMngr.h"

namespace {

// Calls init() for each test because the catalog is static and shared, so a test does not depend
// on what an earlier one did to it.
class Catalog : public ::testing::Test {
protected:
    void SetUp() override { DataMngr::init(); }
    // The indexes count from 0, and at() throws on a wrong one instead of reading past the list.
    // The reference points into the catalog's own record, so it should not be kept across another
    // init().
    const CnttData& item(int book, int lesson, int n) {
        return *DataMngr::arrBookInfo.at(book)->arrLssnInfo.at(lesson)->arrCntt.at(n);
    }
};

// The totals follow from the shapes. A series has one book of 3 lessons and six of 4, so 27
// lessons, and 4 + 11 + 5 * 8 = 55 items. Twice that, plus the last two books with 2 lessons each
// and 2 and 5 items, gives 58 lessons and 117 items. The 117 split into 16 lectures and 101
// studies.
TEST_F(Catalog, HoldsSixteenBooks58LessonsAnd117Items) {
    ASSERT_EQ(DataMngr::arrBookInfo.size(), 16u);
    int lessons = 0, lectures = 0, studies = 0;
    // A set drops repeats, so its size of 16 at the end shows that no two books share a page name.
    std::set<std::string> pages;
    for (const auto& book : DataMngr::arrBookInfo) {
        pages.insert(book->htmlNm);
        for (const auto& lesson : book->arrLssnInfo) {
            ++lessons;
            for (const auto& c : lesson->arrCntt) {
                // Must be an ASSERT, since the lines below dereference params.
                ASSERT_TRUE(c->params.has_value()) << c->link;
                // The leading slash matters because the link is appended directly to a folder
                // name.
                EXPECT_EQ(c->link.front(), '/');
                EXPECT_TRUE(c->link.ends_with(".mod")) << c->link;
                EXPECT_FALSE(c->params->contains("id"));
                EXPECT_FALSE(c->params->contains("no"));
                if (c->cnttTp == DataMngr::CNTTTP_EXTERNAL_MOVIE) {
                    ++lectures;
                    EXPECT_EQ(c->btnNm, DataMngr::BTNNAME_VIEW_MOVIE);
                    // A lecture carries its number and nothing else. Here just the length of 9 is
                    // checked; the full comparison further down also requires digits.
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
    // Items per lesson, in lesson order, for each page type. {1, 4, 3, 3} is a lesson with one
    // item, one with four and two with three, so moving an item to another lesson fails even when
    // the totals stay right.
    const std::map<std::string, std::vector<size_t>> shapes = {
        {DataMngr::SUBFRM_BASIC, {1, 1, 2}},    {DataMngr::SUBFRM_LESSON_1, {1, 4, 3, 3}},
        {DataMngr::SUBFRM_LESSON_2, {1, 1, 3, 3}}, {DataMngr::SUBFRM_HOSAN, {4, 1}},
        {DataMngr::SUBFRM_GUGUDAN, {1, 1}}};
    for (const auto& book : DataMngr::arrBookInfo) {
        std::vector<size_t> counts;
        for (const auto& l : book->arrLssnInfo) counts.push_back(l->arrCntt.size());
        // at() throws for a page type that has no row, so a new type needs its shape added above.
        EXPECT_EQ(counts, shapes.at(book->frmTp)) << book->htmlNm;
    }
}

TEST_F(Catalog, LookupByPageNameIsExact) {
    auto gugu = DataMngr::getBookInfoByHtmlName("gugudan.html");
    ASSERT_TRUE(gugu);
    // Compares pointers: the lookup hands out the catalog's own record, not a copy.
    EXPECT_EQ(gugu, DataMngr::arrBookInfo[14]);
    EXPECT_TRUE(gugu->title.empty());
    EXPECT_TRUE(gugu->dscrptn.empty());
    EXPECT_TRUE(DataMngr::getBookInfoByHtmlName("hosan.html")->title.empty());
    for (const char* missing : {"nope.html", "Gugudan.html", ""})
        EXPECT_EQ(DataMngr::getBookInfoByHtmlName(missing), nullptr) << missing;
}

// Holding the old record keeps it alive past init(). That also makes the pointer comparison sound,
// because a new record cannot take the address of one that still exists.
TEST_F(Catalog, RebuildReplacesRatherThanAppends) {
    auto before = DataMngr::arrBookInfo[0];
    DataMngr::init();
    EXPECT_EQ(DataMngr::arrBookInfo.size(), 16u);
    EXPECT_NE(DataMngr::arrBookInfo[0], before);
    EXPECT_EQ(before->htmlNm, "unju_00.html");  // an old record stays readable
}

// One expected item with its place in the catalog; book, lesson and n count from 0.
struct ItemCase {
    int book, lesson, n;
    const char* link;
    CnttData::Params params;
    const char* btnNm;
    const char* playtime;
};

TEST_F(Catalog, ItemsAsTabled) {
    // Samples written out as literals, button texts included. tabledCatalog() takes those texts
    // from DataMngr's constants and would follow a changed constant; these rows would not. Row {1,
    // 1, 3}, for example, is the fourth item in the second lesson of the second book, hence laver
    // 4.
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

// The catalog as its tables give it, built from the tables' own rules: two series of seven
// books, then the times-table and dictation books. Lecture numbers are checked on their own.
struct TabledItem {
    // Mirrors the fields of CnttData that are compared; playtime stays empty for a study.
    std::string cnttTp, btnNm, link, playtime;
    CnttData::Params params;  // empty for a lecture: its single "v" is checked apart
};
struct TabledLesson {
    std::string label, tag, dscrptn;
    std::vector<TabledItem> items;
};
// Mirrors BookInfo, with the lessons in the order in which the page shows them in the catalog's
// list.
struct TabledBook {
    std::string htmlNm, frmTp, title, dscrptn;
    std::vector<TabledLesson> lessons;
};

// Builds the expected books in the order of arrBookInfo, because the comparison goes by index. A
// change to the catalog's tables has to be repeated here, in a rule or in one of the lists.
std::vector<TabledBook> tabledCatalog() {
    using D = DataMngr;
    const std::string none = LessonInfo::TAG_NONE, dangye = LessonInfo::TAG_DANGYE, kwajeong = LessonInfo::TAG_KWAJEONG;
    // Takes a bare module name and adds folder and ending: "student_cls0" becomes
    // "/images/main_office/fla/student_cls0.mod".
    auto study = [](const std::string& btn, const std::string& file, CnttData::Params params) {
        return TabledItem{D::CNTTTP_STUDY, btn, "/images/main_office/fla/" + file + ".mod", "", std::move(params)};
    };
    // Leaves params empty; the comparison treats lectures separately for that reason. The link
    // comes without its ending, which is added here.
    auto lecture = [](const std::string& link, const std::string& playtime) {
        return TabledItem{D::CNTTTP_EXTERNAL_MOVIE, D::BTNNAME_VIEW_MOVIE, link + ".mod", playtime, {}};
    };
    // Lectures in lesson order: intro, pairs, basic 1 to 6.
    const char* links[2][8] = {
        {"/lecture_movies/01/000", "/movies/couplebosu", "/lecture_movies/02/001", "/lecture_movies/03/002",
         "/lecture_movies/04/003", "/lecture_movies/05/004", "/lecture_movies/06/005", "/lecture_movies/07/006"},
        {"/lecture_movies/01/0001", "/movies/couplebosu", "/lecture_movies/02/001", "/lecture_movies/03/002",
         "/lecture_movies/04/0031", "/lecture_movies/05/0041", "/lecture_movies/06/0051", "/lecture_movies/07/0061"}};
    // Indexed like the links and shared by both series. The first text has no parentheses while
    // the others do, and the comparison is exact.
    const char* playtimes[8] = {"강의시간 22분 58초",   "(강의시간 22분 58초)", "(강의시간 18분 14초)", "(강의시간 13분 46초)",
                                "(강의시간 12분 4초)", "(강의시간 19분 53초)", "(강의시간 19분 53초)", "(강의시간 17분 17초)"};
    const char* stepDescriptions[6] = {"짝과 보수를 이용하지 않는 셈", "5주를 이용하는 덧셈", "5주를 이용하는 뺄셈",
                                       "10주를 이용하는 덧셈", "10주를 이용하는 뺄셈", "5주와 10주를 동시에 이용하는 덧셈과 뺄셈"};
    std::vector<TabledBook> books;
    // Series and step together give the names: series 1 with step 3 makes "sunju_03.html" and the
    // title "선주법 : 3단계 학습".
    for (int series = 0; series < 2; ++series) {
        const std::string prefix = series ? "선주법 : " : "기본 운주법 : ";
        const std::string page = series ? "sunju_0" : "unju_0";
        const std::string build = std::to_string(series);  // the file names' last digit
        // The series' first book. Its reading drill is the same module in both series, while the
        // pairs drill takes the series digit: student_cls0 or student_cls1.
        books.push_back({page + "0.html", D::SUBFRM_BASIC, prefix + "주판셈의 기본원리", "",
                         {{"주판의 명칭 및 구조", none, "", {lecture(links[series][0], playtimes[0])}},
                          {"주판 보고 읽기", none, "", {study(D::BTNNAME_PRACTICE, "student_jupan_seereading2", {{"pc_div", "700"}})}},
                          {"보수 / 짝 배우기", none, "",
                           {lecture(links[series][1], playtimes[1]),
                            study(D::BTNNAME_PRACTICE, "student_cls" + build, {{"pc_div", "1100"}, {"laver", "1"}})}}}});
        for (int step = 1; step <= 6; ++step) {
            const std::string n = std::to_string(step);
            TabledBook book{page + n + ".html", step == 1 ? D::SUBFRM_LESSON_1 : D::SUBFRM_LESSON_2,
                            prefix + n + "단계 학습", stepDescriptions[step - 1], {}};
            // Step 1 uses entry 2 of the lecture lists, since entries 0 and 1 are the intro and
            // pairs lectures of the first book.
            book.lessons.push_back({"기초 " + n + "단계 학습", dangye, "", {lecture(links[series][step + 1], playtimes[step + 1])}});
            // Step 1 has a second lesson with its own label; in steps 2 to 6 the second lesson
            // repeats the label of the first.
            TabledLesson second{step == 1 ? "기초 운주운지법" : "기초 " + n + "단계 학습", dangye, "", {}};
            if (step == 1) {
                // In these four items laver counts the items from 1 to 4, whereas in the lessons
                // below it is the step.
                for (int k = 1; k <= 4; ++k) {
                    second.items.push_back(study(D::BTNNAME_VIEW_STUDY, "d_7floor_unjubup" + build,
                                                 {{"pc_div", "900"}, {"laver", std::to_string(k)}, {"type", "1"}}));
                }
            } else {
                // The same drill as in the series' first book, which has laver 1; the step books
                // continue with 2 to 6.
                second.items.push_back(study(D::BTNNAME_UNDERSTAND_DETAIL, "student_cls" + build, {{"pc_div", "1100"}, {"laver", n}}));
            }
            book.lessons.push_back(second);
            TabledLesson onAbacus{"기초 " + n + "단계 호산 (주판셈)", kwajeong, "", {}};
            TabledLesson inTheHead{"기초 " + n + "단계 호산암산", kwajeong, "", {}};
            for (int t = 1; t <= 3; ++t) {
                const std::string type = std::to_string(t);
                // pc_type tells the series and the kind of lesson apart: 0 and 1 on the abacus for
                // series 0 and 1, then 2 and 3 in the head.
                onAbacus.items.push_back(study(D::BTNNAME_PRACTICE, "basic_six_steps_hjupan_student" + build,
                                               {{"pc_div", "900"}, {"laver", n}, {"pc_type", series ? "1" : "0"}, {"type", type}}));
                inTheHead.items.push_back(study(D::BTNNAME_PRACTICE, "basic_six_steps_hsan_student" + build,
                                                {{"pc_div", "1000"}, {"laver", n}, {"pc_type", series ? "3" : "2"}, {"type", type}}));
            }
            book.lessons.push_back(onAbacus);
            book.lessons.push_back(inTheHead);
            books.push_back(book);
        }
    }
    // The book has neither title nor description of its own; the texts belong to its two lessons,
    // line breaks included.
    books.push_back({"gugudan.html", D::SUBFRM_GUGUDAN, "", "",
                     {{"구구단", none,
                       "곱셈등식, 구구단 듣고 외우기, 구구단 연습하기, 구구단 심화학습, 나눗셈 학습까지\n"
                       "1과정부터 5과정까지 구구단의 원리를 배울 수 있는 공간입니다.",
                       {study(D::BTNNAME_DO_STUDY, "gugudan_student1", {{"pc_div", "1008"}})}},
                      {"셈퍼즐 학습", none, "이 학습은 집중력과 사고력 향상에 도움이 됩니다.\n재미있게 해보세요.",
                       {study(D::BTNNAME_DO_STUDY, "sam_puzzle_cls_student1", {{"pc_div", "600"}})}}}});
    // The run of spaces inside the label is part of the expected text.
    TabledLesson hosan{"호      산", none, "불러주는 문제를, 주산 또는 암산으로 계산하는 학습입니다.", {}};
    // The order is part of the expectation: 4004 and 5005 alternate, with types 0 and 1 for 4004
    // and 2 and 3 for 5005. The type named here goes into pc_type; the parameter called type is
    // "3" in all four.
    for (auto [div, type] : {std::pair{"4004", "0"}, {"5005", "2"}, {"4004", "1"}, {"5005", "3"}}) {
        hosan.items.push_back(study(D::BTNNAME_PRACTICE, "hosan_amsan_student",
                                    {{"pc_div", div}, {"pc_type", type}, {"laver", "6"}, {"type", "3"}}));
    }
    books.push_back({"hosan.html", D::SUBFRM_HOSAN, "", "",
                     {hosan,
                      {"플래쉬 암산", none, "나타나는 숫자를 암산으로 학습하는 방법입니다.\n재미있게 해보세요.",
                       {study(D::BTNNAME_PRACTICE, "flash_amsan_student0", {{"pc_div", "7000"}})}}}});
    return books;
}

TEST_F(Catalog, EveryBookLessonAndItemAsTabled) {
    const auto books = tabledCatalog();
    // The size checks in this test are ASSERTs because the loops after them use the expected sizes
    // to index the real lists.
    ASSERT_EQ(DataMngr::arrBookInfo.size(), books.size());
    int items = 0;
    for (std::size_t b = 0; b < books.size(); ++b) {
        const BookInfo& book = *DataMngr::arrBookInfo[b];
        const TabledBook& want = books[b];
        // The traces count from 1, unlike the indexes used in the other tests.
        SCOPED_TRACE("book " + std::to_string(b + 1) + " " + want.htmlNm);
        EXPECT_EQ(book.htmlNm, want.htmlNm);
        EXPECT_EQ(book.frmTp, want.frmTp);
        EXPECT_EQ(book.title, want.title);
        EXPECT_EQ(book.dscrptn, want.dscrptn);
        ASSERT_EQ(book.arrLssnInfo.size(), want.lessons.size());
        for (std::size_t l = 0; l < want.lessons.size(); ++l) {
            const LessonInfo& lesson = *book.arrLssnInfo[l];
            const TabledLesson& wantLesson = want.lessons[l];
            SCOPED_TRACE("lesson " + std::to_string(l + 1));
            EXPECT_EQ(lesson.label, wantLesson.label);
            EXPECT_EQ(lesson.getClassTag(), wantLesson.tag);
            EXPECT_EQ(lesson.dscrptn, wantLesson.dscrptn);
            ASSERT_EQ(lesson.arrCntt.size(), wantLesson.items.size());
            for (std::size_t i = 0; i < wantLesson.items.size(); ++i) {
                const CnttData& item = *lesson.arrCntt[i];
                const TabledItem& wantItem = wantLesson.items[i];
                SCOPED_TRACE("item " + std::to_string(i + 1) + " " + wantItem.link);
                ++items;
                EXPECT_EQ(item.cnttTp, wantItem.cnttTp);
                EXPECT_EQ(item.btnNm, wantItem.btnNm);
                EXPECT_EQ(item.link, wantItem.link);
                EXPECT_EQ(item.playtimeLbl, wantItem.playtime);
                ASSERT_TRUE(item.params.has_value());
                // The expected params of a lecture are empty, so they are not compared; instead
                // the number must be the single parameter and have exactly nine digits.
                if (wantItem.cnttTp == DataMngr::CNTTTP_EXTERNAL_MOVIE) {
                    ASSERT_EQ(item.params->size(), 1u);
                    const std::string& v = item.params->at("v");
                    EXPECT_TRUE(v.size() == 9 && v.find_first_not_of("0123456789") == std::string::npos) << v;
                } else {
                    // The whole map is compared, so an extra parameter fails just as a missing or
                    // different one does.
                    EXPECT_EQ(*item.params, wantItem.params);
                }
            }
        }
    }
    EXPECT_EQ(items, 117);

    // Lecture numbers: intro, pairs and basic 1 to 3 one each in both series, basic 4 to 6 one
    // per series, and no two lectures of different lessons alike.
    auto v = [](int book) { return DataMngr::arrBookInfo[book]->arrLssnInfo[0]->arrCntt[0]->params->at("v"); };
    // The pairs lecture is the first item in the third lesson of each series' first book, at
    // indexes 0 and 7.
    const std::string pairs[2] = {DataMngr::arrBookInfo[0]->arrLssnInfo[2]->arrCntt[0]->params->at("v"),
                                  DataMngr::arrBookInfo[7]->arrLssnInfo[2]->arrCntt[0]->params->at("v")};
    EXPECT_EQ(pairs[0], pairs[1]);
    std::set<std::string> distinct = {pairs[0]};
    for (int book = 0; book < 7; ++book) {
        // Book 0 holds the intro and books 1 to 6 the steps, with the same step of the other
        // series seven places on. Up to step 3 both series share a number; from step 4 they
        // differ.
        if (book <= 3) EXPECT_EQ(v(book), v(book + 7)) << "book " << book + 1;
        else EXPECT_NE(v(book), v(book + 7)) << "book " << book + 1;
        distinct.insert(v(book));
        distinct.insert(v(book + 7));
    }
    // One for pairs, four shared by the intro and steps 1 to 3, and two each for steps 4 to 6: 1 +
    // 4 + 6 = 11. An accidental repeat between lessons would make the set smaller.
    EXPECT_EQ(distinct.size(), 11u);
}

TEST_F(Catalog, DictationCalculationVariantsInOrder) {
    const auto& lesson = *DataMngr::arrBookInfo[15]->arrLssnInfo[0];
    EXPECT_EQ(lesson.label, "호      산");
    // Written out in full rather than taken from tabledCatalog(), so a wrong order there would not
    // go unnoticed.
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
    // The intro lectures share a number although their links differ, so neither can be worked out
    // from the other.
    EXPECT_EQ(item(0, 0, 0).params->at("v"), item(7, 0, 0).params->at("v"));
    EXPECT_NE(item(0, 0, 0).link, item(7, 0, 0).link);
    EXPECT_EQ(item(0, 2, 0).link, item(7, 2, 0).link);
    EXPECT_EQ(item(0, 2, 0).params, item(7, 2, 0).params);
    EXPECT_NE(item(4, 0, 0).params->at("v"), item(11, 0, 0).params->at("v"));  // basic-4 differs per series
    // The books of steps 2 to 6 in both series. Books 1 and 8 are left out because step 1 gives
    // its second lesson a label of its own.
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
