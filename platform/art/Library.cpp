#include "platform/art/Library.h"

#include "platform/display/DisplayObject.h"

namespace tq {

struct Library::Symbol {};

Library::Library() = default;
Library::~Library() = default;

std::shared_ptr<Library> Library::parse(std::string_view) { return std::shared_ptr<Library>(new Library()); }
bool Library::has(const std::string& symbol) const { return symbols_.count(symbol) > 0; }
std::shared_ptr<DisplayObject> Library::create(const std::string&) const { return nullptr; }
std::shared_ptr<DisplayObject> Library::build(const std::string&) const { return nullptr; }
void Library::registerClass(const std::string& name, Factory factory) { classes_[name] = std::move(factory); }
void Library::setSound(const std::string& name, Sound sound) { sounds_[name] = std::move(sound); }
const Sound* Library::sound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}
std::shared_ptr<const Timeline> Library::timeline(const std::string&) const { return nullptr; }

}  // namespace tq
