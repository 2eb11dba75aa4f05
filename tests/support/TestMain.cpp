#include <atomic>

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer watches __tls_get_addr to learn the bounds of each thread-local block a loaded
// module gets. Its runtime here (GCC 12's) guesses them from a header that glibc laid before such a
// block up to 2.33; glibc 2.34 and later allocate the block with malloc, so when a block happens to
// start 16 bytes past a 4 KiB boundary it reads a heap chunk's header as bounds, and the leak check
// at exit scans that wild range and crashes. Any test that loads the built bundle is exposed: the
// VST3 wrapper in it sets a thread-local flag on the thread that creates the component. Where the
// block lies depends on everything allocated before it, so it strikes on some machines and build
// paths and not on others. The leak check does not need the guess: it takes every block the dynamic
// linker allocates, thread-local ones included, as reachable and scans it.
extern "C" __attribute__ ((visibility ("default"))) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

namespace
{
// A build that logs JUCE's assertions (the sanitizer build) sends them here. One that fires fails
// the test running at the time, on whichever thread it fired, and one outside any test (while
// JUCE starts or shuts down) fails the program.
class AssertionsFailTests : public juce::Logger
{
public:
    bool firedOutsideTests() const { return outsideTests; }

private:
    void logMessage (const juce::String& message) override
    {
        outputDebugString (message);
        if (! message.startsWith ("JUCE Assertion failure"))
            return;

        if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
            ADD_FAILURE() << message;
        else
            outsideTests = true;
    }

    std::atomic<bool> outsideTests { false };
};
} // namespace

// Every test program runs with JUCE initialised on its main thread, which then acts as the
// message thread (timers, the parameter state's listeners, the image cache).
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    AssertionsFailTests assertions;
    juce::Logger::setCurrentLogger (&assertions);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    juce::Logger::setCurrentLogger (nullptr);
    return assertions.firedOutsideTests() ? 1 : result;
}
