#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

// Whole-file access. Nothing here throws: a failure is a false or empty result, with a
// description in *error when one is asked for.

// A file or folder is there (named so that it never competes with std::filesystem::exists).
bool pathExists(const std::filesystem::path& path);
bool isFolder(const std::filesystem::path& path);

// Creates the folder and every missing parent; an existing folder is no error.
bool createFolders(const std::filesystem::path& dir, std::string* error = nullptr);

std::optional<std::string> readFile(const std::filesystem::path& path, std::string* error = nullptr);

// Writes to a temporary file in the same folder, then renames it over the target, so a reader
// never sees a half-written file. The folder must exist.
// The file is synced to storage before the rename, unless the caller syncs many files at once
// afterwards (syncFiles).
enum class Sync { Each, Later };
bool writeFile(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
               Sync sync = Sync::Each);

// Commits the files (their data and size), and the folders that name them, to storage, several
// at once; it returns when all are committed.
bool syncFiles(const std::vector<std::filesystem::path>& paths, std::string* error = nullptr);

// The size of a regular file (symbolic links followed), or nothing when there is none.
std::optional<std::uint64_t> regularFileSize(const std::filesystem::path& path);

// Removes, in the folder and below it, the temporary files that a writeFile cut off by a kill
// leaves behind; the number removed.
int removeStaleTemporaries(const std::filesystem::path& folder);
// The same for one file only: its own temporaries beside it; the number removed.
int removeTemporariesOf(const std::filesystem::path& path);

}  // namespace tq
