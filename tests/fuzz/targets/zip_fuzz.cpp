// ZIP archives: opened from bytes, every entry read (copied and in place, alike), every entry name placed under a target.
// A refused archive or entry is a fine outcome; a crash, a leak or undefined behaviour is not,
// and no name may land outside the target.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/io/SafePath.h"
#include "platform/io/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto archive = tq::ZipArchive::openBytes(std::string(reinterpret_cast<const char*>(data), size));
    if (!archive) return 0;
    const std::filesystem::path target = "/target/base";
    for (int i = 0; i < static_cast<int>(archive->entries().size()); ++i) {
        const tq::ZipEntry& entry = archive->entries()[static_cast<std::size_t>(i)];
        auto read = archive->read(i, 1 << 20);
        std::string storage;
        auto seen = archive->view(i, 1 << 20, storage);
        if (read && seen && *read != *seen) std::abort();
        if (auto to = tq::resolveUnder(target, entry.name)) {
            auto inside = to->lexically_normal();
            auto rel = inside.lexically_relative(target);
            if (rel.empty() || *rel.begin() == ".." || inside.string().rfind("/target/base/", 0) != 0) std::abort();
        }
    }
    (void)archive->find("art.json");
    return 0;
}
