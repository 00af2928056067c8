#include "soap/model/RecordPool.h"

#include "soap/model/HugePages.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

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

// What the threads share, under one lock.
struct Depot {
  std::mutex mutex;
  FreeBlock* chains[kClasses] = {};
  char* chunk = nullptr;
  char* chunk_end = nullptr;
  SpareSlab* spare = nullptr;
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

}  // namespace soap::detail
