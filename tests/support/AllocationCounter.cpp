/*
 * Replaces the program's allocation functions with versions that count, per thread, the calls made
 * while a ScopedAllocationCounter is alive. Without AddressSanitizer, every form of operator new
 * goes through countedAllocate or countedAllocateAligned, and every delete goes to free. On glibc,
 * the C malloc family is overridden and forwards to glibc's internal entry points. Under
 * AddressSanitizer nothing is replaced; a sanitizer hook calls the same countAllocation. A counter
 * records the running total and turns counting on, count() subtracts, and destruction puts back
 * the earlier flag, so counters nest.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstdlib>
#include <new>

// Under AddressSanitizer the allocation functions are the sanitizer's own and must stay so (memory
// from elsewhere would be reported when freed); it calls a hook on each allocation instead.
#if defined(__SANITIZE_ADDRESS__)
#define TARVEL_COUNT_THROUGH_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVEL_COUNT_THROUGH_SANITIZER 1
#endif
#endif

#if TARVEL_COUNT_THROUGH_SANITIZER
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*onAllocate) (const volatile void*, std::size_t),
                                                          void (*onFree) (const volatile void*));
#elif defined(__GLIBC__)
// glibc's own allocator entry points, so the counting malloc family below can forward to them.
extern "C"
{
    void* __libc_malloc (std::size_t size);
    void* __libc_calloc (std::size_t count, std::size_t size);
    void* __libc_realloc (void* p, std::size_t size);
    void* __libc_memalign (std::size_t alignment, std::size_t size);
}
#endif

namespace
{
// Both are thread_local, so allocations on other threads never touch this thread's flag or total.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void countAllocation() noexcept
{
    if (counting)
        ++allocations;
}

#if TARVEL_COUNT_THROUGH_SANITIZER
void onAllocate (const volatile void*, std::size_t) noexcept
{
    countAllocation();
}

void onFree (const volatile void*) noexcept {}

// Installed during static initialisation; the flag exists only to force the call to run.
[[maybe_unused]] const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onAllocate, onFree) != 0;
#else
#if defined(__GLIBC__)
void* rawAllocate (std::size_t size) noexcept
{
    // Calls __libc_malloc directly because malloc itself is overridden below, and going through it
    // would count a second time.
    return __libc_malloc (size);
}
void* rawAllocateAligned (std::size_t alignment, std::size_t size) noexcept
{
    return __libc_memalign (alignment, size);
}
#else
void* rawAllocate (std::size_t size) noexcept
{
    // Without glibc the C functions are not replaced, so calling them here adds no second count.
    return std::malloc (size);
}
void* rawAllocateAligned (std::size_t alignment, std::size_t size) noexcept
{
    return std::aligned_alloc (alignment, size);
}
#endif

void* countedAllocate (std::size_t size)
{
    countAllocation();
    // A zero-size request gets one byte, since operator new must return a distinct non-null
    // pointer.
    if (void* p = rawAllocate (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* countedAllocateAligned (std::size_t size, std::align_val_t alignment)
{
    countAllocation();
    const auto align = static_cast<std::size_t> (alignment);
    // Rounds the size up to a multiple of the alignment: 100 bytes at 64 becomes 128, and 0
    // becomes 1 and then 64.
    const auto rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
    if (void* p = rawAllocateAligned (align, rounded))
        return p;
    throw std::bad_alloc();
}
#endif
} // namespace

#if ! TARVEL_COUNT_THROUGH_SANITIZER
#if defined(__GLIBC__)
// JUCE's HeapBlock, and with it AudioBuffer, allocates with malloc rather than operator new, so
// the C allocation functions count too.
extern "C"
{
    // Each C function counts once and forwards. So realloc counts on every call, even one that
    // shrinks a block or is given a null pointer.
    void* malloc (std::size_t size) noexcept
    {
        countAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size) noexcept
    {
        countAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size) noexcept
    {
        countAllocation();
        return __libc_realloc (p, size);
    }

    void* memalign (std::size_t alignment, std::size_t size) noexcept
    {
        countAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
    {
        countAllocation();
        // aligned_alloc and posix_memalign forward to __libc_memalign directly, not through the
        // counting memalign, so each counts once.
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
    {
        countAllocation();
        *result = __libc_memalign (alignment, size);
        // Reports failure as ENOMEM, with *result left null.
        return *result != nullptr ? 0 : ENOMEM;
    }
}
#endif

void* operator new (std::size_t size)
{
    return countedAllocate (size);
}
void* operator new[] (std::size_t size)
{
    return countedAllocate (size);
}
// The nothrow forms turn the bad_alloc from countedAllocate into a null result; the allocation has
// already been counted.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return countedAllocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return countedAllocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new (std::size_t size, std::align_val_t a)
{
    return countedAllocateAligned (size, a);
}
void* operator new[] (std::size_t size, std::align_val_t a)
{
    return countedAllocateAligned (size, a);
}

void operator delete (void* p) noexcept
{
    // Every delete uses free, since both plain and aligned new take their memory from the malloc
    // family.
    std::free (p);
}
void operator delete[] (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
    std::free (p);
}
#endif

namespace test
{
// Starts from the current total rather than zero, so an enclosing counter's own running count is
// left untouched.
ScopedAllocationCounter::ScopedAllocationCounter() : startCount (allocations), wasCounting (counting)
{
    counting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    // Puts back the earlier flag rather than clearing it, so an outer counter that is still alive
    // goes on counting.
    counting = wasCounting;
}

std::size_t ScopedAllocationCounter::count() const
{
    return allocations - startCount;
}
} // namespace test
