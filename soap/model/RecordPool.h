// Memory for records and the other small objects a response decodes into.
//
// A large response makes hundreds of thousands of small objects, and their
// owner frees them all at once. Taking them from size-class pools instead
// of the general heap makes both cheap: each thread keeps free blocks of
// each size at hand, memory comes from the system in large pieces (with
// transparent huge pages where the system offers them, which spares most
// page faults), and freed blocks are reused by the next objects of their
// size. An object may be freed on any thread, not only the one that made
// it. Memory stays with the pools for reuse; it goes back to the system
// only when ReleaseFreeRecordMemory asks for it.
//
// Under AddressSanitizer the pools hand everything to the general heap, so
// that use after free and leaks of records are still found.
#pragma once

#include <cstddef>

namespace soap::detail {

// Memory for an object of `size` bytes, aligned for any object of that size
// up to 16 bytes. Throws std::bad_alloc.
void* PoolAllocate(std::size_t size);
// Frees what PoolAllocate(size) returned, on any thread.
void PoolFree(void* p, std::size_t size) noexcept;

// Bytes of blocks the pools have handed out that were new, not reused: by
// this thread and by the threads that have ended (for tests). 0 when the
// pools hand everything to the general heap.
std::size_t PoolCarvedBytes() noexcept;

}  // namespace soap::detail

namespace soap {

// Gives the system back the pages that only freed records occupy (those
// freed records the pools keep for reuse apart from the few each running
// thread holds at hand), and returns how many bytes that was. New records
// use that memory again first. For a program that stays up after a large
// result; the making and freeing of records pay nothing for it. 0 where
// the pools hand everything to the general heap.
std::size_t ReleaseFreeRecordMemory() noexcept;

}  // namespace soap
