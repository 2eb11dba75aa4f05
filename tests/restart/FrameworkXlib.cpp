// The framework's X11 classes and Xlib's types.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "FrameworkXlib.h"

#include <atomic>
#include <juce_gui_basics/juce_gui_basics.h>
#include <mutex>

#include <X11/Xproto.h>

namespace
{
// recordXError may run on any thread that makes an Xlib call, while takeHostXErrors reads from the
// test thread, so both take recordLock.
std::mutex recordLock;
std::vector<test::RecordedXError> record;

int recordXError (::Display* display, XErrorEvent* event)
{
    const std::lock_guard<std::mutex> lock (recordLock);
    // Only BadWindow from X_QueryTree is flagged, since that is the error queryDestroyedWindow
    // provokes.
    record.push_back ({ display, event->error_code == BadWindow && event->request_code == X_QueryTree });
    return 0;
}

// Holds the handler that was on top when the forwarding filter went on. It is atomic because the
// filter reads it on whichever thread gets an error.
std::atomic<XErrorHandler> forwardedTo { nullptr };
std::atomic<int> forwardingLoops { 0 };
// Per thread, so a chain that leads back into forwardXError while it is still forwarding on that
// thread counts as a loop.
thread_local bool forwarding = false;

int forwardXError (::Display* display, XErrorEvent* event)
{
    if (forwarding)
    {
        ++forwardingLoops;
        return 0;
    }
    auto result = 0;
    forwarding = true;
    // When no handler was found underneath, the error stops here and 0 is returned.
    if (auto next = forwardedTo.load())
        result = next (display, event);
    forwarding = false;
    return result;
}

juce::X11Symbols& xlib()
{
    juce::XWindowSystem::getInstance();
    return *juce::X11Symbols::getInstance();
}

void queryDestroyedWindow (::Display* display)
{
    auto& x = xlib();
    const auto window = x.xCreateWindow (display, x.xDefaultRootWindow (display), 0, 0, 10, 10, 0, CopyFromParent,
                                         InputOutput, nullptr, 0, nullptr);
    x.xDestroyWindow (display, window);

    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int numChildren = 0;
    // A nonzero status means the query succeeded and may have returned a child list to free. On
    // the destroyed window it fails, and the error goes to the top handler.
    if (x.xQueryTree (display, window, &root, &parent, &children, &numChildren) != 0 && children != nullptr)
        x.xFree (children);
    x.xSync (display, False);
}
} // namespace

namespace test
{
const void* topXErrorHandler()
{
    // Xlib has no call to read the handler without setting one, so recordXError goes on briefly
    // and the old one is put straight back.
    const auto top = xlib().xSetErrorHandler (recordXError);
    xlib().xSetErrorHandler (top);
    return reinterpret_cast<const void*> (top);
}

void putXErrorHandlerOnTop (const void* handler)
{
    xlib().xSetErrorHandler (reinterpret_cast<XErrorHandler> (handler));
}

const void* putForwardingXErrorFilterOnTop()
{
    forwardedTo = xlib().xSetErrorHandler (forwardXError);
    // Returns the filter itself, now the top handler, so a test can compare it with
    // topXErrorHandler.
    return reinterpret_cast<const void*> (forwardXError);
}

int takeForwardingFilterLoops()
{
    return forwardingLoops.exchange (0);
}

const void* hostXErrorHandler()
{
    return reinterpret_cast<const void*> (recordXError);
}

std::vector<RecordedXError> takeHostXErrors()
{
    const std::lock_guard<std::mutex> lock (recordLock);
    // Swaps in an empty vector under the lock, so each recorded error is returned once.
    return std::exchange (record, {});
}

const void* queryDestroyedWindowOnFrameworkConnection()
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display != nullptr)
        queryDestroyedWindow (display);
    return display;
}

const void* queryDestroyedWindowOnAnotherConnection()
{
    auto* display = xlib().xOpenDisplay (nullptr);
    if (display == nullptr)
        return nullptr;
    queryDestroyedWindow (display);
    xlib().xCloseDisplay (display);
    // The display is closed by now; the pointer serves only to compare with the display the
    // handler recorded.
    return display;
}
} // namespace test
