#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/module/ModuleScope.h"

namespace tq {

class Library;
class ModuleCode;

// Launch parameters: texts only.
using LaunchParameters = std::map<std::string, std::string>;

// What one loaded module knows of itself: its id, its own address, the launch parameters it
// was loaded with and its nominal stage size. The entry point receives it; the module may
// keep it, and its loader hands it out too.
class ModuleContext {
public:
    // Registers the context under its id, so find() and currentUrl() know it while it lives.
    static std::shared_ptr<ModuleContext> create(ModuleId id, ModuleId parent, std::string url,
                                                 LaunchParameters parameters);
    ~ModuleContext();
    ModuleContext(const ModuleContext&) = delete;
    ModuleContext& operator=(const ModuleContext&) = delete;

    ModuleId id() const { return id_; }
    // The module whose code asked for this load (the shell's id for the shell).
    ModuleId parent() const { return parent_; }
    // The module's own address, percent-encoded: "app:/resource/images/a.mod".
    const std::string& url() const { return url_; }
    const LaunchParameters& parameters() const { return parameters_; }
    // One launch parameter, or nothing when it was not given.
    std::optional<std::string> parameter(const std::string& key) const;

    // The stage size the module's art declares.
    double width() const;
    double height() const;
    double frameRate() const;

    // The module's art (art.json), with its recordings as library sounds: sounds/NAME.wav is
    // the sound NAME.
    const std::shared_ptr<Library>& library() const { return library_; }

    // An address relative to this module's own (a segment "004_2.mod" beside "004.mod").
    std::optional<std::string> resolve(std::string_view address) const;

    // The context of a loaded module that is still known, by id; nothing for the shell.
    static std::shared_ptr<ModuleContext> find(ModuleId id);
    // The own address of a module loaded in this process (the install folder's for the shell
    // or an unknown id), known even after its context has gone.
    static std::string urlOf(ModuleId id);
    // Modules loaded by the given module's code.
    static std::vector<ModuleId> childrenOf(ModuleId id);
    // The own address of the code running now: its module's, or the install folder's for the
    // shell. Relative loads resolve against it.
    static std::string currentUrl();

private:
    friend class Loader;
    friend struct LoaderRegistry;
    ModuleContext(ModuleId id, ModuleId parent, std::string url, LaunchParameters parameters);
    ModuleId id_;
    ModuleId parent_;
    std::string url_;
    LaunchParameters parameters_;
    std::shared_ptr<Library> library_;
    std::unique_ptr<ModuleCode> code_;  // this load's code
};

}  // namespace tq
