#pragma once
#include <memory>
#include <string>
#include <vector>

#include "job/com/LessonInfo.h"

// One book of the catalog: its page name (the key), the page layout and its lessons.
class BookInfo {
public:
    std::string htmlNm;  // "unju_00.html" ...
    std::string frmTp;   // one of DataMngr::SUBFRM_*, also the sub-frame's instance name
    std::string title;
    std::string dscrptn;
    std::vector<std::shared_ptr<LessonInfo>> arrLssnInfo;
};
