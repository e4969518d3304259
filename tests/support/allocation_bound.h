// A bound on allocations that a test sets from outside the code it tests, as a process short of
// address space imposes one: while it holds, every allocation through operator new of at least
// the bound fails with std::bad_alloc. The executable that links this replaces the global
// operator new.
#pragma once

#include <cstddef>

namespace test_support {

// For every thread but the one that sets it, which goes on making what the test needs; lifted
// when destroyed, on the same thread.
class AllocationBound {
  public:
    explicit AllocationBound(std::size_t bytes);
    AllocationBound(const AllocationBound&) = delete;
    AllocationBound& operator=(const AllocationBound&) = delete;
    ~AllocationBound();
};

// A bound for the calling thread alone, beside the process's; 0 lifts it.
void boundThisThreadsAllocations(std::size_t bytes);

}  // namespace test_support
