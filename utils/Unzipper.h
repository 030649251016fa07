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
        int removedTemporaries = 0;  // half-written files of an earlier run that was cut off
    };

    // An entry is never larger than this; a bigger one is refused.
    static constexpr std::uint64_t MAX_ENTRY_BYTES = 512ull << 20;

    // What one unpacking may write, generous for a real content archive: in all, and per entry
    // over 1 MB its size over its compressed size (smaller entries cannot make a bomb).
    struct Limits {
        std::uint64_t totalBytes = 4ull << 30;
        double maxRatio = 200;
    };
    static constexpr std::uint64_t RATIO_FREE_BYTES = 1ull << 20;

    // Unpacks every entry under target / relative, after removing what an earlier, killed run
    // left half-written there. Never throws; a failure or refusal is logged and the next entry
    // goes on.
    static Result unzipFile(const std::filesystem::path& archive, const std::filesystem::path& target,
                            const std::filesystem::path& relative);
    static Result unzipFile(const std::filesystem::path& archive, const std::filesystem::path& target,
                            const std::filesystem::path& relative, Limits limits);
    // The archive opened for reading, or null.
    static std::unique_ptr<tq::ZipArchive> readUnzipFile(const std::filesystem::path& archive);
};
