/*
 * Opens a ZIP archive from a file or from memory, lists its entries and returns their bytes under
 * a caller's size limit. The constructor collects the directory through libzip into two parallel
 * vectors, one public and one private, and for an archive in memory findInPlace adds where each
 * entry's data starts. Reads first pass checked(), then take the quickest route the private data
 * permits: a view of the archive's own bytes, one libdeflate call, or libzip's streaming reader.
 * The libzip handle and the inflater are shared by these reads, const or not, so calls on one
 * archive must not overlap.
 */
#include "platform/io/ZipArchive.h"

#include <zip.h>
#include <libdeflate.h>

namespace tq {

struct ZipArchive::Impl {
    zip_t* zip = nullptr;
    // The libzip source points into this string without copying it, so it must stay unchanged
    // while zip is open.
    std::string bytes;  // the archive itself when opened from memory
    // Allocated by the first inflate and reused after that.
    libdeflate_decompressor* inflater = nullptr;
    // The body runs before the members are destroyed, so zip is discarded while bytes still
    // exists.
    ~Impl() {
        if (zip) zip_discard(zip);
        if (inflater) libdeflate_free_decompressor(inflater);
    }
};

namespace {

std::string describe(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    // Copied, because the error object owns the text and releases it below.
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Little-endian fields of the archive's records; the caller keeps at + n within the bytes.
std::uint32_t field(const std::string& b, std::uint64_t at, int n) {
    std::uint32_t v = 0;
    // Starts at the highest byte: 34 12 gives 0x1234. The unsigned char cast keeps bytes from 0x80
    // up from being sign-extended.
    for (int k = n - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::uint64_t>(k)]);
    return v;
}

}  // namespace

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    zip_int64_t count = zip_get_num_entries(impl_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(impl_->zip, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
        ZipEntry e;
        e.name = st.name ? st.name : "";
        e.isFolder = !e.name.empty() && e.name.back() == '/';
        e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        e.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        // 25 bytes packed from 100 give 0.25. An empty entry takes 1 to avoid dividing by zero.
        e.compressionRate = e.size > 0 ? static_cast<double>(e.compressedSize) / static_cast<double>(e.size) : 1.0;
        entries_.push_back(std::move(e));
        Data d;
        // Unless libzip knows all five facts, the defaults stay: method -1 and encrypted match no
        // quick route, so the entry is read through libzip.
        if ((st.valid & ZIP_STAT_COMP_METHOD) && (st.valid & ZIP_STAT_CRC) && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
            (st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_COMP_SIZE)) {
            d.method = st.comp_method;
            d.crc = st.crc;
            d.encrypted = st.encryption_method != ZIP_EM_NONE;
        }
        // Pushed even when left at its defaults, so data_[i] belongs to entries_[i].
        data_.push_back(d);
    }
    if (!impl_->bytes.empty()) findInPlace();
}

// libzip has checked the directory against the local headers; this only finds where each entry's
// data lies, and gives up (leaving entries to libzip) on anything unexpected, such as the 64-bit
// extensions a module file never needs.
void ZipArchive::findInPlace() {
    const std::string& b = impl_->bytes;
    // Fixed sizes of the end record, a central directory header and a local header, before their
    // variable parts.
    constexpr std::uint64_t kEnd = 22, kCentral = 46, kLocal = 30;
    if (b.size() < kEnd) return;
    const std::uint64_t last = b.size() - kEnd;
    // For 100000 bytes, last is 99978 and lowest 34443, so the backward search stays within the
    // end of the archive.
    const std::uint64_t lowest = last > 0xFFFF ? last - 0xFFFF : 0;  // a comment is at most 64 KiB
    // One past the last possible position stands for "not found".
    std::uint64_t end = last + 1;
    // The decrement happens after the comparison, so positions last down to lowest are both tested
    // and an unsigned at of 0 ends the loop properly.
    for (std::uint64_t at = last + 1; at-- > lowest;) {
        if (field(b, at, 4) == 0x06054b50) {
            end = at;
            break;
        }
    }
    // The counts must agree because the loop below pairs the i-th directory header with
    // entries_[i].
    if (end > last || field(b, end + 10, 2) != entries_.size()) return;
    std::uint64_t at = field(b, end + 16, 4);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // The bounds test comes first, as field() does not check. Returning here keeps the places
        // already found; later entries stay at 0.
        if (at + kCentral > b.size() || field(b, at, 4) != 0x02014b50) return;
        const std::uint32_t flags = field(b, at + 8, 2), method = field(b, at + 10, 2);
        const std::uint64_t size = field(b, at + 24, 4);
        const std::uint64_t nameLength = field(b, at + 28, 2);
        const std::uint64_t local = field(b, at + 42, 4);
        // Name, extra field and comment follow the fixed part: a 5-byte name and nothing else puts
        // the next header at + 51.
        const std::uint64_t next = at + kCentral + nameLength + field(b, at + 30, 2) + field(b, at + 32, 2);
        if (next > b.size()) return;
        const ZipEntry& entry = entries_[i];
        Data& d = data_[i];
        // The header must describe the same entry libzip reported, and bit 0 of the flags, which
        // marks encryption, must be clear. A mismatch skips just this entry.
        if (static_cast<int>(method) == d.method && (flags & 1) == 0 && !d.encrypted && field(b, at + 16, 4) == d.crc &&
            field(b, at + 20, 4) == entry.compressedSize && size == entry.size &&
            b.compare(at + kCentral, nameLength, entry.name) == 0 && local + kLocal <= b.size() &&
            field(b, local, 4) == 0x04034b50) {
            // The local header has its own name and extra lengths, which can differ from the
            // directory's. With the header at 0, a 5-byte name and no extra, data starts at 35. A
            // start is at least 30, so 0 is free to mean "not found".
            const std::uint64_t start = local + kLocal + field(b, local + 26, 2) + field(b, local + 28, 2);
            // Ensures the later substr of compressedSize bytes lies wholly inside the archive.
            if (start + entry.compressedSize <= b.size()) d.at = start;
        }
        at = next;
    }
}

