#pragma once
#include <memory>
#include <string>
#include <vector>

#include "job/com/CnttData.h"

// One lesson of a book, with its items in button order.
class LessonInfo {
public:
    static inline const std::string TAG_NONE = "";
    static inline const std::string TAG_DANGYE = "단계";
    static inline const std::string TAG_KWAJEONG = "과정";

    std::string label;
    std::string dscrptn;
    std::string classTag;  // one of the TAG_ constants; no screen shows it
    std::vector<std::shared_ptr<CnttData>> arrCntt;

    const std::string& getClassTag() const { return classTag; }
};
