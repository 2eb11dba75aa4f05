/*
 * Checks the allocation counter before the real-time tests rely on it. Each allocation function
 * must add exactly one to the count. Library code that allocates must be seen, while work on a
 * buffer that is already sized must count nothing. An allocation on another thread must not reach
 * the calling thread's count. Every case runs inside allocationsDuring, which opens a
 * ScopedAllocationCounter around just the work.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

#include "AllocationCounter.h"

// The real-time tests are only as good as the counter: whether the test program replaces the
// allocation functions or a sanitizer owns them, every way of allocating must be seen.

namespace
{
// Holds each allocation where the compiler cannot prove it unused and leave it out.
void* volatile escaped = nullptr;

// Its 64-byte alignment is above the usual default new alignment of 16, so new Overaligned goes
// through the aligned form of operator new.
struct alignas (64) Overaligned
{
    float samples[16];
};

// Counts only the calling thread's allocations between the counter's construction and count(). The
// counter is destroyed after count() is read, so it puts back whatever counting state it found.
std::size_t allocationsDuring (const std::function<void()>& work)
{
    test::ScopedAllocationCounter counter;
    work();
    return counter.count();
}
} // namespace

TEST (AllocationCounter, SeesEachAllocationFunctionOnce)
{
    // Allocated before any counter opens, so the realloc case resizes an existing block rather
    // than acting as a plain malloc. That case leaves grown pointing at the resized block, which
    // is freed at the end.
    void* grown = std::malloc (8);

    struct Case
    {
        const char* what;
        std::function<void()> work;
    };
    const Case cases[] {
        { "new", [] { delete static_cast<int*> (escaped = new int (1)); } },
        { "new[]", [] { delete[] static_cast<float*> (escaped = new float[64]); } },
        { "aligned new", [] { delete static_cast<Overaligned*> (escaped = new Overaligned()); } },
        { "malloc", [] { std::free (escaped = std::malloc (32)); } },
        { "calloc", [] { std::free (escaped = std::calloc (4, 8)); } },
        { "realloc", [&] { grown = escaped = std::realloc (grown, 4096); } },
        { "aligned_alloc", [] { std::free (escaped = std::aligned_alloc (64, 128)); } },
        { "posix_memalign",
          [] {
              void* p = nullptr;
              // On failure, ASSERT_EQ returns only from this lambda, so the free below is skipped
              // and the loop goes on to the next case.
              ASSERT_EQ (posix_memalign (&p, 64, 128), 0);
              std::free (escaped = p);
          } },
    };

    // The case name is streamed into each failure, so a function counted twice or not at all is
    // named.
    for (const auto& c : cases)
        EXPECT_EQ (allocationsDuring (c.work), 1u) << c.what;

    std::free (grown);
}

TEST (AllocationCounter, SeesLibraryAllocationsAndNothingElse)
{
    // EXPECT_GE rather than EXPECT_EQ, because how many allocations a buffer or a vector's first
    // push_back makes is up to the library; only seeing at least one matters.
    EXPECT_GE (allocationsDuring ([] {
                   juce::AudioBuffer<float> buffer (2, 512);
                   escaped = buffer.getWritePointer (0);
               }),
               1u);
    EXPECT_GE (allocationsDuring ([] {
                   std::vector<float> v;
                   v.push_back (1.0f);
                   escaped = v.data();
               }),
               1u);

    // Built outside the counted work, so clear, applyGain and getWritePointer on an already
    // allocated buffer must give zero.
    juce::AudioBuffer<float> buffer (2, 512);
    EXPECT_EQ (allocationsDuring ([&] {
                   buffer.clear();
                   buffer.applyGain (0.5f);
                   escaped = buffer.getWritePointer (1);
               }),
               0u);
}

TEST (AllocationCounter, CountsOnlyTheCallingThread)
{
    std::atomic<bool> go { false }, done { false };
    // The other thread waits for go, allocates once, then sets done. The counted work spins until
    // done, so that allocation falls inside this thread's counter lifetime and must still not be
    // counted.
    std::thread other ([&] {
        while (! go.load())
            std::this_thread::yield();
        delete static_cast<int*> (escaped = new int (2));
        done = true;
    });

    const auto count = allocationsDuring ([&] {
        go = true;
        while (! done.load())
            std::this_thread::yield();
    });
    other.join();
    EXPECT_EQ (count, 0u);
}
