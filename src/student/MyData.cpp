/*
 * Turns the static score record into text and back. data() is the single list of field names and
 * values: dataObject() keys it by name, and toString() prints its first part. set() works the
 * other way, picking a static by its key without the ps_ prefix. The fields belong to the class,
 * so callers in a module share one record, and data() reports it as it stands at the call.
 */
#include "src/student/MyData.h"

#include <cmath>
#include <cstdio>

#include "platform/app/Runtime.h"
#include "src/problem/RecordField.h"

namespace practice {

std::string MyData::numberText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    // A whole number below 1e21 has at most 21 digits; with a sign and the terminator it fits the
    // 32 bytes.
    if (v == std::trunc(v) && std::fabs(v) < 1e21) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        // Negative zero counts as whole and prints as "-0", so its sign is dropped.
        return std::string(buf) == "-0" ? "0" : buf;
    }
    // The shortest text that reads back as the same number.
    char buf[40];
    // 0.5 stops at precision 1 and 0.25 at 2. Seventeen significant digits bring back any double,
    // so the last try is a sure end.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

tq::FormFields MyData::data() {
    return {
        {"ps_div", std::to_string(div)},
        {"ps_laver", std::to_string(laver)},
        {"ps_type", std::to_string(type)},
        {"ps_line", std::to_string(line)},
        {"ps_speed", numberText(speed)},
        {"ps_all", std::to_string(all)},
        {"ps_minute", std::to_string(minute)},
        {"ps_second", std::to_string(second)},
        {"ps_sosu", sosu ? "true" : "false"},
        {"ps_score", std::to_string(score)},
        {"ps_os", tq::Runtime::os()},
        {"ps_language", tq::Runtime::language()},
        {"ps_version", tq::Runtime::version()},
        {"ps_json", json.value_or("")},
    };
}

nlohmann::json MyData::dataObject() {
    nlohmann::json o = nlohmann::json::object();
    for (const auto& [k, v] : data()) o[k] = v;
    return o;
}

std::string MyData::toString() {
    std::string s = "-------------\n";
    const auto fields = data();
    // Stopping at ps_os also leaves out ps_json, which comes later in the list; the cut relies on
    // the order in data().
    for (std::size_t i = 0; i < fields.size() && fields[i].first != "ps_os"; ++i) {
        if (i > 0) s += "\n";
        s += fields[i].first + " =>" + fields[i].second;
    }
    return s;
}

using field::flag;
using field::number;
using field::whole;

bool MyData::set(const std::string& key, const nlohmann::json& value) {
    if (key == "div") return whole(value, div);
    if (key == "laver") return whole(value, laver);
    if (key == "type") return whole(value, type);
    if (key == "line") return whole(value, line);
    if (key == "all") return whole(value, all);
    if (key == "minute") return whole(value, minute);
    if (key == "second") return whole(value, second);
    if (key == "score") return whole(value, score);
    if (key == "speed") {
        // Read into a local first, so speed changes only after the value is accepted.
        double d;
        if (!number(value, d)) return false;
        speed = d;
        return true;
    }
    if (key == "sosu") return flag(value, sosu);
    if (key == "json") {
        if (!value.is_string()) return false;
        json = value.get<std::string>();
        return true;
    }
    return false;
}

}  // namespace practice
