#pragma once
#include <cstddef>

// How a module's code allocates (see ModuleCode.h): each module carries its own operator new
// and delete (ModuleHeap.cpp) that count its blocks for its load, so that its code is closed
// only once none is left.
namespace tq::moduleheap {

struct Heap;  // one load's count

// The heap of the module whose code calls it; defined only inside modules (ModuleHeap.cpp),
// absent (null) in the host.
[[gnu::weak, gnu::visibility("hidden")]] Heap* own() noexcept;
[[gnu::visibility("hidden")]] inline Heap* current() noexcept { return own ? own() : nullptr; }

// The heap of the load whose code holds `anchor`, the library's __dso_handle; null outside
// every load.
Heap* of(const void* anchor) noexcept;
// The host's allocator, counting for `heap` (none when null). release() forgets a block its
// heap did not count.
void* allocate(Heap* heap, std::size_t size, std::size_t align, bool array);
void release(Heap* heap, void* block, std::size_t size, std::size_t align, bool array) noexcept;

// For objects that host code may free (through a virtual destructor compiled into the host):
// the block carries the heap that counts it.
void* allocateTagged(Heap* heap, std::size_t size, std::size_t align);
void releaseTagged(void* object) noexcept;

// The C++ runtime's guards of function-local statics, as the module's code calls them: what is
// allocated while a static is being initialized belongs to that static.
int guardAcquire(void* guard);
void guardRelease(void* guard) noexcept;
void guardAbort(void* guard) noexcept;

}  // namespace tq::moduleheap
