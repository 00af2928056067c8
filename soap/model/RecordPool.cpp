#include "soap/model/RecordPool.h"

#include "soap/model/HugePages.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TD_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TD_POOL_BYPASS 1
#endif
#endif

namespace soap::detail {
namespace {

// Sizes are rounded up to multiples of 16; class c holds blocks of c * 16
// bytes. Objects above kMaxPooled bytes come from the general heap.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kMinBlock = 32;  // room for a free block's links
constexpr std::size_t kMaxPooled = 1024;
constexpr std::size_t kClasses = kMaxPooled / kGranule + 1;
// Free blocks move between a thread and the shared depot in chains of this
// many, so the lock is taken once per chain, not per block.
constexpr std::uint32_t kChain = 128;
// New blocks are cut from a slab a thread owns; slabs are cut from chunks
// taken from the system. The first chunk is small, so that a program making
// a few records stays small; later ones are large and aligned for huge pages.
constexpr std::size_t kSlab = 64 << 10;
constexpr std::size_t kFirstChunk = 256 << 10;
constexpr std::size_t kChunk = 4 << 20;

std::size_t ClassOf(std::size_t size) noexcept {
  return (std::max(size, kMinBlock) + kGranule - 1) / kGranule;
}

struct FreeBlock {
  FreeBlock* next;        // the next block of its chain
  FreeBlock* next_chain;  // in the depot, first block of a chain only: the next chain
  std::uint32_t count;    // in the depot, first block of a chain only: its blocks
};

// The unused rest of a slab whose thread ended, kept in the rest itself.
struct SpareSlab {
  char* end;
  SpareSlab* next;
};

// Memory whose pages went back to the system; new slabs come from it first.
struct Released {
  char* begin;
  char* end;
};

// What the threads share, under one lock.
struct Depot {
  std::mutex mutex;
  FreeBlock* chains[kClasses] = {};
  char* chunk = nullptr;
  char* chunk_end = nullptr;
  SpareSlab* spare = nullptr;
  std::vector<Released> released;
  bool first_chunk_taken = false;
  std::atomic<std::size_t> carved{0};  // bytes of blocks cut new, never reused before
};

Depot& TheDepot() {
  // Never destroyed: objects may still be freed while the process exits.
  static Depot* const depot = [] {
    auto* d = new Depot;
    // A child forked while another thread held the lock would wait forever.
    pthread_atfork([] { TheDepot().mutex.lock(); }, [] { TheDepot().mutex.unlock(); },
                   [] { TheDepot().mutex.unlock(); });
    return d;
  }();
  return *depot;
}

// Each thread's blocks at hand. Trivially destructible, so it stays usable
// while the thread ends; Flusher hands its blocks back before that.
struct ThreadCache {
  FreeBlock* head[kClasses];
  FreeBlock* full[kClasses];  // a whole chain held aside, or null
  std::uint32_t count[kClasses];
  char* slab;
  char* slab_end;
  std::size_t carved;  // not yet added to the depot's count
  bool registered;
  bool ended;
};

thread_local ThreadCache t_cache;

void Flush(ThreadCache& t) noexcept;

struct Flusher {
  ~Flusher() { Flush(t_cache); }
};

thread_local Flusher t_flusher;

void Register(ThreadCache& t) noexcept {
  if (t.registered) return;
  t.registered = true;
  [[maybe_unused]] Flusher& f = t_flusher;  // its destructor runs when the thread ends
}

// With the lock held: a chunk of system memory.
void NewChunk(Depot& d) {
  const bool huge = d.first_chunk_taken;
  const std::size_t size = huge ? kChunk : kFirstChunk;
  char* begin;
  if (huge) {
    begin = static_cast<char*>(MapHugePages(size));
  } else {
    void* m = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    begin = static_cast<char*>(m);
  }
  d.first_chunk_taken = true;
  d.chunk = begin;
  d.chunk_end = begin + size;
}

// With the lock held: `size` bytes cut from the current chunk.
char* Cut(Depot& d, std::size_t size) {
  if (static_cast<std::size_t>(d.chunk_end - d.chunk) < size) NewChunk(d);
  char* p = d.chunk;
  d.chunk += size;
  return p;
}

void NewSlab(ThreadCache& t) {
  Depot& d = TheDepot();
  const std::lock_guard lock(d.mutex);
  if (SpareSlab* s = d.spare) {
    d.spare = s->next;
    t.slab = reinterpret_cast<char*>(s);
    t.slab_end = s->end;
    return;
  }
  if (!d.released.empty()) {
    Released& r = d.released.back();
    t.slab = r.begin;
    t.slab_end = r.begin + std::min<std::size_t>(kSlab, static_cast<std::size_t>(r.end - r.begin));
    r.begin = t.slab_end;
    if (r.begin == r.end) d.released.pop_back();
    return;
  }
  t.slab = Cut(d, kSlab);
  t.slab_end = t.slab + kSlab;
}

// With the lock held: gives a chain of `count` blocks to the depot.
void Deposit(Depot& d, std::size_t c, FreeBlock* chain, std::uint32_t count) noexcept {
  chain->count = count;
  chain->next_chain = d.chains[c];
  d.chains[c] = chain;
}

void Flush(ThreadCache& t) noexcept {
  Depot& d = TheDepot();
  const std::lock_guard lock(d.mutex);
  for (std::size_t c = 0; c < kClasses; ++c) {
    if (t.head[c]) Deposit(d, c, t.head[c], t.count[c]);
    if (t.full[c]) Deposit(d, c, t.full[c], kChain);
    t.head[c] = t.full[c] = nullptr;
    t.count[c] = 0;
  }
  if (static_cast<std::size_t>(t.slab_end - t.slab) >= sizeof(SpareSlab)) {
    auto* s = reinterpret_cast<SpareSlab*>(t.slab);
    s->end = t.slab_end;
    s->next = d.spare;
    d.spare = s;
  }
  t.slab = t.slab_end = nullptr;
  d.carved.fetch_add(t.carved, std::memory_order_relaxed);
  t.carved = 0;
  t.ended = true;
}

// While the thread ends: one block at a time, under the lock.
void* AllocateLocked(std::size_t c) {
  Depot& d = TheDepot();
  const std::lock_guard lock(d.mutex);
  if (FreeBlock* chain = d.chains[c]) {
    if (FreeBlock* rest = chain->next) {
      rest->next_chain = chain->next_chain;
      rest->count = chain->count - 1;
      d.chains[c] = rest;
    } else {
      d.chains[c] = chain->next_chain;
    }
    return chain;
  }
  d.carved.fetch_add(c * kGranule, std::memory_order_relaxed);
  return Cut(d, c * kGranule);
}

void FreeLocked(void* p, std::size_t c) noexcept {
  Depot& d = TheDepot();
  const std::lock_guard lock(d.mutex);
  auto* b = static_cast<FreeBlock*>(p);
  b->next = nullptr;
  Deposit(d, c, b, 1);
}

[[gnu::noinline]] void* Refill(ThreadCache& t, std::size_t c) {
  if (t.ended) return AllocateLocked(c);
  Register(t);
  if (FreeBlock* chain = t.full[c]) {
    t.full[c] = nullptr;
    t.head[c] = chain->next;
    t.count[c] = kChain - 1;
    return chain;
  }
  {
    Depot& d = TheDepot();
    const std::lock_guard lock(d.mutex);
    if (FreeBlock* chain = d.chains[c]) {
      d.chains[c] = chain->next_chain;
      t.head[c] = chain->next;
      t.count[c] = chain->count - 1;
      return chain;
    }
  }
  const std::size_t size = c * kGranule;
  if (static_cast<std::size_t>(t.slab_end - t.slab) < size) NewSlab(t);
  char* p = t.slab;
  t.slab += size;
  t.carved += size;
  return p;
}

// The thread's chain of this class is full: hold it aside, and give the one
// held before to the depot.
[[gnu::noinline]] void Spill(ThreadCache& t, std::size_t c) noexcept {
  if (FreeBlock* held = t.full[c]) {
    Depot& d = TheDepot();
    const std::lock_guard lock(d.mutex);
    Deposit(d, c, held, kChain);
  }
  t.full[c] = t.head[c];
  t.head[c] = nullptr;
  t.count[c] = 0;
}

}  // namespace

void* PoolAllocate(std::size_t size) {
#ifdef TD_POOL_BYPASS
  return ::operator new(size);
#else
  if (size > kMaxPooled) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  ThreadCache& t = t_cache;
  if (FreeBlock* b = t.head[c]) {
    t.head[c] = b->next;
    --t.count[c];
    return b;
  }
  return Refill(t, c);
#endif
}

void PoolFree(void* p, std::size_t size) noexcept {
#ifdef TD_POOL_BYPASS
  (void)size;
  ::operator delete(p);
#else
  if (!p) return;
  if (size > kMaxPooled) return ::operator delete(p);
  const std::size_t c = ClassOf(size);
  ThreadCache& t = t_cache;
  if (!t.registered || t.ended) {
    if (t.ended) return FreeLocked(p, c);
    Register(t);
  }
  auto* b = static_cast<FreeBlock*>(p);
  b->next = t.head[c];
  t.head[c] = b;
  if (++t.count[c] == kChain) Spill(t, c);
#endif
}

std::size_t PoolCarvedBytes() noexcept {
  return TheDepot().carved.load(std::memory_order_relaxed) + t_cache.carved;
}

#ifndef TD_POOL_BYPASS
namespace {

constexpr std::size_t kPage = 4096;
// Less than this of whole free pages in a row is left: the pieces would be
// small to cut slabs from. (A slab's own run of blocks ends a little short
// of the slab, so a slab's worth would rarely be found.)
constexpr std::size_t kLeastReleased = 8 * kPage;

struct Block {
  char* p;
  std::size_t c;
};

// With the lock held: the depot's free blocks; the chains are emptied once
// all are taken (and left as they were when there is no room for them).
std::vector<Block> TakeFreeBlocks(Depot& d) {
  std::vector<Block> blocks;
  for (std::size_t c = 0; c < kClasses; ++c) {
    for (FreeBlock* chain = d.chains[c]; chain; chain = chain->next_chain) {
      for (FreeBlock* b = chain; b; b = b->next) blocks.push_back({reinterpret_cast<char*>(b), c});
    }
  }
  for (FreeBlock*& chain : d.chains) chain = nullptr;
  return blocks;
}

// With the lock held: `blocks` (of one class or of several) back in the
// depot, in chains.
void PutBack(Depot& d, const std::vector<Block>& blocks) noexcept {
  FreeBlock* open[kClasses] = {};
  std::uint32_t counts[kClasses] = {};
  for (const Block& block : blocks) {
    auto* b = reinterpret_cast<FreeBlock*>(block.p);
    b->next = open[block.c];
    open[block.c] = b;
    if (++counts[block.c] == kChain) {
      Deposit(d, block.c, b, kChain);
      open[block.c] = nullptr;
      counts[block.c] = 0;
    }
  }
  for (std::size_t c = 0; c < kClasses; ++c) {
    if (open[c]) Deposit(d, c, open[c], counts[c]);
  }
}

}  // namespace
#endif

}  // namespace soap::detail