// Defined here because unique_ptr needs Impl complete to delete it.
ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::open(const std::filesystem::path& file, std::string* error) {
    // libzip takes an empty file for an empty archive; it is no archive at all.
    std::error_code ec;
    // If either query fails the test is false, and zip_open below reports the problem.
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0) {
        setError(error, "not a ZIP archive: " + file.string());
        return nullptr;
    }
    int code = 0;
    // ZIP_CHECKCONS makes libzip refuse an archive whose directory and local headers disagree.
    zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        setError(error, "cannot open archive " + file.string() + ": " + describe(code));
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->zip = zip;
    return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
}

std::unique_ptr<ZipArchive> ZipArchive::openBytes(std::string bytes, std::string* error) {
    if (bytes.empty()) {
        setError(error, "not a ZIP archive: no bytes");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // Moved to its final place before the source takes its address. Moving the string afterwards
    // could relocate short contents; moving the unique_ptr does not.
    impl->bytes = std::move(bytes);
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &ze);
    if (src) impl->zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
    if (!impl->zip) {
        setError(error, std::string("cannot open archive: ") + zip_error_strerror(&ze));
        // A successful open takes over the source; after a failed one it is still ours to free.
        if (src) zip_source_free(src);
        zip_error_fini(&ze);
        return nullptr;
    }
    zip_error_fini(&ze);
    return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
}

// A linear, case-sensitive scan; of duplicate names the first is found.
int ZipArchive::find(const std::string& name) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::optional<std::string> ZipArchive::read(const std::string& name, std::uint64_t maxBytes,
                                            std::string* error) const {
    int index = find(name);
    if (index < 0) {
        setError(error, "no entry " + name);
        return std::nullopt;
    }
    return read(index, maxBytes, error);
}

// Runs before any buffer is allocated, and judges the size the directory declares. The limit is
// inclusive: 100 bytes pass a maxBytes of 100. The pointer leads into entries_ and lives as long
// as the archive.
const ZipEntry* ZipArchive::checked(int index, std::uint64_t maxBytes, std::string* error) const {
    if (index < 0 || static_cast<size_t>(index) >= entries_.size()) {
        setError(error, "no entry at " + std::to_string(index));
        return nullptr;
    }
    const ZipEntry& entry = entries_[static_cast<size_t>(index)];
    if (entry.size > maxBytes) {
        setError(error, entry.name + " is " + std::to_string(entry.size) + " bytes, over the limit of " +
                            std::to_string(maxBytes));
        return nullptr;
    }
    return &entry;
}

