/*
 * Gives the shared settings access by key name and a one-line dump for debugging. Both consult
 * version.courseField, so of type and newType only the one this version uses can be set or
 * printed.
 */
#include "src/problem/Data.h"

#include <cmath>

#include "src/problem/RecordField.h"

namespace practice {

using field::flag;
using field::number;
using field::whole;

unsigned Data::lines() { return newType > 3 ? 0 : static_cast<unsigned>(laver.size()); }

bool Data::set(const std::string& key, const nlohmann::json& value) {
    if (key == "ment") return flag(value, ment);
    if (key == "sosu") return flag(value, sosu);
    if (key == "time") return whole(value, time);
    if (key == "line") return whole(value, line);
    if (key == "all") return whole(value, all);
    if (key == "stop_play") return whole(value, stop_play);
    if (key == "busu") return whole(value, busu);
    // The comparison is by content. With courseField "newType", the key "type" matches nothing and
    // ends at the final false.
    if (key == version.courseField) return whole(value, key == "type" ? type : newType);
    if (key == "title") {
        if (!value.is_string()) return false;
        title = value.get<std::string>();
        return true;
    }
    if (key == "speed") {
        // Read into a local first, so speed keeps its old value when the conversion fails.
        double d;
        if (!number(value, d)) return false;
        speed = version.wholeSpeed ? std::trunc(d) : d;
        return true;
    }
    // laver is a list: the check views rebuild it themselves, no choice replaces it.
    return false;
}

std::string Data::toString() {
    nlohmann::json levels = laver;
    // speed is printed through json because std::to_string would turn 2.5 into 2.500000; laver is
    // dumped as a json list.
    return std::string("Data {ment: ") + (ment ? "true" : "false") + ", sosu: " + (sosu ? "true" : "false") +
           ", time: " + std::to_string(time) + ", title: " + title + ", laver: " + levels.dump() +
           ", " + version.courseField + ": " + std::to_string(std::string(version.courseField) == "type" ? type : newType) +
           ", line: " + std::to_string(line) + ", speed: " + nlohmann::json(speed).dump() +
           ", all: " + std::to_string(all) + ", stop_play: " + std::to_string(stop_play) +
           ", busu: " + std::to_string(busu) + "}";
}

}  // namespace practice