namespace soap {

std::size_t ReleaseFreeRecordMemory() noexcept {
#ifdef TD_POOL_BYPASS
  return 0;
#else
  using namespace detail;
  Depot& d = TheDepot();
  ThreadCache& t = t_cache;
  const std::lock_guard lock(d.mutex);
  if (!t.ended) {
    // The caller's blocks at hand count as free too.
    for (std::size_t c = 0; c < kClasses; ++c) {
      if (t.head[c]) Deposit(d, c, t.head[c], t.count[c]);
      if (t.full[c]) Deposit(d, c, t.full[c], kChain);
      t.head[c] = t.full[c] = nullptr;
      t.count[c] = 0;
    }
  }
  std::vector<Block> blocks;
  try {
    blocks = TakeFreeBlocks(d);
  } catch (const std::bad_alloc&) {
    return 0;  // the chains are as they were
  }
  std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.p < b.p; });
  std::vector<Block> kept;
  std::size_t released = 0;
  try {
    kept.reserve(blocks.size());
    d.released.reserve(d.released.size() + blocks.size() / (kLeastReleased / kMaxPooled) + 1);
  } catch (const std::bad_alloc&) {
    PutBack(d, blocks);
    return 0;
  }
  for (std::size_t first = 0; first < blocks.size();) {
    // A run of free blocks that touch each other.
    std::size_t last = first;
    while (last + 1 < blocks.size() &&
           blocks[last].p + blocks[last].c * kGranule == blocks[last + 1].p) {
      ++last;
    }
    const auto run_begin = reinterpret_cast<std::uintptr_t>(blocks[first].p);
    const auto run_end =
        reinterpret_cast<std::uintptr_t>(blocks[last].p) + blocks[last].c * kGranule;
    const std::uintptr_t pages_begin = (run_begin + kPage - 1) / kPage * kPage;
    const std::uintptr_t pages_end = run_end / kPage * kPage;
    if (pages_end > pages_begin && pages_end - pages_begin >= kLeastReleased &&
        ::madvise(reinterpret_cast<void*>(pages_begin), pages_end - pages_begin, MADV_DONTNEED) ==
            0) {
      released += pages_end - pages_begin;
      d.released.push_back(
          {reinterpret_cast<char*>(pages_begin), reinterpret_cast<char*>(pages_end)});
      // Blocks that lie partly on those pages are given up with them.
      for (std::size_t i = first; i <= last; ++i) {
        const auto p = reinterpret_cast<std::uintptr_t>(blocks[i].p);
        if (p + blocks[i].c * kGranule <= pages_begin || p >= pages_end) kept.push_back(blocks[i]);
      }
    } else {
      kept.insert(kept.end(), blocks.begin() + static_cast<std::ptrdiff_t>(first),
                  blocks.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    }
    first = last + 1;
  }
  PutBack(d, kept);
  return released;
#endif
}

}  // namespace soap
