#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/io/Files.h"
#include "shell/LogFile.h"
#include "tests/fixtures/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string line(char c) { return std::string(9, c); }  // ten bytes with its line feed

TEST(LogFile, AppendsAcrossRunsAndRotatesOnceFullKeepingOneOlderFile) {
    TempDir dir;
    const fs::path file = dir / "state" / "tallyquest" / "tallyquest.log";  // folders made
    {
        LogFile log(file, 30);
        ASSERT_TRUE(log.isOpen());
        log.write(line('a'));
        log.write(line('b'));
    }
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    LogFile log(file, 30);  // a later run goes on in the same file
    log.write(line('c'));
    EXPECT_EQ(tq::readFile(file).value_or(""), line('a') + "\n" + line('b') + "\n" + line('c') + "\n");
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".1")));

    log.write(line('d'));  // would pass 30 bytes: the full file becomes .1
    EXPECT_EQ(tq::readFile(file).value_or(""), line('d') + "\n");
    EXPECT_EQ(tq::readFile(file.string() + ".1").value_or("").size(), 30u);
    for (char c : {'e', 'f', 'g'}) log.write(line(c));  // and again, the older .1 replaced
    EXPECT_EQ(tq::readFile(file).value_or(""), line('g') + "\n");
    EXPECT_EQ(tq::readFile(file.string() + ".1").value_or(""), line('d') + "\n" + line('e') + "\n" + line('f') + "\n");
}

TEST(LogFile, AFileThatCannotBeWrittenIsGivenUpQuietly) {
    TempDir dir;
    fs::create_directories(dir / "taken" / "tallyquest.log");  // a folder where the file goes
    LogFile log(dir / "taken" / "tallyquest.log");
    EXPECT_FALSE(log.isOpen());
    log.write("nothing happens");
}

}  // namespace
