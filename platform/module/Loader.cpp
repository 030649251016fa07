/*
 * Turns a module archive into a running child of the display tree, in short turns of the event
 * loop. load() and loadBytes() only fill a Pending and hand it to start(), which schedules step();
 * step() reschedules itself until the bytes are complete, then calls finish(), which unpacks them,
 * runs the entry point and attaches the root. A load that cannot go on ends in fail(). pending_
 * identifies the current load: a progress listener may close or replace it, so step() gives up
 * once its own Pending is no longer the one held there.
 */
#include "platform/module/Loader.h"

#include <fstream>
#include <set>
#include <system_error>

#include "platform/app/Console.h"
#include "platform/art/Library.h"
#include "platform/io/ZipArchive.h"
#include "platform/module/IOErrorEvent.h"
#include "platform/module/ModuleAddress.h"
#include "platform/module/ModuleCode.h"
#include "platform/module/ModuleSounds.h"
#include "platform/module/ProgressEvent.h"
#include "platform/time/Clock.h"

namespace fs = std::filesystem;

namespace tq {
namespace {

// A file is read in steps of this size, one step per turn of the event loop, with a progress
// report after each.
constexpr std::uint64_t kChunk = 256 * 1024;
// Bounds on what a module file may hold, so that a broken file cannot exhaust memory.
constexpr std::uint64_t kMaxFile = 1ull << 30;
// Limits each entry by itself, code and art alike, while kMaxFile limits the whole file on disk.
constexpr std::uint64_t kMaxEntry = 512ull << 20;

const char* kCode = "module.so";
const char* kArt = "art.json";

}  // namespace

// One load in flight. The loader's pending_ holds it between steps and timers hold it only weakly;
// owner turns null when the load ends, so a late timer has nobody to call.
struct Loader::Pending {
    Loader* owner;
    ModuleId requester;
    std::string url;      // the address shown in errors
    std::string ownUrl;   // the module's own address
    LaunchParameters parameters;
    bool fromBytes = false;
    fs::path file;
    std::ifstream in;
    std::string bytes;
    std::uint64_t total = 0;
    TimeoutId timeout = 0;
    // Zero means none.
    int refusal = 0;  // an error to report at the first step
    std::string refusalText;
};

// Every live loader, so that stopping a module abandons the loads its code asked for; and the
// stopper that also stops the modules those loads brought in.
struct LoaderRegistry {
    std::set<Loader*> loaders;

    static LoaderRegistry& get() {
        static auto* registry = new LoaderRegistry();  // never destroyed, like the scopes
        return *registry;
    }

