/*
 * Checks two decoders that read the same percent sign differently: unescape takes the digits as a
 * character code, urlDecode takes them as one byte of UTF-8 text. The encoders are checked against
 * fixed text and by decoding their result again, and parseJson by what it refuses.
 */
#include <gtest/gtest.h>

#include "platform/io/Json.h"
#include "platform/io/UrlCoding.h"

using namespace tq;

TEST(UrlCoding, UnescapeReadsTwoAndFourDigitEscapesAndCopiesTheRest) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"%uD64D%uAE38%uB3D9", "홍길동"},
        {"%41%42", "AB"},
        {"100%", "100%"},
        {"%E9t%E9", "été"},  // two digits are a character code, not a UTF-8 byte
        {"%u00e9", "é"},
        {"%uD83D%uDE00", "😀"},
        {"%uD83D!", "\xEF\xBF\xBD!"},
        {"%u12", "%u12"},
        {"%zz%4", "%zz%4"},
        {"%%41", "%A"},
        {"a+b %20", "a+b  "},
        {"이미 풀린 글", "이미 풀린 글"},
    };
    // The surrogates D83D and DE00 join to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, while a high
    // one alone becomes U+FFFD, bytes EF BF BD. In %%41 the first sign starts no escape and is
    // copied, then %41 gives A.
    for (const auto& c : cases) EXPECT_EQ(unescape(c.in), c.out) << c.in;
}

TEST(UrlCoding, UrlDecodeReadsPercentEscapesAsUtf8Bytes) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"%ED%99%8D", "홍"},
        {"app:/resource/a%20b/c.mod", "app:/resource/a b/c.mod"},
        {"a%2Fb", "a/b"},
        {"100%", "100%"},
        {"%g1", "%g1"},
        {"a+b", "a+b"},
    };
    // A broken escape is copied as it stands, and a plus stays a plus rather than becoming a
    // space.
    for (const auto& c : cases) EXPECT_EQ(urlDecode(c.in), c.out) << c.in;
}

TEST(UrlCoding, PercentEncodingKeepsOnlyUnreservedCharactersAndRoundTrips) {
    EXPECT_EQ(percentEncode("a-_.~Z9"), "a-_.~Z9");
    EXPECT_EQ(percentEncode("홍 길&=+/?#%"), "%ED%99%8D%20%EA%B8%B8%26%3D%2B%2F%3F%23%25");
    for (const char* text : {"", "홍길동", "a b+c&d=e", "100%", "\n\t"}) {
        EXPECT_EQ(urlDecode(percentEncode(text)), text);
    }
    // Pairs keep the order given, and an empty value still writes its name and equals sign.
    EXPECT_EQ(formEncode({{"id", "p01"}, {"name", "홍길동"}, {"empty", ""}}),
              "id=p01&name=%ED%99%8D%EA%B8%B8%EB%8F%99&empty=");
    EXPECT_EQ(formEncode({}), "");
}

TEST(Json, ParseGivesNothingForTextThatIsNotOneValue) {
    auto ok = parseJson(R"({"success":1,"result":{"row":{"no":17}}})");
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["result"]["row"]["no"], 17);
    for (const char* bad : {"", "{", "{\"a\":1} trailing", "<html>", "[1,]"}) EXPECT_FALSE(parseJson(bad)) << bad;
}
