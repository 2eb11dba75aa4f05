// Xlib's types and the framework's X11 classes; Xlib itself is reached only through the symbols
// the framework loaded at run time.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "XErrorFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
#include <atomic>
#include <dlfcn.h>

namespace
{
// The framework's connection while it is open, else null. The handler may run on any thread that
// makes an Xlib call, so it reads only this and the previous handler, never a framework object.
std::atomic<::Display*> frameworkDisplay { nullptr };
std::atomic<XErrorHandler> previousHandler { nullptr };

// Forgets the connection before the framework closes it, so that a later connection that reuses
// its address is not taken for it. The framework deletes these objects at shutdown in the reverse
// order of their making, so this one, made after its window system, goes first.
struct ForgetDisplayAtShutdown : juce::DeletedAtShutdown
{
    ~ForgetDisplayAtShutdown() override { frameworkDisplay = nullptr; }
};

void logDroppedError ([[maybe_unused]] ::Display* display, [[maybe_unused]] const XErrorEvent& event)
{
#if JUCE_DEBUG
    if (auto* x = juce::X11Symbols::getInstanceWithoutCreating())
    {
        char error[128] = {}, request[128] = {};
        x->xGetErrorText (display, event.error_code, error, (int) sizeof (error));
        x->xGetErrorDatabaseText (display, "XRequest", juce::String ((int) event.request_code).toRawUTF8(), "unknown",
                                  request, (int) sizeof (request));
        DBG ("X error on the plug-in's own display connection ignored: "
             << error << " for " << request << " on 0x" << juce::String::toHexString ((juce::int64) event.resourceid));
    }
#endif
}

int filterXError (::Display* display, XErrorEvent* event)
{
    if (display != nullptr && display == frameworkDisplay.load())
    {
        logDroppedError (display, *event);
        return 0;
    }

    // Null only for an error on another thread while the handler is being installed.
    if (auto previous = previousHandler.load())
        return previous (display, event);
    return 0;
}

// Keeps this module mapped until the process ends, even if the host unloads it: a handler chained
// above this one may call it at any time. A module that is the program itself needs no pinning.
void pinThisModule()
{
    Dl_info info {};
    if (dladdr (reinterpret_cast<void*> (&filterXError), &info) != 0 && info.dli_fname != nullptr)
        dlopen (info.dli_fname, RTLD_NOW | RTLD_NODELETE | RTLD_NOLOAD);
}
} // namespace

void installXErrorFilter()
{
    // A VST3 host may build the first view on its own thread, holding the message manager's lock.
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED

    // Already watching the open connection.
    if (frameworkDisplay.load() != nullptr)
        return;

    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return;

    new ForgetDisplayAtShutdown();
    frameworkDisplay = display;

    [[maybe_unused]] static const bool pinned = (pinThisModule(), true);

    // A new connection may come with a new Xlib: when the framework shuts down it unloads the one
    // it loaded, and the handler with it, unless the host holds that Xlib too. So the filter goes
    // on top again whenever it is not there, and never passes errors on to itself.
    const auto top = juce::X11Symbols::getInstance()->xSetErrorHandler (filterXError);
    if (top != filterXError)
        previousHandler = top;
}
#else
void installXErrorFilter() {}
#endif
