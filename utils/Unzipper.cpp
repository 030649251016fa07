#include "utils/Unzipper.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "platform/io/SafePath.h"
#include "shell/CDebug.h"

namespace fs = std::filesystem;

namespace {

// Written last, once everything unpacked is synced: while it names the archive as it is
// now, every file it wrote is known to be whole.
constexpr const char* kMarker = ".unpacked";

// The archive's name, size and time of change, as the marker holds them.
std::string markerText(const fs::path& archive) {
    struct stat st;
    if (::stat(archive.c_str(), &st) != 0) return {};
    return archive.filename().string() + "\n" + std::to_string(st.st_size) + "\n" +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + "\n";
}

}  // namespace

std::unique_ptr<tq::ZipArchive> Unzipper::readUnzipFile(const fs::path& archive) {
    std::string error;
    auto zip = tq::ZipArchive::open(archive, &error);
    if (!zip) CDebug::out("Unzipper.readUnzipFile.0   cannot open " + archive.string() + ": " + error);
    return zip;
}

Unzipper::Result Unzipper::unzipFile(const fs::path& archive, const fs::path& target, const fs::path& relative) {
    return unzipFile(archive, target, relative, Limits{});
}

Unzipper::Result Unzipper::unzipFile(const fs::path& archive, const fs::path& target, const fs::path& relative,
                                     Limits limits) {
    Result result;
    CDebug::out("Unzipper.unzipFile.0   install: " + tq::Folders::install().string() +
                "  storage: " + tq::Folders::storage().string() + "  documents: " + tq::Folders::documents().string() +
                "  user: " + tq::Folders::user().string() + "  desktop: " + tq::Folders::desktop().string());
    const fs::path base = target / relative;
    result.removedTemporaries = tq::removeStaleTemporaries(base);
    if (result.removedTemporaries > 0) {
        CDebug::out("Unzipper.unzipFile.0   removed " + std::to_string(result.removedTemporaries) +
                    " half-written files of an earlier run");
    }
    auto zip = readUnzipFile(archive);
    if (!zip) return result;
    result.opened = true;
    const std::string marker = markerText(archive);
    const bool markedWhole = !marker.empty() && tq::readFile(base / kMarker) == marker;

    std::uint64_t total = 0;
    std::vector<fs::path> written;
    for (int i = 0; i < static_cast<int>(zip->entries().size()); ++i) {
        const tq::ZipEntry& entry = zip->entries()[i];
        // Names are judged by path components: absolute names, ".." and "\" never leave base.
        auto to = tq::resolveUnder(base, entry.name);
        if (!to) {
            CDebug::out("Unzipper.unzipFile.1   skipped, outside the target: " + entry.name);
            ++result.refused;
            continue;
        }
        std::string error;
        if (entry.isFolder) {
            if (!tq::createFolders(*to, &error)) {
                CDebug::out("Unzipper.unzipFile.2   cannot create " + to->string() + ": " + error);
                ++result.refused;
            } else {
                CDebug::out("Unzipper.unzipFile.2   folder: " + to->string());
            }
            continue;
        }
        CDebug::out("Unzipper.unzipFile.3   file: " + entry.name + "  rate: " + std::to_string(entry.compressionRate));
        // Without the marker, a file may have been cut short by a power loss before the
        // sync: one whose size is not its entry's is written again.
        const auto size = tq::regularFileSize(*to);
        if ((size && (markedWhole || *size == entry.size)) || (!size && tq::pathExists(*to))) {
            CDebug::out("Unzipper.unzipFile.4   exists: " + to->string());
            ++result.skippedExisting;
            continue;
        }
        // What the entry may unpack to, whatever its stored sizes say: within what is left of
        // the total and, beyond its first megabyte, within the ratio to its compressed size.
        const std::uint64_t left = limits.totalBytes - total;
        const double byRatio = std::max(static_cast<double>(RATIO_FREE_BYTES),
                                        static_cast<double>(entry.compressedSize) * limits.maxRatio);
        if (static_cast<double>(entry.size) > byRatio || entry.size > left) {
            CDebug::out("Unzipper.unzipFile.6   refused, " + entry.name + " would unpack to " +
                        std::to_string(entry.size) + " bytes from " + std::to_string(entry.compressedSize) +
                        (entry.size > left ? ", beyond the archive's limit" : ", beyond the ratio limit"));
            ++result.refused;
            continue;
        }
        const std::uint64_t allowed =
            std::min({MAX_ENTRY_BYTES, left, static_cast<std::uint64_t>(std::min(byRatio, 1e18))});
        auto bytes = zip->read(i, allowed, &error);
        // Written to a temporary name and renamed, so a half-written file is never taken for a
        // finished one at the next start.
        if (!bytes || !tq::createFolders(to->parent_path(), &error) || !tq::writeFile(*to, *bytes, &error, tq::Sync::Later)) {
            CDebug::out("Unzipper.unzipFile.5   cannot unpack " + entry.name + ": " + error);
            ++result.refused;
            continue;
        }
        total += bytes->size();
        ++result.written;
        written.push_back(*to);
    }
    if (!markedWhole && !marker.empty()) {
        std::string error;
        if (!tq::syncFiles(written, &error) || !tq::writeFile(base / kMarker, marker, &error)) {
            CDebug::out("Unzipper.unzipFile.7   cannot mark the unpacked files whole: " + error);
        }
    } else if (std::string error; !tq::syncFiles(written, &error)) {
        CDebug::out("Unzipper.unzipFile.7   " + error);
    }
    return result;
}
