#pragma once

#include <cstddef>

namespace test
{
// Counts heap allocations made by the calling thread while an instance is alive. Linking this
// into a test program replaces the global allocation functions with counting ones.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    std::size_t count() const;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

private:
    std::size_t startCount;
    bool wasCounting;
};
} // namespace test
