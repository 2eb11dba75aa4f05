#include <gtest/gtest.h>

#include "FrameworkXlib.h"
#include "PluginEditor.h"

// When the last instance goes, the framework shuts down and unloads the Xlib it loaded. Unless
// something else holds that Xlib, the X error filter goes with it, and a plug-in created again in
// the same process gets a fresh Xlib whose default handler ends the process on any error. Whether
// the Xlib really goes depends on the libraries it drew in, so each round puts a handler on top
// itself before the window opens: the host's, where a fresh Xlib's own would be, or the filter,
// where an Xlib that stayed keeps it.

TEST (XErrorFilter, IsOnTopOfTheHostsHandlerAfterTheFrameworkRestartsAndNeverPassesErrorsToItself)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display";

    struct Round
    {
        const char* name;
        bool restart;
        bool hostsHandlerOnTop;
    };
    const Round rounds[] {
        { "at the first start", false, true },
        { "after a restart, the host's handler on top", true, true },
        { "after a restart, the filter still on top", true, false },
    };
    const void* filter = nullptr;
    for (const auto& round : rounds)
    {
        SCOPED_TRACE (round.name);
        if (round.restart)
        {
            juce::shutdownJuce_GUI();
            juce::initialiseJuce_GUI();
        }
        test::putXErrorHandlerOnTop (round.hostsHandlerOnTop ? test::hostXErrorHandler() : filter);

        TarvelAudioProcessor processor;
        auto editor = std::make_unique<TarvelAudioProcessorEditor> (processor);
        const auto* top = test::topXErrorHandler();
        ASSERT_NE (top, test::hostXErrorHandler()) << "the window's filter is on top";
        filter = top;

        ASSERT_NE (test::queryDestroyedWindowOnFrameworkConnection(), nullptr);
        EXPECT_TRUE (test::takeHostXErrors().empty()) << "an error on the framework's connection reached the host";

        const auto* other = test::queryDestroyedWindowOnAnotherConnection();
        ASSERT_NE (other, nullptr);
        const auto errors = test::takeHostXErrors();
        ASSERT_EQ (errors.size(), 1u) << "every error on another connection reaches the host's handler, once";
        EXPECT_EQ (errors[0].display, other);
        EXPECT_TRUE (errors[0].isBadWindowFromQueryTree);
    }
}
