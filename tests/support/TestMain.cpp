#include <atomic>

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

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
