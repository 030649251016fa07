#pragma once
#include <memory>
#include <string>
#include <vector>

#include "job/com/BookInfo.h"

// The built-in course catalog: sixteen books, their lessons and content items, written in code
// and rebuilt from scratch by init(), with the constants the catalog and the screens share.
class DataMngr {
public:
    // Series keys, by which the book list groups its tiles.
    static inline const std::string UNJUBOOK = "UNJUBOOK";
    static inline const std::string SUNJUBOOK = "SUNJUBOOK";
    static inline const std::string GUGUBOCK = "GUGUBOCK";
    static inline const std::string HOSANBOOK = "HOSANBOOK";

    // Book page layouts; each value is also the instance name of its sub-frame clip.
    static inline const std::string SUBFRM_BASIC = "subBasic_frm";
    static inline const std::string SUBFRM_LESSON_1 = "subLesson_t1_frm";
    static inline const std::string SUBFRM_LESSON_2 = "subLesson_t2_frm";
    static inline const std::string SUBFRM_HOSAN = "subHosan_frm";
    static inline const std::string SUBFRM_GUGUDAN = "subGugudan_frm";

    static inline const std::string UNJU_00_HTML = "unju_00.html";
    static inline const std::string UNJU_01_HTML = "unju_01.html";
    static inline const std::string UNJU_02_HTML = "unju_02.html";
    static inline const std::string UNJU_03_HTML = "unju_03.html";
    static inline const std::string UNJU_04_HTML = "unju_04.html";
    static inline const std::string UNJU_05_HTML = "unju_05.html";
    static inline const std::string UNJU_06_HTML = "unju_06.html";
    static inline const std::string SUNJU_00_HTML = "sunju_00.html";
    static inline const std::string SUNJU_01_HTML = "sunju_01.html";
    static inline const std::string SUNJU_02_HTML = "sunju_02.html";
    static inline const std::string SUNJU_03_HTML = "sunju_03.html";
    static inline const std::string SUNJU_04_HTML = "sunju_04.html";
    static inline const std::string SUNJU_05_HTML = "sunju_05.html";
    static inline const std::string SUNJU_06_HTML = "sunju_06.html";
    static inline const std::string GUGUDAN_HTML = "gugudan.html";
    static inline const std::string HOSAN_HTML = "hosan.html";

    static inline const std::string BTNNAME_VIEW_MOVIE = "동영상강의";
    static inline const std::string BTNNAME_PRACTICE = "연습하기";
    static inline const std::string BTNNAME_VIEW_STUDY = "학습방법보기";
    static inline const std::string BTNNAME_DO_STUDY = "학습하기";
    static inline const std::string BTNNAME_UNDERSTAND_DETAIL = "내용익히기";

    static inline const std::string CNTTTP_EXTERNAL_MOVIE = "CNTTTP_EXTERNAL_MOVIE";
    static inline const std::string CNTTTP_LOCAL_MOVIE = "CNTTTP_LOCAL_MOVIE";
    static inline const std::string CNTTTP_STUDY = "CNTTTP_STUDY";

    // The file extension every module link ends with.
    static inline const std::string MODULE_EXT = ".mod";

    // The catalog; empty until the first init().
    static inline std::vector<std::shared_ptr<BookInfo>> arrBookInfo;

    // Replaces the catalog by a freshly built one; records of an earlier build are left alone.
    static void init();
    // The first book whose page name is exactly `name`, or null.
    static std::shared_ptr<BookInfo> getBookInfoByHtmlName(const std::string& name);
};
