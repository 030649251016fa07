#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// The debug log kept on disk, for a parent to send: lines are appended to one file; when it
// would pass its size limit it becomes NAME.1 (replacing the one before) and a fresh file is
// started, so the two together never hold more than twice the limit.
class LogFile {
public:
    static constexpr std::uintmax_t DEFAULT_LIMIT = 1024 * 1024;

    // Opens (or makes) the file and its folder; a file that cannot be written is given up
    // quietly: the log must never stop the application.
    explicit LogFile(std::filesystem::path file, std::uintmax_t limit = DEFAULT_LIMIT);

    bool isOpen() const { return out_.is_open(); }
    // One line; a line feed is added.
    void write(const std::string& line);

private:
    void open();

    std::filesystem::path file_;
    std::uintmax_t limit_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
};
