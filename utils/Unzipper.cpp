#include "utils/Unzipper.h"

#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "platform/io/SafePath.h"
#include "shell/CDebug.h"

namespace fs = std::filesystem;

std::unique_ptr<tq::ZipArchive> Unzipper::readUnzipFile(const fs::path& archive) {
    std::string error;
    auto zip = tq::ZipArchive::open(archive, &error);
    if (!zip) CDebug::out("Unzipper.readUnzipFile.0   cannot open " + archive.string() + ": " + error);
    return zip;
}

Unzipper::Result Unzipper::unzipFile(const fs::path& archive, const fs::path& target, const fs::path& relative) {
    Result result;
    CDebug::out("Unzipper.unzipFile.0   install: " + tq::Folders::install().string() +
                "  storage: " + tq::Folders::storage().string() + "  documents: " + tq::Folders::documents().string() +
                "  user: " + tq::Folders::user().string() + "  desktop: " + tq::Folders::desktop().string());
    auto zip = readUnzipFile(archive);
    if (!zip) return result;
    result.opened = true;

    const fs::path base = target / relative;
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
        if (tq::pathExists(*to)) {
            CDebug::out("Unzipper.unzipFile.4   exists: " + to->string());
            ++result.skippedExisting;
            continue;
        }
        auto bytes = zip->read(i, MAX_ENTRY_BYTES, &error);
        // Written to a temporary name and renamed, so a half-written file is never taken for a
        // finished one at the next start.
        if (!bytes || !tq::createFolders(to->parent_path(), &error) || !tq::writeFile(*to, *bytes, &error)) {
            CDebug::out("Unzipper.unzipFile.5   cannot unpack " + entry.name + ": " + error);
            ++result.refused;
            continue;
        }
        ++result.written;
    }
    return result;
}
