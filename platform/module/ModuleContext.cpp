#include "platform/module/ModuleContext.h"

#include <unordered_map>

#include "platform/art/Library.h"
#include "platform/module/ModuleAddress.h"
#include "platform/module/ModuleCode.h"

namespace tq {
namespace {

// Every module loaded in this process. The address and parent outlive the context, because a
// module's code can run on (a root kept after unload) after its loader let the context go.
// Never destroyed: module code may look modules up while the process winds down.
struct Known {
    std::string url;
    ModuleId parent;
    std::weak_ptr<ModuleContext> context;
};

std::unordered_map<ModuleId, Known>& known() {
    static auto* m = new std::unordered_map<ModuleId, Known>();
    return *m;
}

}  // namespace

ModuleContext::ModuleContext(ModuleId id, ModuleId parent, std::string url, LaunchParameters parameters)
    : id_(id), parent_(parent), url_(std::move(url)), parameters_(std::move(parameters)) {}

std::shared_ptr<ModuleContext> ModuleContext::create(ModuleId id, ModuleId parent, std::string url,
                                                     LaunchParameters parameters) {
    std::shared_ptr<ModuleContext> context(new ModuleContext(id, parent, std::move(url), std::move(parameters)));
    known()[id] = Known{context->url_, parent, context};
    return context;
}

ModuleContext::~ModuleContext() = default;

std::optional<std::string> ModuleContext::parameter(const std::string& key) const {
    auto it = parameters_.find(key);
    if (it == parameters_.end()) return std::nullopt;
    return it->second;
}

double ModuleContext::width() const { return library_ ? library_->width() : 0; }
double ModuleContext::height() const { return library_ ? library_->height() : 0; }
double ModuleContext::frameRate() const { return library_ ? library_->frameRate() : 0; }

std::optional<std::string> ModuleContext::resolve(std::string_view address) const {
    return ModuleAddress::resolve(url_, address);
}

std::shared_ptr<ModuleContext> ModuleContext::find(ModuleId id) {
    auto it = known().find(id);
    return it == known().end() ? nullptr : it->second.context.lock();
}

std::string ModuleContext::urlOf(ModuleId id) {
    auto it = known().find(id);
    return it == known().end() ? std::string(ModuleAddress::kShell) : it->second.url;
}

std::string ModuleContext::currentUrl() { return urlOf(ModuleScope::current()); }

std::vector<ModuleId> ModuleContext::childrenOf(ModuleId id) {
    std::vector<ModuleId> children;
    for (const auto& [child, k] : known())
        if (k.parent == id && child != id) children.push_back(child);
    return children;
}

}  // namespace tq
