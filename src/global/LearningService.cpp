/*
 * Builds the service's addresses and login fields as plain text and sends nothing itself. The base
 * address is read anew on each call, and the paths begin with a slash, so the base is expected to
 * end without one.
 */
#include "src/global/LearningService.h"

#include "platform/app/Runtime.h"

using tq::percentEncode;

std::string LearningService::address() { return tq::Runtime::serviceAddress(); }

std::string LearningService::loginUrl() { return address() + LOGIN_PATH; }

tq::FormFields LearningService::loginFields(const std::string& id, const std::string& password) {
    return {{"id", id}, {"password", password}, {"mode", "login"}};
}

std::string LearningService::scoreActionUrl(const std::string& memberId) {
    return address() + SCORE_ACTION_PATH + "?member_id=" + percentEncode(memberId);
}

std::string LearningService::scorePageUrl(const std::string& id, const std::string& no) {
    // Encoding keeps a value inside its parameter: an & in id becomes %26 instead of starting a
    // new one.
    return address() + SCORE_PAGE_PATH + "?mode=SCORE&ps_div=all&id=" + percentEncode(id) + "&no=" + percentEncode(no);
}

std::string LearningService::moviePageUrl(const std::string& id, const std::string& no, const std::string& v) {
    return address() + MOVIE_PAGE_PATH + "?id=" + percentEncode(id) + "&no=" + percentEncode(no) +
           "&v=" + percentEncode(v);
}
