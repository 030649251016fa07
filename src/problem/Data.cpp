#include "src/problem/Data.h"

#include <cmath>
#include <limits>

namespace practice {

namespace {

bool number(const nlohmann::json& v, double& out) {
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1 : 0;
        return true;
    }
    if (!v.is_number()) return false;
    out = v.get<double>();
    return std::isfinite(out);
}

// A whole-number field takes the value's whole part; a negative value does not fit.
bool whole(const nlohmann::json& v, unsigned& field) {
    double d;
    if (!number(v, d) || d < 0 || d > std::numeric_limits<unsigned>::max()) return false;
    field = static_cast<unsigned>(d);
    return true;
}

bool flag(const nlohmann::json& v, bool& field) {
    double d;
    if (!number(v, d)) return false;
    field = d != 0;
    return true;
}

}  // namespace

unsigned Data::lines() { return newType > 3 ? 0 : static_cast<unsigned>(laver.size()); }

bool Data::set(const std::string& key, const nlohmann::json& value) {
    if (key == "ment") return flag(value, ment);
    if (key == "sosu") return flag(value, sosu);
    if (key == "time") return whole(value, time);
    if (key == "line") return whole(value, line);
    if (key == "all") return whole(value, all);
    if (key == "stop_play") return whole(value, stop_play);
    if (key == "busu") return whole(value, busu);
    if (key == version.courseField) return whole(value, key == "type" ? type : newType);
    if (key == "title") {
        if (!value.is_string()) return false;
        title = value.get<std::string>();
        return true;
    }
    if (key == "speed") {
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
    return std::string("Data {ment: ") + (ment ? "true" : "false") + ", sosu: " + (sosu ? "true" : "false") +
           ", time: " + std::to_string(time) + ", title: " + title + ", laver: " + levels.dump() +
           ", " + version.courseField + ": " + std::to_string(std::string(version.courseField) == "type" ? type : newType) +
           ", line: " + std::to_string(line) + ", speed: " + nlohmann::json(speed).dump() +
           ", all: " + std::to_string(all) + ", stop_play: " + std::to_string(stop_play) +
           ", busu: " + std::to_string(busu) + "}";
}

}  // namespace practice
