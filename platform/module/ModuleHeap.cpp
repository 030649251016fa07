// Compiled into every module's code (add_module_code), never into the platform: the module's
// own operator new and delete. Every block the module's code allocates is counted for its load,
// so the loader knows when nothing made by that code (objects, shared_ptr control blocks,
// callbacks too large to sit inside their std::function) is left, and the code can be closed.
// The version script keeps these local, so only the module's own code calls them.
#include <cstddef>
#include <new>

#include "platform/module/ModuleHeap.h"

// Made by the C++ runtime for each library: it names the library's static destructors, and,
// as an address inside it, which load this is.
extern "C" void* __dso_handle;

namespace {

tq::moduleheap::Heap* heap() noexcept {
    static tq::moduleheap::Heap* const mapping = tq::moduleheap::of(&__dso_handle);
    return mapping;
}

void* allocate(std::size_t size, std::size_t align, bool array) {
    return tq::moduleheap::allocate(heap(), size, align, array);
}

void* allocateOrNull(std::size_t size, std::size_t align, bool array) noexcept {
    try {
        return allocate(size, align, array);
    } catch (...) {
        return nullptr;
    }
}

void release(void* block, std::size_t size, std::size_t align, bool array) noexcept {
    tq::moduleheap::release(heap(), block, size, align, array);
}

std::size_t alignOf(std::align_val_t align) { return static_cast<std::size_t>(align); }

}  // namespace

tq::moduleheap::Heap* tq::moduleheap::own() noexcept { return heap(); }

// Function-local statics: the compiler calls these around their initialization.
extern "C" int __cxa_guard_acquire(long long* guard) { return tq::moduleheap::guardAcquire(guard); }
extern "C" void __cxa_guard_release(long long* guard) { tq::moduleheap::guardRelease(guard); }
extern "C" void __cxa_guard_abort(long long* guard) { tq::moduleheap::guardAbort(guard); }

void* operator new(std::size_t n) { return allocate(n, 0, false); }
void* operator new[](std::size_t n) { return allocate(n, 0, true); }
void* operator new(std::size_t n, std::align_val_t a) { return allocate(n, alignOf(a), false); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocate(n, alignOf(a), true); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocateOrNull(n, 0, false); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocateOrNull(n, 0, true); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateOrNull(n, alignOf(a), false);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateOrNull(n, alignOf(a), true);
}

void operator delete(void* p) noexcept { release(p, 0, 0, false); }
void operator delete[](void* p) noexcept { release(p, 0, 0, true); }
void operator delete(void* p, std::size_t n) noexcept { release(p, n, 0, false); }
void operator delete[](void* p, std::size_t n) noexcept { release(p, n, 0, true); }
void operator delete(void* p, std::align_val_t a) noexcept { release(p, 0, alignOf(a), false); }
void operator delete[](void* p, std::align_val_t a) noexcept { release(p, 0, alignOf(a), true); }
void operator delete(void* p, std::size_t n, std::align_val_t a) noexcept { release(p, n, alignOf(a), false); }
void operator delete[](void* p, std::size_t n, std::align_val_t a) noexcept { release(p, n, alignOf(a), true); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p, 0, 0, false); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p, 0, 0, true); }
void operator delete(void* p, std::align_val_t a, const std::nothrow_t&) noexcept {
    release(p, 0, alignOf(a), false);
}
void operator delete[](void* p, std::align_val_t a, const std::nothrow_t&) noexcept {
    release(p, 0, alignOf(a), true);
}
