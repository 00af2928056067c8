// Memory of records: blocks of every size are whole and apart, and records
// freed on another thread, or by a thread that has ended, are reused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "mantisconnect.h"
#include "soap/model/RecordPool.h"

namespace {

using namespace NS_mantisconnect;
using soap::detail::PoolAllocate;
using soap::detail::PoolFree;
using soap::detail::PoolCarvedBytes;

// Sizes around the size classes and the limit of the pools.
TEST(RecordPool, BlocksOfEverySizeAreWholeAndApart) {
  const std::size_t sizes[] = {1, 16, 31, 32, 33, 56, 600, 1023, 1024, 1025, 100000};
  struct Block {
    std::size_t size;
    unsigned char* p;
  };
  std::vector<Block> blocks;
  for (int round = 0; round < 300; ++round) {
    for (const std::size_t size : sizes) {
      auto* p = static_cast<unsigned char*>(PoolAllocate(size));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
      std::memset(p, static_cast<int>(blocks.size() % 251), size);
      blocks.push_back({size, p});
    }
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    for (std::size_t j = 0; j < b.size; ++j) {
      ASSERT_EQ(b.p[j], i % 251) << "block " << i << " of " << b.size << " bytes, byte " << j;
    }
  }
  for (const Block& b : blocks) PoolFree(b.p, b.size);
}

std::vector<IssueData*> MakeIssues(int count) {
  std::vector<IssueData*> issues;
  for (int i = 0; i < count; ++i) {
    auto* issue = new IssueData;
    issue->set_id(i);
    auto* status = new ObjectRef;
    status->set_id(i);
    status->set_name("a name too long to be kept inside the string");
    issue->set_status(status);
    issues.push_back(issue);
  }
  return issues;
}

// Who frees the records a first round made, before a second round makes
// as many again: the second round needs no new memory.
TEST(RecordPool, FreedRecordsAreReused) {
  struct Case {
    const char* name;
    bool free_on_other_thread;
    bool make_on_other_thread;
  };
  const Case cases[] = {
      {"made and freed here", false, false},
      {"made here, freed on a thread that then ends", true, false},
      {"made on a thread that ends, freed here", false, true},
  };
  constexpr int kIssues = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<IssueData*> issues;
    if (c.make_on_other_thread) {
      std::thread([&] { issues = MakeIssues(kIssues); }).join();
    } else {
      issues = MakeIssues(kIssues);
    }
    auto free_all = [&] {
      for (IssueData* issue : issues) delete issue;
    };
    if (c.free_on_other_thread) {
      std::thread(free_all).join();
    } else {
      free_all();
    }
    const std::size_t carved = PoolCarvedBytes();
    if (carved == 0) GTEST_SKIP() << "records come from the general heap in this build";
    issues = MakeIssues(kIssues);
    EXPECT_EQ(PoolCarvedBytes(), carved);
    for (IssueData* issue : issues) {
      ASSERT_EQ(issue->status()->id(), issue->id());
      delete issue;
    }
  }
}

long ResidentKiB() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The memory of freed records goes back to the system when asked, and the
// records made afterwards, in that memory again, are whole.
TEST(RecordPool, FreedRecordMemoryGoesBackWhenAsked) {
  constexpr int kIssues = 100000;
  std::vector<IssueData*> issues;
  std::thread([&] { issues = MakeIssues(kIssues); }).join();
  const bool pooled = PoolCarvedBytes() != 0;
  for (IssueData* issue : issues) delete issue;
  if (!pooled) GTEST_SKIP() << "records come from the general heap in this build";
  const long before = ResidentKiB();
  const std::size_t released = soap::ReleaseFreeRecordMemory();
  const long after = ResidentKiB();
  EXPECT_GT(released, kIssues * sizeof(IssueData) * 3 / 4);
  EXPECT_LT(after, before - static_cast<long>(released / 1024 / 2));
  // Nothing is left to give back.
  EXPECT_LT(soap::ReleaseFreeRecordMemory(), released / 10);

  issues = MakeIssues(kIssues);
  for (IssueData* issue : issues) {
    ASSERT_EQ(issue->status()->id(), issue->id());
    ASSERT_EQ(issue->status()->name(), "a name too long to be kept inside the string");
    delete issue;
  }
}

// Threads that make and free records at the same time.
TEST(RecordPool, ThreadsMakeAndFreeAtOnce) {
  std::vector<std::thread> threads;
  std::vector<std::vector<IssueData*>> made(4);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round) {
        std::vector<IssueData*> issues = MakeIssues(500);
        for (std::size_t i = 0; i < issues.size(); i += 2) delete issues[i];
        for (std::size_t i = 1; i < issues.size(); i += 2) made[t].push_back(issues[i]);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // Each thread frees what another made.
  threads.clear();
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (IssueData* issue : made[(t + 1) % 4]) {
        ASSERT_EQ(issue->status()->id(), issue->id());
        delete issue;
      }
    });
  }
  for (std::thread& t : threads) t.join();
}

}  // namespace
