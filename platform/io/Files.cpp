/*
 * Reads, replaces, syncs and cleans up whole files, reporting failures through return values and
 * an optional message. writeFile() fills a temporary file beside the target and renames it into
 * place. With Sync::Later the caller follows a batch of writes with syncFiles(), which shares the
 * work among threads. The two removal functions recognise leftovers by name alone, so they belong
 * at moments when no write to those paths is under way.
 */
#include "platform/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace tq {
namespace {

// Many files are synced on up to this many threads, one for every so many files.
constexpr std::size_t kSyncThreads = 8;
constexpr std::size_t kSyncsPerThread = 16;

// Returns false so that a caller can report and leave in one statement; a null error just drops
// the message.
bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// Reads errno, so it has to run before any other call that may change it, such as close or unlink.
std::string errnoText(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

// The error_code overload keeps this from throwing; a path that cannot be examined counts as not
// there.
bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool createFolders(const fs::path& dir, std::string* error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail(error, "cannot create " + dir.string() + ": " + ec.message());
    if (!fs::is_directory(dir, ec)) return fail(error, dir.string() + " is not a folder");
    return true;
}

std::optional<std::string> readFile(const fs::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    // Opening a folder for reading can succeed on Linux, so folders are turned away explicitly.
    if (!in || isFolder(path)) {
        fail(error, "cannot read " + path.string());
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        fail(error, "read failed: " + path.string());
        return std::nullopt;
    }
    return bytes;
}

namespace {

// Temporaries are ".NAME.part-XXXXXX": a mark no file of ours carries otherwise.
constexpr std::string_view kTemporaryMark = ".part-";

// The mark must sit just before the last six characters, with at least one name character after
// the dot. In ".a.part-Ab12Cd" (14 long) mark is 14 - 6 - 6 = 2, which passes; names under 13
// characters get 0 and fail.
bool isTemporary(const std::string& name) {
    const std::size_t mark = name.size() >= 1 + kTemporaryMark.size() + 6 ? name.size() - 6 - kTemporaryMark.size() : 0;
    return mark > 1 && name[0] == '.' && name.compare(mark, kTemporaryMark.size(), kTemporaryMark) == 0;
}

}  // namespace

int removeStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    // Matches are gathered first and removed after the walk, so the folders do not change under
    // the iterator. An error while advancing ends the walk, and what was found by then is still
    // removed.
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && !it->is_symlink(ec) && isTemporary(it->path().filename().string())) {
            stale.push_back(it->path());
        }
    }
    for (const auto& file : stale) {
        if (fs::remove(file, ec)) ++removed;
    }
    return removed;
}

int removeTemporariesOf(const fs::path& path) {
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // The length test below requires exactly six characters after this prefix: for "a.txt" the
    // prefix has 12, so just 18-character names match.
    const std::string prefix = "." + path.filename().string() + std::string(kTemporaryMark);
    std::error_code ec;
    std::vector<fs::path> stale;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 && it->is_regular_file(ec) &&
            !it->is_symlink(ec))
            stale.push_back(it->path());
    }
    int removed = 0;
    for (const auto& file : stale) {
        if (fs::remove(file, ec)) ++removed;
    }
    return removed;
}

bool writeFile(const fs::path& path, std::string_view bytes, std::string* error, Sync sync) {
    // The temporary goes in the target's own folder because rename cannot cross file systems.
    // Until that rename the target keeps its old content.
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string name = ".";
    name += path.filename().string();
    name += kTemporaryMark;
    name += "XXXXXX";
    std::string temp = (dir / name).string();
    // mkstemp replaces the six X's in place, so temp then holds the real name used by the later
    // unlink and rename.
    int fd = mkstemp(temp.data());
    if (fd < 0) return fail(error, errnoText("cannot create a temporary file for", path));
    // mkstemp makes the file 0600; a written file gets the usual mode for new files.
    mode_t mask = umask(0);
    // The mask can only be read by setting it, so the old one is put back at once. A mask of 022
    // gives the file mode 0644.
    umask(mask);
    fchmod(fd, 0666 & ~mask);

    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // interrupted call is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is built before close and unlink, which could overwrite errno.
            std::string why = errnoText("cannot write", path);
            ::close(fd);
            ::unlink(temp.c_str());
            return fail(error, why);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // A later sync finds the data already on its way to storage.
    if (sync == Sync::Later) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if ((sync == Sync::Each && ::fsync(fd) != 0) || ::close(fd) != 0) {
        std::string why = errnoText("cannot write", path);
        ::unlink(temp.c_str());
        return fail(error, why);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string why = errnoText("cannot replace", path);
        ::unlink(temp.c_str());
        return fail(error, why);
    }
    return true;
}

bool syncFiles(const std::vector<fs::path>& paths, std::string* error) {
    // Their folders too, so that the renames that named them are kept.
    std::vector<fs::path> folders;
    for (const auto& p : paths) folders.push_back(p.parent_path().empty() ? fs::path(".") : p.parent_path());
    // unique drops only neighbouring duplicates, hence the sort; many files in one folder then
    // cost one folder sync.
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    const std::size_t count = paths.size() + folders.size();
    // A sync mostly waits for the storage: several under way at once share its flushes, where
    // one after another each waits for its own.
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> failed = false;
    std::mutex whyLock;
    std::string why;
    // Each thread takes the next index until none is left or one sync has failed. Indexes below
    // paths.size() are files, the rest folders.
    auto syncSome = [&] {
        for (std::size_t k; !failed && (k = next++) < count;) {
            const bool isFile = k < paths.size();
            const fs::path& p = isFile ? paths[k] : folders[k - paths.size()];
            int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
            // A file needs its data and size kept; its times may go.
            const bool synced = fd >= 0 && (isFile ? ::fdatasync(fd) : ::fsync(fd)) == 0;
            if (!synced) {
                std::lock_guard held(whyLock);
                // exchange returns the old value, so only the first failure writes the message.
                if (!failed.exchange(true)) why = errnoText(fd < 0 ? "cannot open" : "cannot sync", p);
            }
            if (fd >= 0) ::close(fd);
        }
    };
    std::vector<std::thread> helpers;
    // Counts the calling thread as one of the workers. With 40 files in 2 folders count is 42: 16
    // and 32 are below it and 48 is not, so two helpers start; seven is the most.
    for (std::size_t i = 0; i + 1 < kSyncThreads && (i + 1) * kSyncsPerThread < count; ++i) {
        try {
            helpers.emplace_back(syncSome);
        } catch (const std::system_error&) {
            break;  // fewer helpers: the syncs still all happen
        }
    }
    // The calling thread works through the same queue, so everything is handled even when no
    // helper could start.
    syncSome();
    // The helpers use this function's locals by reference, so they must end before it returns and
    // before why is read.
    for (auto& helper : helpers) helper.join();
    if (failed) return fail(error, why);
    return true;
}

std::optional<std::uint64_t> regularFileSize(const fs::path& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace tq
