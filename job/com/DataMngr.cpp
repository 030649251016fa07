/*
 * Builds the course catalog in memory and looks books up by page name. init empties the list, runs
 * the two series through the same code and then adds the two single books. The helpers nest: a
 * book goes into DataMngr::arrBookInfo, a lesson into its book and an item into its lesson, so the
 * order of the calls is the order of the catalog. What differs between the series comes from a
 * Series record and a few choices on its second flag.
 */
#include "job/com/DataMngr.h"

#include <array>

namespace {

using Params = CnttData::Params;

const std::string kStudyFolder = "/images/main_office/fla/";

// Video numbers of the lectures on the service's movie page. The intro, pairs and basic 1 to 3
// lectures have one number for both series; basic 4 to 6 one per series.
const std::string kVideoIntro = "100000001";
const std::string kVideoPairs = "100000002";
// Element 0 is step 1, so the arrays by step are read with step - 1.
const std::array<std::string, 6> kVideoStep = {"100000011", "100000012", "100000013",
                                               "100000014", "100000015", "100000016"};
const std::array<std::string, 6> kVideoStepSecond = {"100000011", "100000012", "100000013",
                                                     "100000024", "100000025", "100000026"};

const std::array<std::string, 6> kStepDescription = {
    "짝과 보수를 이용하지 않는 셈",
    "5주를 이용하는 덧셈",
    "5주를 이용하는 뺄셈",
    "10주를 이용하는 덧셈",
    "10주를 이용하는 뺄셈",
    "5주와 10주를 동시에 이용하는 덧셈과 뺄셈",
};

// Appends the book before it has lessons. The catalog and the caller share the one object, so
// lessons added through the returned pointer show up in the catalog.
std::shared_ptr<BookInfo> addBook(const std::string& htmlNm, const std::string& frmTp, std::string title,
                                  std::string dscrptn) {
    auto book = std::make_shared<BookInfo>();
    DataMngr::arrBookInfo.push_back(book);
    book->htmlNm = htmlNm;
    book->frmTp = frmTp;
    book->title = std::move(title);
    book->dscrptn = std::move(dscrptn);
    return book;
}

std::shared_ptr<LessonInfo> addLesson(BookInfo& book, std::string label, const std::string& tag,
                                      std::string dscrptn = {}) {
    auto lesson = std::make_shared<LessonInfo>();
    book.arrLssnInfo.push_back(lesson);
    lesson->label = std::move(label);
    lesson->classTag = tag;
    lesson->dscrptn = std::move(dscrptn);
    return lesson;
}

// Both addLecture and addStudy end here, and the extension is added here, so callers give links
// without one: kStudyFolder with "student_cls0" becomes
// "/images/main_office/fla/student_cls0.mod".
void addItem(LessonInfo& lesson, const std::string& cnttTp, const std::string& btnNm, std::string link,
             std::string playtimeLbl, Params params) {
    auto item = std::make_shared<CnttData>();
    lesson.arrCntt.push_back(item);
    item->cnttTp = cnttTp;
    item->btnNm = btnNm;
    item->link = std::move(link) + DataMngr::MODULE_EXT;
    item->playtimeLbl = std::move(playtimeLbl);
    item->params = std::move(params);
}

// The video number travels as the launch parameter "v", apart from the module link.
void addLecture(LessonInfo& lesson, const std::string& path, const std::string& playtime, const std::string& v) {
    addItem(lesson, DataMngr::CNTTTP_EXTERNAL_MOVIE, DataMngr::BTNNAME_VIEW_MOVIE, path, playtime, {{"v", v}});
}

void addStudy(LessonInfo& lesson, const std::string& btnNm, const std::string& file, Params params) {
    addItem(lesson, DataMngr::CNTTTP_STUDY, btnNm, kStudyFolder + file, "", std::move(params));
}

// One of the two series of seven books.
struct Series {
    std::string titlePrefix;      // "기본 운주법 : "
    std::string pagePrefix;       // "unju_"
    // Appended to module names: '1' turns "student_cls" into "student_cls1".
    char build;                   // '0' or '1': the practice module build
    bool second;
    // Read with the step itself, since element 0 belongs to the basic book.
    std::array<std::string, 7> lectureLinks;  // basic principles, then steps 1 to 6
};

void addBasicBook(const Series& s) {
    auto book = addBook(s.pagePrefix + "00.html", DataMngr::SUBFRM_BASIC, s.titlePrefix + "주판셈의 기본원리", "");
    auto intro = addLesson(*book, "주판의 명칭 및 구조", LessonInfo::TAG_NONE);
    addLecture(*intro, s.lectureLinks[0], "강의시간 22분 58초", kVideoIntro);
    auto reading = addLesson(*book, "주판 보고 읽기", LessonInfo::TAG_NONE);
    // This module has the same name in both series; in this book only the pairs practice below
    // gets the build digit.
    addStudy(*reading, DataMngr::BTNNAME_PRACTICE, "student_jupan_seereading2", {{"pc_div", "700"}});
    auto pairs = addLesson(*book, "보수 / 짝 배우기", LessonInfo::TAG_NONE);
    addLecture(*pairs, "/movies/couplebosu", "(강의시간 22분 58초)", kVideoPairs);
    // The std::string is needed: adding a char to a bare literal would move a pointer instead of
    // appending the digit.
    addStudy(*pairs, DataMngr::BTNNAME_PRACTICE, std::string("student_cls") + s.build,
             {{"pc_div", "1100"}, {"laver", "1"}});
}

// step must be 1 to 6, because it indexes the arrays unchecked. Step 1 ends up with 11 items and
// the other steps with 8, as its four demonstrations stand where the others have one exercise.
void addStepBook(const Series& s, int step) {
    static const std::array<std::string, 6> playtimes = {
        "(강의시간 18분 14초)", "(강의시간 13분 46초)", "(강의시간 12분 4초)",
        "(강의시간 19분 53초)", "(강의시간 19분 53초)", "(강의시간 17분 17초)",
    };
    const std::string n = std::to_string(step);
    const std::string b(1, s.build);
    // The page name has to match what getBookInfoByHtmlName is asked for: "unju_", "0", "3" and
    // ".html" give "unju_03.html".
    auto book = addBook(s.pagePrefix + "0" + n + ".html", step == 1 ? DataMngr::SUBFRM_LESSON_1 : DataMngr::SUBFRM_LESSON_2,
                        s.titlePrefix + n + "단계 학습", kStepDescription[step - 1]);

    auto lecture = addLesson(*book, "기초 " + n + "단계 학습", LessonInfo::TAG_DANGYE);
    // Step 4 of the second series takes lectureLinks[4], "/lecture_movies/05/0041", but element 3
    // of playtimes and of kVideoStepSecond.
    addLecture(*lecture, s.lectureLinks[step], playtimes[step - 1],
               (s.second ? kVideoStepSecond : kVideoStep)[step - 1]);

    if (step == 1) {
        auto demo = addLesson(*book, "기초 운주운지법", LessonInfo::TAG_DANGYE);
        for (int k = 1; k <= 4; ++k)
            addStudy(*demo, DataMngr::BTNNAME_VIEW_STUDY, "d_7floor_unjubup" + b,
                     {{"pc_div", "900"}, {"laver", std::to_string(k)}, {"type", "1"}});
    } else {
        auto pairs = addLesson(*book, "기초 " + n + "단계 학습", LessonInfo::TAG_DANGYE);
        addStudy(*pairs, DataMngr::BTNNAME_UNDERSTAND_DETAIL, "student_cls" + b, {{"pc_div", "1100"}, {"laver", n}});
    }

    // pc_type tells apart both the series and the exercise: this lesson sends 0 or 1 and the next
    // one 2 or 3, the odd value in each case for the second series.
    auto onAbacus = addLesson(*book, "기초 " + n + "단계 호산 (주판셈)", LessonInfo::TAG_KWAJEONG);
    for (int t = 1; t <= 3; ++t)
        addStudy(*onAbacus, DataMngr::BTNNAME_PRACTICE, "basic_six_steps_hjupan_student" + b,
                 {{"pc_div", "900"}, {"laver", n}, {"pc_type", s.second ? "1" : "0"}, {"type", std::to_string(t)}});
    auto inHead = addLesson(*book, "기초 " + n + "단계 호산암산", LessonInfo::TAG_KWAJEONG);
    for (int t = 1; t <= 3; ++t)
        addStudy(*inHead, DataMngr::BTNNAME_PRACTICE, "basic_six_steps_hsan_student" + b,
                 {{"pc_div", "1000"}, {"laver", n}, {"pc_type", s.second ? "3" : "2"}, {"type", std::to_string(t)}});
}

void addSeries(const Series& s) {
    addBasicBook(s);
    for (int step = 1; step <= 6; ++step) addStepBook(s, step);
}

void addGugudanBook() {
    auto book = addBook(DataMngr::GUGUDAN_HTML, DataMngr::SUBFRM_GUGUDAN, "", "");
    auto table = addLesson(*book, "구구단", LessonInfo::TAG_NONE,
                           "곱셈등식, 구구단 듣고 외우기, 구구단 연습하기, 구구단 심화학습, 나눗셈 학습까지\n"
                           "1과정부터 5과정까지 구구단의 원리를 배울 수 있는 공간입니다.");
    addStudy(*table, DataMngr::BTNNAME_DO_STUDY, "gugudan_student1", {{"pc_div", "1008"}});
    auto puzzle = addLesson(*book, "셈퍼즐 학습", LessonInfo::TAG_NONE,
                            "이 학습은 집중력과 사고력 향상에 도움이 됩니다.\n재미있게 해보세요.");
    addStudy(*puzzle, DataMngr::BTNNAME_DO_STUDY, "sam_puzzle_cls_student1", {{"pc_div", "600"}});
}

void addHosanBook() {
    auto book = addBook(DataMngr::HOSAN_HTML, DataMngr::SUBFRM_HOSAN, "", "");
    auto hosan = addLesson(*book, "호      산", LessonInfo::TAG_NONE,
                           "불러주는 문제를, 주산 또는 암산으로 계산하는 학습입니다.");
    // pc_type 0 and 1 go with pc_div 4004, 2 and 3 with 5005. The four buttons share one label, so
    // their order here is what tells them apart in the lesson.
    const std::array<std::pair<const char*, const char*>, 4> variants = {
        {{"4004", "0"}, {"5005", "2"}, {"4004", "1"}, {"5005", "3"}}};
    for (const auto& [div, type] : variants)
        addStudy(*hosan, DataMngr::BTNNAME_PRACTICE, "hosan_amsan_student",
                 {{"pc_div", div}, {"pc_type", type}, {"laver", "6"}, {"type", "3"}});
    auto flash = addLesson(*book, "플래쉬 암산", LessonInfo::TAG_NONE,
                           "나타나는 숫자를 암산으로 학습하는 방법입니다.\n재미있게 해보세요.");
    addStudy(*flash, DataMngr::BTNNAME_PRACTICE, "flash_amsan_student0", {{"pc_div", "7000"}});
}

}  // namespace

void DataMngr::init() {
    // Without this a second init would list the books twice and lookups would keep finding the old
    // ones. Only the list's own pointers are dropped, so a caller still holding a book keeps it.
    arrBookInfo = {};
    addSeries({"기본 운주법 : ", "unju_", '0', false,
               {"/lecture_movies/01/000", "/lecture_movies/02/001", "/lecture_movies/03/002", "/lecture_movies/04/003",
                "/lecture_movies/05/004", "/lecture_movies/06/005", "/lecture_movies/07/006"}});
    addSeries({"선주법 : ", "sunju_", '1', true,
               {"/lecture_movies/01/0001", "/lecture_movies/02/001", "/lecture_movies/03/002", "/lecture_movies/04/0031",
                "/lecture_movies/05/0041", "/lecture_movies/06/0051", "/lecture_movies/07/0061"}});
    addGugudanBook();
    addHosanBook();
}

// Walks the list in catalog order and compares whole names, case included. Before init has run the
// result is null for every name.
std::shared_ptr<BookInfo> DataMngr::getBookInfoByHtmlName(const std::string& name) {
    for (const auto& book : arrBookInfo)
        if (book->htmlNm == name) return book;
    return nullptr;
}
