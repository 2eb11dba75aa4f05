#include <gtest/gtest.h>

#include "HostXErrorHandler.h"
#include "PluginEditor.h"
#include "WindowManager.h"
#include "WindowTestHelpers.h"

// After the framework and the test library, whose names Xlib's macros would replace.
#include <X11/Xlib.h>

// The editor as a host shows it on a desktop: inside a top-level window that the host made on its
// own X connection, under a window manager, opened and closed many times while the focus moves
// between it and the host's main window. The framework provokes errors on its connection
// meanwhile (a focus change looked up in a window tree the host and the window manager are
// taking down; the plug-in's window destroyed when the host destroyed its own first); none may
// reach the host's handler.

namespace
{
// The host's side: its own connection, its main window and the window it shows a plug-in in.
class StandInHost
{
public:
    StandInHost() : display (XOpenDisplay (nullptr))
    {
        if (display != nullptr)
            mainWindow = openTopLevel (0, 0, 400, 300);
    }

    ~StandInHost()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool isConnected() const { return display != nullptr; }

    Window openTopLevel (int x, int y, int width, int height)
    {
        const auto window = XCreateSimpleWindow (display, DefaultRootWindow (display), x, y, (unsigned) width,
                                                 (unsigned) height, 0, 0, 0);
        XMapWindow (display, window);
        // The window manager maps it in its frame.
        XWindowAttributes attributes {};
        for (int wait = 0; wait < 500; ++wait)
        {
            XGetWindowAttributes (display, window, &attributes);
            if (attributes.map_state == IsViewable)
                break;
            juce::Thread::sleep (2);
        }
        return window;
    }

    void destroy (Window window)
    {
        XDestroyWindow (display, window);
        XFlush (display);
    }

    void focusMainWindow()
    {
        XSetInputFocus (display, mainWindow, RevertToParent, CurrentTime);
        XFlush (display);
    }

private:
    Display* display = nullptr;
    Window mainWindow = 0;
};
} // namespace

TEST (EditorInHostWindow, OpensAndClosesManyTimesWhileTheFocusMovesWithNoErrorReachingTheHost)
{
    if (! test::hasDisplay())
        GTEST_SKIP() << "no X display";
    const WindowManager windowManager;
    ASSERT_TRUE (windowManager.managesTheDisplay()) << "no window manager (scripts/setup.sh installs openbox)";
    StandInHost host;
    ASSERT_TRUE (host.isConnected());

    TarvelAudioProcessor processor;
    for (int close = 0; close < 40; ++close)
    {
        SCOPED_TRACE (close);
        const auto pluginWindow = host.openTopLevel (60, 60, 900, 672);

        auto editor = std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0, reinterpret_cast<void*> (pluginWindow));
        editor->setVisible (true);
        test::pump();

        // A click into the plug-in takes the focus; one on the host's main window takes it back.
        for (int move = 0; move < 3; ++move)
        {
            editor->getPeer()->grabFocus();
            test::pump (5);
            host.focusMainWindow();
            test::pump (5);
        }
        // A busy window manager may take a while to hand it over.
        editor->getPeer()->grabFocus();
        for (int wait = 0; wait < 200 && ! editor->getPeer()->isFocused(); ++wait)
            test::pump (5);
        EXPECT_TRUE (editor->getPeer()->isFocused()) << "the focus moves as it does in a host";

        // Half the closes the host destroys its window before it takes the editor away.
        const auto hostDestroysFirst = close % 2 == 0;
        if (hostDestroysFirst)
        {
            host.destroy (pluginWindow);
            test::pump (5);
        }
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        if (! hostDestroysFirst)
            host.destroy (pluginWindow);
        test::pump();

        for (const auto& error : test::takeHostXErrors())
            ADD_FAILURE() << "reached the host's handler: " << test::describe (error);
    }
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
}
