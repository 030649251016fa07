/*
 * Checks the language code derived from the locale variables, and facts and settings that Runtime
 * keeps in static state. That state outlives a test, so the service address is put back after its
 * check.
 */
#include <gtest/gtest.h>

#include "platform/app/Runtime.h"
#include "tests/fixtures/TempDir.h"

using namespace tq;

TEST(Runtime, LanguageCodeComesFromTheFirstLocaleVariableSet) {
    struct Case {
        const char *all, *messages, *lang, *code;
    } cases[] = {
        {nullptr, nullptr, "ko_KR.UTF-8", "ko"},
        {nullptr, "en_GB", "ko_KR.UTF-8", "en"},
        {"ko", "en_GB", "fr_FR", "ko"},
        {"", nullptr, "ja_JP.eucJP", "ja"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "sr_RS@latin", "sr"},
        {nullptr, nullptr, nullptr, "en"},
    };
    // Null unsets a variable, so the machine's own locale has no say. LC_ALL wins over
    // LC_MESSAGES, and that over LANG. An empty LC_ALL counts as unset: the fourth row takes ja
    // from LANG.
    for (const auto& c : cases) {
        ScopedEnv a("LC_ALL", c.all), m("LC_MESSAGES", c.messages), l("LANG", c.lang);
        EXPECT_EQ(Runtime::language(), c.code) << (c.lang ? c.lang : "(unset)");
    }
}

TEST(Runtime, FactsAndSettings) {
    EXPECT_EQ(Runtime::os().rfind("Linux ", 0), 0u) << Runtime::os();
    EXPECT_FALSE(Runtime::version().empty());

    EXPECT_EQ(Runtime::serviceAddress(), Runtime::DEFAULT_SERVICE_ADDRESS);
    // The address is read back without its trailing slash.
    Runtime::setServiceAddress("https://learn.example.org/");
    EXPECT_EQ(Runtime::serviceAddress(), "https://learn.example.org");
    Runtime::setServiceAddress(Runtime::DEFAULT_SERVICE_ADDRESS);

    Runtime::setInputMode(Runtime::InputMode::TouchPoint);
    EXPECT_EQ(Runtime::inputMode(), Runtime::InputMode::TouchPoint);
    EXPECT_FALSE(Runtime::hasInputMethod());
    EXPECT_FALSE(Runtime::setConversionMode(Runtime::ConversionMode::AlphanumericHalf));
    EXPECT_EQ(Runtime::conversionMode(), Runtime::ConversionMode::Unknown);
}
