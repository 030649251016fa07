#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

struct ZipEntry {
    std::string name;             // as stored, "/" separated; folders end in "/"
    bool isFolder = false;
    std::uint64_t size = 0;       // uncompressed bytes
    std::uint64_t compressedSize = 0;
    // Compressed size over uncompressed size (1 for an empty entry).
    double compressionRate = 1;
};

// A ZIP archive opened for reading (libzip; deflated entries are inflated with libdeflate). A
// corrupt archive or entry is an error result, never a crash.
class ZipArchive {
public:
    static std::unique_ptr<ZipArchive> open(const std::filesystem::path& file, std::string* error = nullptr);
    // Takes the archive's bytes; they are kept for the archive's lifetime.
    static std::unique_ptr<ZipArchive> openBytes(std::string bytes, std::string* error = nullptr);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Every entry, in archive order.
    const std::vector<ZipEntry>& entries() const { return entries_; }
    // Index of the entry with exactly this name, or -1.
    int find(const std::string& name) const;

    // The entry's bytes. Refused when its size exceeds maxBytes, when the stored data is
    // corrupt (bad checksum, truncated) or when index is out of range.
    std::optional<std::string> read(int index, std::uint64_t maxBytes, std::string* error = nullptr) const;
    std::optional<std::string> read(const std::string& name, std::uint64_t maxBytes,
                                    std::string* error = nullptr) const;

    // The entry's bytes, checked and capped as read() does, without a copy where they can be
    // seen in place: an entry stored uncompressed in an archive opened from bytes is a view of
    // those bytes. Any other entry is read into storage. The view is valid while the archive
    // and storage live and storage is left alone.
    std::optional<std::string_view> view(int index, std::uint64_t maxBytes, std::string& storage,
                                         std::string* error = nullptr) const;

private:
    struct Impl;
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    std::vector<ZipEntry> entries_;
    // Per entry, how its data is kept: its method, its checksum and, in an archive opened from
    // bytes, where the data starts in them (0 when not found).
    struct Data {
        std::uint64_t at = 0;
        std::uint32_t crc = 0;
        int method = -1;  // unknown
        bool encrypted = true;
    };
    std::vector<Data> data_;
    void findInPlace();
    std::optional<std::string> inflate(const ZipEntry& entry, const Data& data, std::string_view packed,
                                       std::string* error) const;
    const ZipEntry* checked(int index, std::uint64_t maxBytes, std::string* error) const;
};

}  // namespace tq
