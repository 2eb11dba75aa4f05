// The C++ runtime that is linked into the bundle seeds std::random_device through arc4random when
// the build machine's C library has it, which glibc does only since 2.36. Defining it here, hidden,
// binds the runtime to this one, so that the bundle also loads where glibc is older (2.35).

#include <errno.h>
#include <stdint.h>
#include <sys/random.h>

extern "C" __attribute__ ((visibility ("hidden"))) uint32_t arc4random()
{
    uint32_t value = 0;
    // Four bytes from the kernel's pool never come short; a signal may interrupt the wait for the
    // pool at boot. Like glibc's own, it ends the process when there is no randomness to be had.
    while (getrandom (&value, sizeof value, 0) != (ssize_t) sizeof value)
        if (errno != EINTR)
            __builtin_abort();
    return value;
}
