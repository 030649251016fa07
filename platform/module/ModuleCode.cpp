#include "platform/module/ModuleCode.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <link.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "platform/module/ModuleScope.h"

// The C++ runtime's: runs the static destructors a library registered when it was opened; and
// the guards of function-local statics.
extern "C" void __cxa_finalize(void* dso);
extern "C" int __cxa_guard_acquire(long long* guard);
extern "C" void __cxa_guard_release(long long* guard) noexcept;
extern "C" void __cxa_guard_abort(long long* guard) noexcept;


namespace tq {

// One load's mapped code and what keeps it open.
struct moduleheap::Heap {
    std::string path;  // as given to dlopen, which is how the dynamic linker names it
    // The memory file holding the code: open while the library is, so that no other load is
    // given its descriptor, and with it its name, while the linker still knows that name.
    int fd = -1;
    void* handle = nullptr;
    std::uintptr_t begin = 0, end = 0;  // its address range; empty while it is being opened
    ModuleId module = kShellModule;
    std::atomic<bool> stopped{false};
    // Set where a reference cannot be counted: the code then stays open.
    std::atomic<bool> pinned{false};
    std::atomic<long> uses{0};  // kept callbacks
    mutable std::mutex heapLock;
    // Blocks its code allocated and has not freed: while it was being opened (its statics'),
    // and after.
    std::unordered_set<void*> statics;
    std::unordered_set<void*> blocks;
    std::atomic<long> objects{0};  // tagged blocks its code allocated, still alive
    std::atomic<bool> opened{false};
    void* dso = nullptr;  // its __dso_handle, which names its static destructors
    std::atomic<bool> finalized{false};

    bool contains(std::uintptr_t a) const { return a >= begin && a < end; }
};

namespace {

// Every load whose code is open. Never destroyed: module code may still run, and free, while
// the process winds down.
struct Mappings {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<ModuleCode::Mapping>> byPath;
    // A stopped load may have just let go of its last reference.
    std::atomic<bool> dirty{false};

    Mappings() {
        ModuleScope::addStopper([this](ModuleId id) {
            std::lock_guard<std::mutex> hold(lock);
            for (auto& [path, m] : byPath) {
                if (m->module == id) m->stopped = true;
            }
            dirty = true;
        });
    }

    // Forgets a block counted for another load than `except`; whether that load may now close.
    bool forget(void* block, const ModuleCode::Mapping* except) {
        std::lock_guard<std::mutex> hold(lock);
        for (auto& [path, m] : byPath) {
            if (m.get() == except) continue;
            std::lock_guard<std::mutex> heapHold(m->heapLock);
            if (m->blocks.erase(block) > 0 || m->statics.erase(block) > 0) return m->blocks.empty() && m->stopped;
        }
        return false;
    }

    // The load whose mapping holds an address; null for the host's own code.
    std::shared_ptr<ModuleCode::Mapping> find(const void* address) {
        const auto a = reinterpret_cast<std::uintptr_t>(address);
        bool opening = false;
        for (auto& [path, m] : byPath) {
            if (m->contains(a)) return m;
            opening = opening || m->begin == m->end;
        }
        if (!opening) return nullptr;
        // A library being opened (its static constructors run) has no range yet.
        Dl_info info;
        if (!dladdr(address, &info) || !info.dli_fname) return nullptr;
        auto it = byPath.find(info.dli_fname);
        return it == byPath.end() ? nullptr : it->second;
    }

