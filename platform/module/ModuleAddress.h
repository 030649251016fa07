#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tq {

// Addresses of module files. A file in the install folder is "app:/" + its path there
// ("app:/resource/images/a.mod"); a file elsewhere is "file://" + its absolute path. Addresses
// are kept percent-encoded (a Korean file name appears as its UTF-8 escapes), as a module's
// own address is read.
//
// Only files under the install folder's content folders ("resource", "extern_resource") or in
// private storage may be opened as modules; everything else is refused.
class ModuleAddress {
public:
    // The address relative loads of the shell resolve against: the install folder.
    static constexpr std::string_view kShell = "app:/";

    // `address` resolved against `base` (a module's own address): an address with a scheme
    // stands as it is, a path beginning with "/" is a file path, anything else is taken
    // relative to the folder of `base`. Characters that an address cannot carry are
    // percent-encoded. Nothing when a ".." climbs above the root.
    static std::optional<std::string> resolve(std::string_view base, std::string_view address);

    // The file a resolved address names, when a module may be opened from it; otherwise
    // nothing, with the reason in *why.
    static std::optional<std::filesystem::path> file(std::string_view address, std::string* why = nullptr);

    // The part of an address after its last "/" and before its query.
    static std::string fileName(std::string_view address);
};

}  // namespace tq
