#include "shell/LogFile.h"

#include <system_error>

#include "platform/io/Files.h"

namespace fs = std::filesystem;

LogFile::LogFile(fs::path file, std::uintmax_t limit) : file_(std::move(file)), limit_(limit) {
    tq::createFolders(file_.parent_path());
    open();
}

void LogFile::open() {
    out_.open(file_, std::ios::app | std::ios::binary);
    std::error_code ec;
    // It names the pupil: for the user alone.
    if (out_.is_open()) fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write, ec);
    size_ = out_.is_open() ? tq::regularFileSize(file_).value_or(0) : 0;
}

void LogFile::write(const std::string& line) {
    if (!out_.is_open()) return;
    const std::uintmax_t bytes = line.size() + 1;
    if (size_ > 0 && size_ + bytes > limit_) {
        out_.close();
        std::error_code ec;
        fs::path old = file_;
        old += ".1";
        fs::rename(file_, old, ec);
        if (ec) fs::remove(file_, ec);
        open();
        if (!out_.is_open()) return;
    }
    // Written through at once: the lines a parent needs are those just before a crash.
    out_ << line << '\n' << std::flush;
    size_ += bytes;
}
