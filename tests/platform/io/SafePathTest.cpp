/*
 * Checks that resolveUnder turns an entry name into a path below the target, and gives nothing for
 * a name that would leave the target or stand for the target itself.
 */
#include <gtest/gtest.h>

#include "platform/io/SafePath.h"

using namespace tq;

TEST(SafePath, EntryNamesResolveInsideTheTargetOrNotAtAll) {
    const std::filesystem::path target = "/store/Android/obb/app";
    struct Case {
        const char* name;
        const char* expected;  // below the target, or nullptr when refused
    } cases[] = {
        {"a/b.txt", "a/b.txt"},
        {"a/", "a"},
        {"./a//b/", "a/b"},
        {"a/../b", "b"},
        {"a\\b.txt", "a/b.txt"},
        {"/etc/passwd", "etc/passwd"},
        {"\\\\server\\share", "server/share"},
        {"..", nullptr},
        {"../x", nullptr},
        {"a/../../x", nullptr},
        {"..\\..\\x", nullptr},
        {"a/..", nullptr},
        {"", nullptr},
        {"/", nullptr},
        {"...", "..."},
    };
    // Backslashes separate like slashes, and leading ones are dropped. A ".." may cancel an
    // earlier part, so a/../b gives b, but a/../../x climbs too far.
    for (const auto& c : cases) {
        auto got = resolveUnder(target, c.name);
        if (c.expected) {
            ASSERT_TRUE(got) << c.name;
            EXPECT_EQ(*got, target / c.expected) << c.name;
        } else {
            // The message is built only when the check fails, so got holds a path whenever it is
            // read here.
            EXPECT_FALSE(got) << c.name << " gave " << got->string();
        }
    }
}

TEST(SafePath, AnEmbeddedNulIsRefused) {
    // The length is given because a view made from the bare literal would end at the NUL and hold
    // just "a".
    EXPECT_FALSE(resolveUnder("/t", std::string_view("a\0/../../x", 10)));
}
