#pragma once
#include <string>

#include "platform/io/UrlCoding.h"

// The four ways the application reaches the learning service, in one place: the login, the
// score submission, the score page and the web movie page. The service's address is the one
// setting (tq::Runtime::serviceAddress). Values put into addresses are percent-encoded.
class LearningService {
public:
    static inline const std::string LOGIN_PATH = "/kapp/api.php";
    static inline const std::string SCORE_ACTION_PATH = "/score_action.htm";
    static inline const std::string SCORE_PAGE_PATH = "/mypage.htm";
    static inline const std::string MOVIE_PAGE_PATH = "/lecture_movies/vimeo_player.html";

    static std::string address();

    // POST these fields to loginUrl(); the reply is JSON (success, result.row, message).
    static std::string loginUrl();
    static tq::FormFields loginFields(const std::string& id, const std::string& password);

    // POST the score record's fields here; the reply is only logged.
    static std::string scoreActionUrl(const std::string& memberId);

    // Opened in the browser.
    static std::string scorePageUrl(const std::string& id, const std::string& no);
    static std::string moviePageUrl(const std::string& id, const std::string& no, const std::string& v);
};
