#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace practice {

// The run's settings, shared by the views of one practice module (they never hold each other):
// class-wide fields, never instantiated, never reset between runs. Each module carries its own
// copy; the copies differ only as Version says, and a module links the source of its version
// (DataCourse.cpp, DataKind.cpp or DataKindWholeSpeed.cpp).
class Data {
public:
    struct Version {
        // The course or kind field a check view's choice can reach: "newType" or "type".
        const char* courseField;
        // speed holds whole numbers only (a choice of 2.5 keeps 2).
        bool wholeSpeed;
    };
    static const Version version;

    // Two bead moves of one hand motion shown as one push.
    static inline bool ment = false;
    static inline bool sosu = false;
    // The clock's limit in seconds; 0: none.
    static inline unsigned time = 0;
    // The settings line the check view builds; the game and end views show it.
    static inline std::string title;
    // The chosen level, or the digit count of each row of a problem.
    static inline std::vector<int> laver;
    static inline unsigned newType = 0;
    static inline unsigned type = 0;
    // Rows (terms) per problem.
    static inline unsigned line = 0;
    // Defined by the version's source: its initial value differs.
    static double speed;
    // Problems per run.
    static inline unsigned all = 1;
    static inline unsigned stop_play = 0;
    static inline unsigned busu = 2;

    static void init() {}
    // 0 for a course above 3, else the number of rows in laver.
    static unsigned lines();
    static std::string toString();

    // Copy by key: the field named key takes value. False, and nothing changes, when this
    // version has no such field or the field cannot hold the value (a list given a number).
    static bool set(const std::string& key, const nlohmann::json& value);
};

}  // namespace practice
