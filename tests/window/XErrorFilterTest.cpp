#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "HostXErrorHandler.h"
#include "PluginEditor.h"
#include "WindowTestHelpers.h"

// After the framework and the test library, whose names Xlib's macros would replace.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

// Which X errors reach the host's handler once the plug-in has had a window: none of those on the
// framework's own connection, and every one on another, while the window is open and after.

namespace
{
// Asks about a window that no longer exists and waits for the answer, so that the error it draws
// has been handled when this returns.
void queryDestroyedWindow (Display* display)
{
    const auto window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow (display, window);

    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int numChildren = 0;
    if (XQueryTree (display, window, &root, &parent, &children, &numChildren) != 0 && children != nullptr)
        XFree (children);
    XSync (display, False);
}
} // namespace

TEST (XErrorFilter, OnlyErrorsOnOtherConnectionsReachTheHostsHandlerWhileTheWindowIsOpenAndAfter)
{
    if (! test::hasDisplay())
        GTEST_SKIP() << "no X display";

    auto* frameworkDisplay = test::frameworkDisplay();
    const std::unique_ptr<Display, int (*) (Display*)> otherDisplay (XOpenDisplay (nullptr), XCloseDisplay);
    ASSERT_NE (frameworkDisplay, nullptr);
    ASSERT_NE (otherDisplay, nullptr);

    const auto expectOnlyTheOtherConnectionsErrorToReachTheHost = [&] {
        queryDestroyedWindow (frameworkDisplay);
        for (const auto& error : test::takeHostXErrors())
            ADD_FAILURE() << "from the framework's connection: " << test::describe (error);

        queryDestroyedWindow (otherDisplay.get());
        const auto errors = test::takeHostXErrors();
        ASSERT_EQ (errors.size(), 1u);
        EXPECT_EQ (errors[0].display, otherDisplay.get());
        EXPECT_EQ (errors[0].errorCode, BadWindow);
        EXPECT_EQ (errors[0].requestCode, X_QueryTree);
    };

    TarvelAudioProcessor processor;
    auto editor = std::make_unique<TarvelAudioProcessorEditor> (processor);
    editor->addToDesktop (0);
    editor->setVisible (true);
    test::pump();
    {
        SCOPED_TRACE ("window open");
        expectOnlyTheOtherConnectionsErrorToReachTheHost();
    }

    editor.reset();
    test::pump();
    {
        SCOPED_TRACE ("window closed");
        expectOnlyTheOtherConnectionsErrorToReachTheHost();
    }
}

// A VST3 host may build the plug-in's first view on a thread of its own, holding the message
// manager's lock, before the framework's message thread has moved there.
TEST (XErrorFilter, IsInPlaceForAWindowBuiltOnTheHostsThreadUnderTheMessageManagersLock)
{
    if (! test::hasDisplay())
        GTEST_SKIP() << "no X display";

    TarvelAudioProcessor processor;
    std::unique_ptr<TarvelAudioProcessorEditor> editor;
    std::atomic<bool> built { false };
    std::thread host ([&] {
        const juce::MessageManagerLock lock;
        editor = std::make_unique<TarvelAudioProcessorEditor> (processor);
        built = true;
    });
    while (! built)
        test::pump();
    host.join();

    queryDestroyedWindow (test::frameworkDisplay());
    for (const auto& error : test::takeHostXErrors())
        ADD_FAILURE() << "from the framework's connection: " << test::describe (error);
    editor.reset();
}