    LoaderRegistry() {
        ModuleScope::addStopper([this](ModuleId id) {
            // Iterates over a copy and looks each pointer up again before use, so the loop stays
            // valid if closing one loader destroys another.
            std::set<Loader*> copy = loaders;
            for (Loader* loader : copy) {
                if (loaders.count(loader) && loader->pending_ && loader->pending_->requester == id) loader->close();
            }
            for (ModuleId child : ModuleContext::childrenOf(id)) {
                if (!ModuleScope::isStopped(child)) ModuleScope::stopModule(child);
            }
        });
    }
};

Loader::Loader() { LoaderRegistry::get().loaders.insert(this); }

Loader::~Loader() {
    close();
    LoaderRegistry::get().loaders.erase(this);
}

void Loader::load(std::string_view address, LaunchParameters parameters) {
    auto p = std::make_shared<Pending>();
    p->owner = this;
    // Taken now because step() runs later from the event loop. It selects the base address and
    // ties the load to the module whose stop abandons it.
    p->requester = ModuleScope::current();
    p->parameters = std::move(parameters);
    const std::string base = ModuleContext::urlOf(p->requester);
    auto resolved = ModuleAddress::resolve(base, address);
    p->url = resolved ? *resolved : std::string(address);
    p->ownUrl = p->url;
    std::string why;
    if (!resolved) {
        // Only recorded here; step() reports it, so that load() itself never sends an error.
        p->refusal = IOErrorEvent::REFUSED;
        p->refusalText = "The address climbs out of its folder";
    } else if (auto file = ModuleAddress::file(*resolved, &why)) {
        p->file = *file;
    } else {
        p->refusal = IOErrorEvent::REFUSED;
        p->refusalText = "Refused: " + why;
    }
    start(std::move(p));
}

void Loader::loadBytes(std::string bytes, LaunchParameters parameters) {
    auto p = std::make_shared<Pending>();
    p->owner = this;
    p->requester = ModuleScope::current();
    p->parameters = std::move(parameters);
    p->ownUrl = ModuleContext::urlOf(p->requester);
    p->url = p->ownUrl;
    p->fromBytes = true;
    // Must be read before the bytes are moved away. As the total is already reached, the first
    // step reports progress once and goes straight on to finish().
    p->total = bytes.size();
    p->bytes = std::move(bytes);
    start(std::move(p));
}

void Loader::start(std::shared_ptr<Pending> pending) {
    close();
    unload();
    close();  // a listener of the unloaded content may have started a load of its own
    pending_ = pending;
    url_ = pending->fromBytes ? std::string() : pending->url;
    bytesLoaded_ = 0;
    bytesTotal_ = pending->total;
    // Everything happens later, from the event loop, in the scope of the code that asked.
    std::weak_ptr<Pending> weak = pending;
    pending->timeout = Clock::get().setTimeout(0, [weak] {
        if (auto p = weak.lock(); p && p->owner) p->owner->step(p);
    });
}

void Loader::step(const std::shared_ptr<Pending>& p) {
    if (pending_ != p) return;
    if (p->refusal) {
        fail(p, p->refusal, p->refusalText);
        return;
    }
    if (!p->fromBytes) {
        if (!p->in.is_open()) {
            std::error_code ec;
            // On an error this returns false, so a path that cannot be examined also counts as not
            // found.
            if (!fs::is_regular_file(p->file, ec)) {
                fail(p, IOErrorEvent::NOT_FOUND, "Module file not found");
                return;
            }
            std::uint64_t size = fs::file_size(p->file, ec);
            if (ec || size > kMaxFile) {
                fail(p, ec ? IOErrorEvent::NOT_FOUND : IOErrorEvent::MALFORMED,
                     ec ? "Module file cannot be read" : "Module file too large");
                return;
            }
            p->in.open(p->file, std::ios::binary);
            if (!p->in) {
                fail(p, IOErrorEvent::NOT_FOUND, "Module file cannot be read");
                return;
            }
            p->total = size;
            p->bytes.reserve(size);
            bytesTotal_ = size;
        }
        // A file of 600 KiB takes three steps of 256, 256 and 88 KiB. For an empty file this is 0,
        // the read succeeds trivially, and the archive check in finish() decides.
        std::uint64_t want = std::min<std::uint64_t>(kChunk, p->total - p->bytes.size());
        std::size_t at = p->bytes.size();
        p->bytes.resize(at + want);
        p->in.read(p->bytes.data() + at, static_cast<std::streamsize>(want));
        // The size was fixed when the file was opened: one that has shrunk since fails here, and
        // bytes added later are ignored.
        if (static_cast<std::uint64_t>(p->in.gcount()) != want) {
            fail(p, IOErrorEvent::NOT_FOUND, "Module file cannot be read");
            return;
        }
    }
    bytesLoaded_ = p->bytes.size();
    ProgressEvent progress(bytesLoaded_, bytesTotal_);
    dispatchEvent(progress);
    if (pending_ != p) return;  // a listener closed or restarted the load
    if (p->bytes.size() < p->total) {
        std::weak_ptr<Pending> weak = p;
        p->timeout = Clock::get().setTimeout(0, [weak] {
            if (auto q = weak.lock(); q && q->owner) q->owner->step(q);
        });
        return;
    }
    finish(p);
}

// Takes the Pending by value, which keeps it alive after pending_ lets go of it. The file's
// contents are checked before a module id is made.
void Loader::finish(std::shared_ptr<Pending> p) {
    p->in.close();
    std::string error;
    auto archive = ZipArchive::openBytes(std::move(p->bytes), &error);
    if (!archive) {
        fail(p, IOErrorEvent::MALFORMED, "Not a module file (" + error + ")");
        return;
    }
    auto code = archive->read(kCode, kMaxEntry, &error);
    if (!code) {
        fail(p, IOErrorEvent::MALFORMED, std::string("Module file without readable ") + kCode);
        return;
    }
    auto art = archive->read(kArt, kMaxEntry, &error);
    if (!art) {
        fail(p, IOErrorEvent::MALFORMED, std::string("Module file without readable ") + kArt);
        return;
    }
    std::shared_ptr<Library> library;
    try {
        library = Library::parse(*art);
    } catch (const std::exception& e) {
        fail(p, IOErrorEvent::MALFORMED, std::string("Module art cannot be read (") + e.what() + ")");
        return;
    }
    if (std::string sound; !readModuleSounds(*archive, *library, kMaxEntry, &sound)) {
        fail(p, IOErrorEvent::MALFORMED, "Module sound " + sound + " cannot be read");
        return;
    }
    const ModuleId id = ModuleScope::newModule();
    auto moduleCode = ModuleCode::open(*code, id, &error);
    if (!moduleCode) {
        fail(p, IOErrorEvent::MALFORMED, "Module code cannot be opened (" + error + ")");
        return;
    }
    // Code, art and sounds have been taken out by now, so the archive need not be held while the
    // module runs.
    archive.reset();

    auto context = ModuleContext::create(id, p->requester, p->ownUrl, std::move(p->parameters));
    context->library_ = std::move(library);
    // Fetched before the move below, which leaves moduleCode null. The context then owns the code,
    // and its library is set before the entry point runs.
    ModuleEntryFunction entry = moduleCode->entry();
    context->code_ = std::move(moduleCode);

    std::shared_ptr<DisplayObject> root;
    bool built;
    {
        // Covers the entry point alone; attaching the root and sending events happen outside the
        // new module's scope.
        ModuleScope scope(id);
        built = entry(context, root, error);
    }
    if (!built || !root) {
        ModuleScope::stopModule(id);  // whatever a failed entry point started
        fail(p, IOErrorEvent::FAILED, "Module did not start (" + error + ")");
        return;
    }
    // Cleared before any event goes out: listeners see loading() as false, find content() and
    // contentContext() set, and may start another load.
    pending_ = nullptr;
    p->owner = nullptr;
    content_ = root;
    context_ = context;
    try {
        addChild(root);
    } catch (const std::exception& e) {
        trace(std::string("Loader: the module's root cannot be attached: ") + e.what());
    }
    dispatchEvent(Event::COMPLETE);
}

void Loader::fail(const std::shared_ptr<Pending>& p, int errorID, const std::string& what) {
    // A load that has replaced this one is left alone. Clearing comes before the event, so an
    // error listener may call load() again at once.
    if (pending_ == p) pending_ = nullptr;
    p->owner = nullptr;
    p->in.close();
    IOErrorEvent event(errorID, "Error #" + std::to_string(errorID) + ": " + what + ". URL: " + p->url);
    dispatchEvent(event);
}

void Loader::close() {
    if (!pending_) return;
    auto p = std::move(pending_);
    pending_ = nullptr;
    p->owner = nullptr;
    Clock::get().clearTimeout(p->timeout);
}

void Loader::unload() {
    // Both members are emptied before removeChild(), so listeners of the removal find no content;
    // the local root keeps the object alive until the call returns.
    context_ = nullptr;
    if (auto root = std::move(content_)) {
        content_ = nullptr;
        removeChild(root.get());
    }
}

void Loader::unloadAndStop() {
    close();
    // Copied because unload() clears both members. The copies keep the root and its context alive
    // until the clips and the module have been stopped.
    auto root = content_;
    auto context = context_;
    unload();
    if (!context) return;
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(root)) container->stopAllMovieClips();
    ModuleScope::stopModule(context->id());
}

}  // namespace tq
