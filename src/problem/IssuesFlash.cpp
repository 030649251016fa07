/*
 * Regroups text whose separators may sit in the wrong places by stripping them before the shared
 * grouping.
 */
#include "src/problem/IssuesFlash.h"

#include <algorithm>

namespace problem::flash {

std::string Issues::comma(const std::string& text) {
    std::string plain = text;
    plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
    return groupThousands(plain);
}

}  // namespace problem::flash
