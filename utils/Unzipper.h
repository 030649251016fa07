#pragma once
#include <filesystem>
#include <memory>

#include "platform/io/ZipArchive.h"

// Unpacks the expansion file into private storage, leaving files already there untouched.
class Unzipper {
public:
    // What one unpacking did, for the log and for tests.
    struct Result {
        bool opened = false;
        int written = 0;
        int skippedExisting = 0;
        int refused = 0;  // names that would leave the target, or entries that could not be unpacked or written
    };

    // An entry is never larger than this; a bigger one is refused.
    static constexpr std::uint64_t MAX_ENTRY_BYTES = 512ull << 20;

    // Unpacks every entry under target / relative. Never throws; a failure is logged and the
    // next entry goes on.
    static Result unzipFile(const std::filesystem::path& archive, const std::filesystem::path& target,
                            const std::filesystem::path& relative);
    // The archive opened for reading, or null.
    static std::unique_ptr<tq::ZipArchive> readUnzipFile(const std::filesystem::path& archive);
};