// Deflated data in one call into a buffer of the entry's size (libdeflate inflates about twice
// as fast as zlib); data that would fill more, or less, is corrupt.
std::optional<std::string> ZipArchive::inflate(const ZipEntry& entry, const Data& data, std::string_view packed,
                                               std::string* error) const {
    if (!impl_->inflater && !(impl_->inflater = libdeflate_alloc_decompressor())) {
        setError(error, "cannot inflate " + entry.name + ": " + describe(ZIP_ER_MEMORY));
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(entry.size), '\0');
    size_t written = 0;
    const libdeflate_result result = libdeflate_deflate_decompress(impl_->inflater, packed.data(), packed.size(),
                                                                   bytes.data(), bytes.size(), &written);
    // Because a written count is requested, libdeflate reports success for short output too, so
    // the length is compared as well.
    if (result != LIBDEFLATE_SUCCESS || written != bytes.size()) {
        setError(error, "corrupt entry " + entry.name + ": " + describe(ZIP_ER_COMPRESSED_DATA));
        return std::nullopt;
    }
    if (libdeflate_crc32(0, bytes.data(), bytes.size()) != data.crc) {
        setError(error, "corrupt entry " + entry.name + ": " + describe(ZIP_ER_CRC));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string_view> ZipArchive::view(int index, std::uint64_t maxBytes, std::string& storage,
                                                 std::string* error) const {
    const ZipEntry* entry = checked(index, maxBytes, error);
    if (!entry) return std::nullopt;
    const Data& place = data_[static_cast<size_t>(index)];
    // A place of 0 covers archives opened from a file as well as entries findInPlace gave up on.
    if (place.at == 0 || place.method != ZIP_CM_STORE) {
        auto bytes = read(index, maxBytes, error);
        if (!bytes) return std::nullopt;
        // Moved out before the view is made, since a view of the local string would dangle on
        // return.
        storage = std::move(*bytes);
        return std::string_view(storage);
    }
    const std::string_view bytes = std::string_view(impl_->bytes).substr(place.at, entry->size);
    // These bytes have bypassed libzip, so the checksum is verified here, on every call.
    if (libdeflate_crc32(0, bytes.data(), bytes.size()) != place.crc) {
        setError(error, "corrupt entry " + entry->name + ": " + describe(ZIP_ER_CRC));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ZipArchive::read(int index, std::uint64_t maxBytes, std::string* error) const {
    const ZipEntry* found = checked(index, maxBytes, error);
    if (!found) return std::nullopt;
    const ZipEntry& entry = *found;
    const Data& data = data_[static_cast<size_t>(index)];
    // A deflate stream is never much larger than its data; a directory that says otherwise is
    // left to libzip's reading, which holds no more than it has read.
    if (data.method == ZIP_CM_DEFLATE && !data.encrypted && entry.compressedSize <= entry.size + (entry.size >> 8) + 1024) {
        if (data.at != 0) return inflate(entry, data, std::string_view(impl_->bytes).substr(data.at, entry.compressedSize), error);
        // The deflated bytes as they lie in the file, no more than the directory says.
        zip_file_t* raw = zip_fopen_index(impl_->zip, static_cast<zip_uint64_t>(index), ZIP_FL_COMPRESSED);
        if (!raw) {
            setError(error, "cannot open " + entry.name + ": " + zip_strerror(impl_->zip));
            return std::nullopt;
        }
        std::string packed(static_cast<size_t>(entry.compressedSize), '\0');
        const zip_int64_t got = zip_fread(raw, packed.data(), packed.size());
        zip_fclose(raw);
        // Catches both a read error (-1) and a short read; raw is already closed on either path.
        if (got != static_cast<zip_int64_t>(packed.size())) {
            setError(error, "corrupt entry " + entry.name + ": " + describe(ZIP_ER_READ));
            return std::nullopt;
        }
        return inflate(entry, data, packed, error);
    }
    // Reached by stored entries, encrypted ones, other methods and implausible sizes. Without the
    // compressed flag libzip does the unpacking itself.
    zip_file_t* file = zip_fopen_index(impl_->zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        setError(error, "cannot open " + entry.name + ": " + zip_strerror(impl_->zip));
        return std::nullopt;
    }
    // The stored size may lie: read no further than the limit allows.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(entry.size));
    char buffer[64 * 1024];
    for (;;) {
        zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            // The message belongs to the open entry, so it is copied before the close.
            setError(error, "corrupt entry " + entry.name + ": " + zip_file_strerror(file));
            zip_fclose(file);
            return std::nullopt;
        }
        if (n == 0) break;
        // Tested before appending, so the result does not grow past maxBytes whatever the
        // directory declared.
        if (bytes.size() + static_cast<std::uint64_t>(n) > maxBytes) {
            setError(error, entry.name + " holds more than the limit of " + std::to_string(maxBytes) + " bytes");
            zip_fclose(file);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    // Closing can return an error code of its own, so the bytes are handed out after it succeeds.
    int closed = zip_fclose(file);
    if (closed != 0) {
        setError(error, "corrupt entry " + entry.name + ": " + describe(closed));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace tq