    static Mappings& get() {
        static auto* m = new Mappings();
        return *m;
    }
};

// The address range of a loaded library, from its program headers.
struct RangeQuery {
    const char* path;
    std::uintptr_t begin = 0, end = 0;
};

int findRange(dl_phdr_info* info, size_t, void* data) {
    auto* q = static_cast<RangeQuery*>(data);
    if (!info->dlpi_name || std::strcmp(info->dlpi_name, q->path) != 0) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        std::uintptr_t from = info->dlpi_addr + ph.p_vaddr;
        std::uintptr_t to = from + ph.p_memsz;
        if (q->begin == q->end) {
            q->begin = from;
            q->end = to;
        } else {
            q->begin = std::min(q->begin, from);
            q->end = std::max(q->end, to);
        }
    }
    return 1;
}

// The handlers of a std::function sit after its 16-byte buffer (libstdc++); checked once
// against a function of our own, and every callback is kept open-ended if that fails.
bool functionLayoutKnown() {
    static const bool known = [] {
        int value = 1;
        std::function<void()> probe = [value] { (void)value; };
        std::function<void()> empty;
        const void* words[2];
        const void* emptyWords[2];
        std::memcpy(words, reinterpret_cast<const char*>(&probe) + 16, sizeof words);
        std::memcpy(emptyWords, reinterpret_cast<const char*>(&empty) + 16, sizeof emptyWords);
        Dl_info self, manager, invoker;
        return emptyWords[0] == nullptr && dladdr(reinterpret_cast<void*>(&functionLayoutKnown), &self) &&
               dladdr(words[0], &manager) && dladdr(words[1], &invoker) && manager.dli_fbase == self.dli_fbase &&
               invoker.dli_fbase == self.dli_fbase;
    }();
    return known;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::unique_ptr<ModuleCode> ModuleCode::open(std::string_view libraryBytes, ModuleId module, std::string* error) {
    // In memory only: nothing on disk for a killed run to leave behind, and no temporary folder
    // that must allow running code.
    const int fd = memfd_create("tallyquest-code", MFD_CLOEXEC);
    if (fd < 0) {
        setError(error, "cannot make the module's code file: " + std::string(std::strerror(errno)));
        return nullptr;
    }
    if (!writeAll(fd, libraryBytes)) {
        ::close(fd);
        setError(error, "cannot write the module's code");
        return nullptr;
    }
    const std::string file = "/proc/self/fd/" + std::to_string(fd);

    // Known before dlopen: its static constructors already allocate.
    Mappings& all = Mappings::get();
    auto mapping = std::make_shared<Mapping>();
    mapping->path = file;
    mapping->fd = fd;
    mapping->module = module;
    {
        std::lock_guard<std::mutex> hold(all.lock);
        all.byPath[mapping->path] = mapping;
    }
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        {
            std::lock_guard<std::mutex> hold(all.lock);
            all.byPath.erase(mapping->path);
        }
        ::close(fd);
        setError(error, std::string("cannot open the module's code: ") + (why ? why : "unknown"));
        return nullptr;
    }
    RangeQuery range{mapping->path.c_str()};
    dl_iterate_phdr(findRange, &range);
    auto entry = reinterpret_cast<ModuleEntryFunction>(dlsym(handle, TQ_MODULE_ENTRY_SYMBOL));
    // Counting needs the module's heap to find its load as the module does, by address.
    Dl_info info;
    const bool counted = range.begin != range.end && dladdr(reinterpret_cast<void*>(range.begin), &info) &&
                         info.dli_fname && mapping->path == info.dli_fname && functionLayoutKnown();
    {
        std::lock_guard<std::mutex> hold(all.lock);
        mapping->handle = handle;
        mapping->opened = true;
        mapping->begin = range.begin;
        mapping->end = range.end;
        if (!counted) mapping->pinned = true;
    }
    if (!entry) {
        // Its static constructors have run: closed like any other once nothing of it is left.
        mapping->stopped = true;
        all.dirty = true;
        setError(error, "the module's code has no entry point");
        return nullptr;
    }
    return std::unique_ptr<ModuleCode>(new ModuleCode(std::move(mapping), entry));
}

ModuleCode::Use::Use(std::shared_ptr<Mapping> mapping) : mapping_(std::move(mapping)) {
    if (mapping_) mapping_->uses.fetch_add(1, std::memory_order_relaxed);
}

ModuleCode::Use::~Use() {
    if (mapping_ && mapping_->uses.fetch_sub(1, std::memory_order_acq_rel) == 1 && mapping_->stopped)
        Mappings::get().dirty = true;
}

bool ModuleCode::Use::ended() const { return mapping_ && mapping_->finalized.load(std::memory_order_acquire); }

ModuleCode::Use ModuleCode::useOf(const void* function, const std::type_info& target) {
    Mappings& all = Mappings::get();
    const void* handlers[2] = {nullptr, nullptr};
    if (functionLayoutKnown()) std::memcpy(handlers, static_cast<const char*>(function) + 16, sizeof handlers);
    std::lock_guard<std::mutex> hold(all.lock);
    std::shared_ptr<Mapping> found;
    for (const void* address : {handlers[0], handlers[1], static_cast<const void*>(&target)}) {
        if (!address) continue;
        auto m = all.find(address);
        if (!m) continue;
        if (found && found != m) m->pinned = true;  // one callback, two modules' code: not counted
        if (!found) found = std::move(m);
    }
    return Use(std::move(found));
}

namespace {

// Nothing of a stopped load is left but what its statics own: its statics may be destroyed.
bool idle(const ModuleCode::Mapping& m) {
    if (!m.handle || !m.stopped || m.pinned || m.objects.load() != 0) return false;
    std::lock_guard<std::mutex> hold(m.heapLock);
    return m.blocks.empty();
}

// Nothing at all is left.
bool unused(const ModuleCode::Mapping& m) {
    if (!idle(m) || m.uses.load() != 0) return false;
    std::lock_guard<std::mutex> hold(m.heapLock);
    return m.statics.empty();
}

}  // namespace

void ModuleCode::closeUnused() {
    Mappings& all = Mappings::get();
    if (!all.dirty.exchange(false)) return;
    std::vector<std::shared_ptr<Mapping>> ready;
    {
        std::lock_guard<std::mutex> hold(all.lock);
        for (auto& [path, m] : all.byPath) {
            if (idle(*m)) ready.push_back(m);
        }
    }
    for (auto& m : ready) {
        // What its statics own (their blocks, callbacks they set) goes with their destructors:
        // run them first, while the code is mapped; from then on its kept callbacks do nothing.
        // The code is closed only if that leaves nothing; a static shared with the host keeps
        // it open.
        if (!m->finalized && m->dso) {
            m->finalized = true;
            __cxa_finalize(m->dso);
        }
        void* handle;
        int fd;
        {
            // Asked again: the destructors may have started something, as may the closing of
            // the one before.
            std::lock_guard<std::mutex> hold(all.lock);
            if (!unused(*m)) continue;
            handle = m->handle;
            fd = m->fd;
            m->handle = nullptr;
            m->fd = -1;
            all.byPath.erase(m->path);
        }
        // Runs what is left of its finalizers; then its memory file goes.
        dlclose(handle);
        ::close(fd);
    }
    // What a closed module used (a lesson's decoded sounds above all) is free but kept in the
    // heap; hand it back, or the process keeps the high-water mark of every module opened.
    if (!ready.empty()) malloc_trim(0);
}

std::size_t ModuleCode::openCount() {
    Mappings& all = Mappings::get();
    std::lock_guard<std::mutex> hold(all.lock);
    return all.byPath.size();
}

long ModuleCode::liveCount(ModuleId module) {
    Mappings& all = Mappings::get();
    std::lock_guard<std::mutex> hold(all.lock);
    for (auto& [path, m] : all.byPath) {
        if (m->module != module) continue;
        std::lock_guard<std::mutex> heapHold(m->heapLock);
        return static_cast<long>(m->blocks.size() + m->statics.size()) + m->uses.load() + m->objects.load();
    }
    return -1;
}

namespace moduleheap {

namespace {
// Function-local statics being initialized on this thread.
thread_local int t_initializing = 0;
}  // namespace

int guardAcquire(void* guard) {
    const int initialize = __cxa_guard_acquire(static_cast<long long*>(guard));
    if (initialize) ++t_initializing;
    return initialize;
}

void guardRelease(void* guard) noexcept {
    --t_initializing;
    __cxa_guard_release(static_cast<long long*>(guard));
}

void guardAbort(void* guard) noexcept {
    --t_initializing;
    __cxa_guard_abort(static_cast<long long*>(guard));
}

Heap* of(const void* anchor) noexcept {
    Dl_info info;
    if (!dladdr(anchor, &info) || !info.dli_fname) return nullptr;
    Mappings& all = Mappings::get();
    std::lock_guard<std::mutex> hold(all.lock);
    auto it = all.byPath.find(info.dli_fname);
    if (it == all.byPath.end()) return nullptr;
    it->second->dso = const_cast<void*>(anchor);
    return it->second.get();
}

void* allocate(Heap* heap, std::size_t size, std::size_t align, bool array) {
    void* block;
    if (align) {
        block = array ? ::operator new[](size, static_cast<std::align_val_t>(align))
                      : ::operator new(size, static_cast<std::align_val_t>(align));
    } else {
        block = array ? ::operator new[](size) : ::operator new(size);
    }
    if (!heap) return block;
    try {
        std::lock_guard<std::mutex> hold(heap->heapLock);
        (heap->opened && t_initializing == 0 ? heap->blocks : heap->statics).insert(block);
    } catch (...) {
        release(nullptr, block, size, align, array);
        throw;
    }
    return block;
}

void release(Heap* heap, void* block, std::size_t size, std::size_t align, bool array) noexcept {
    if (!block) return;
    bool last = false;
    if (heap) {
        // Forgotten before it is freed, so that no block allocated anew at this address is lost.
        bool counted;
        {
            std::lock_guard<std::mutex> hold(heap->heapLock);
            counted = heap->blocks.erase(block) > 0 || heap->statics.erase(block) > 0;
            last = counted && heap->blocks.empty() && heap->stopped;
        }
        // A block another module's code allocated (a voice module's list a drill lets go of)
        // counts for that module.
        if (!counted) last = Mappings::get().forget(block, heap);
    }
    if (align) {
        const auto a = static_cast<std::align_val_t>(align);
        if (array) {
            size ? ::operator delete[](block, size, a) : ::operator delete[](block, a);
        } else {
            size ? ::operator delete(block, size, a) : ::operator delete(block, a);
        }
    } else if (array) {
        size ? ::operator delete[](block, size) : ::operator delete[](block);
    } else {
        size ? ::operator delete(block, size) : ::operator delete(block);
    }
    if (last) Mappings::get().dirty = true;
}

namespace {
// Before a tagged object: its heap, and how far back the block begins (with a flag for an
// aligned allocation in the lowest bit).
struct Tag {
    Heap* heap;
    std::size_t offset;
};
constexpr std::size_t kTag = 16;
static_assert(sizeof(Tag) <= kTag);
}  // namespace

void* allocateTagged(Heap* heap, std::size_t size, std::size_t align) {
    if (align <= kTag) align = 0;  // the plain allocator already aligns to 16
    const std::size_t offset = align ? align : kTag;
    char* block = static_cast<char*>(align ? ::operator new(size + offset, static_cast<std::align_val_t>(align))
                                           : ::operator new(size + offset));
    char* object = block + offset;
    new (object - sizeof(Tag)) Tag{heap, offset | (align ? 1u : 0u)};
    if (heap) heap->objects.fetch_add(1, std::memory_order_relaxed);
    return object;
}

void releaseTagged(void* object) noexcept {
    if (!object) return;
    char* at = static_cast<char*>(object);
    const Tag tag = *reinterpret_cast<Tag*>(at - sizeof(Tag));
    const std::size_t offset = tag.offset & ~std::size_t{1};
    bool last = false;
    if (tag.heap) last = tag.heap->objects.fetch_sub(1, std::memory_order_acq_rel) == 1 && tag.heap->stopped;
    if (tag.offset & 1) {
        ::operator delete(at - offset, static_cast<std::align_val_t>(offset));
    } else {
        ::operator delete(at - offset);
    }
    if (last) Mappings::get().dirty = true;
}

}  // namespace moduleheap

}  // namespace tq
