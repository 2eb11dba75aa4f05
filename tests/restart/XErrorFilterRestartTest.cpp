#include <gtest/gtest.h>

#include "FrameworkXlib.h"
#include "PluginEditor.h"

// When the last instance goes, the framework shuts down and closes the Xlib it loaded; a new
// instance starts it again. The filter keeps that Xlib loaded, and the chain of handlers in it, so
// every round here runs on the Xlib of the first: the chain as the round before left it, and a new
// framework connection to keep apart from the others.

TEST (XErrorFilter, KeepsItsOnePlaceInTheChainAcrossFrameworkRestartsWithAnotherModulesFilterAboveIt)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display";

    struct Round
    {
        const char* name;
        bool restart;
        bool anotherFilterGoesOnTop;
    };
    const Round rounds[] {
        { "the first window", false, false },
        { "a window after a restart", true, false },
        { "another module's filter goes above it", false, true },
        { "a window after a restart, the other filter above", true, false },
        { "a window after a second restart, the other filter above", true, false },
    };

    test::putXErrorHandlerOnTop (test::hostXErrorHandler());
    const void* expectedOnTop = test::hostXErrorHandler();
    for (const auto& round : rounds)
    {
        SCOPED_TRACE (round.name);
        if (round.restart)
        {
            juce::shutdownJuce_GUI();
            juce::initialiseJuce_GUI();
            ASSERT_EQ (test::topXErrorHandler(), expectedOnTop) << "the chain survived the restart";
        }

        TarvelAudioProcessor processor;
        auto editor = std::make_unique<TarvelAudioProcessorEditor> (processor);
        if (expectedOnTop == test::hostXErrorHandler())
        {
            expectedOnTop = test::topXErrorHandler();
            ASSERT_NE (expectedOnTop, test::hostXErrorHandler()) << "the window put its filter on top";
        }
        if (round.anotherFilterGoesOnTop)
            expectedOnTop = test::putForwardingXErrorFilterOnTop();
        EXPECT_EQ (test::topXErrorHandler(), expectedOnTop) << "the filter went on top only once";

        ASSERT_NE (test::queryDestroyedWindowOnFrameworkConnection(), nullptr);
        EXPECT_TRUE (test::takeHostXErrors().empty()) << "an error on the framework's connection reached the host";

        const auto* other = test::queryDestroyedWindowOnAnotherConnection();
        ASSERT_NE (other, nullptr);
        EXPECT_EQ (test::takeForwardingFilterLoops(), 0) << "an error went round the chain";
        const auto errors = test::takeHostXErrors();
        ASSERT_EQ (errors.size(), 1u) << "every error on another connection reaches the host's handler, once";
        EXPECT_EQ (errors[0].display, other);
        EXPECT_TRUE (errors[0].isBadWindowFromQueryTree);
    }
}
