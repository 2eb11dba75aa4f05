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

    // Xlib hands back its default handler when none was set, so this is null only in the instant
    // between putting the filter on the chain and storing what it replaced.
    if (auto previous = previousHandler.load())
        return previous (display, event);
    return 0;
}

// Keeps the module that holds the code at this address mapped until the process ends. A module
// that is the program itself, or that was never opened with dlopen, stays anyway.
void pinModuleOf (const void* address)
{
    Dl_info info {};
    if (dladdr (address, &info) != 0 && info.dli_fname != nullptr)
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

    // Once per process. What is put above the filter later may pass errors on to it, so it never
    // goes on top again, nor takes a handler above it as the one beneath. Both modules stay until
    // the process ends: this one because those above may call the filter at any time, and the
    // framework's Xlib because the framework unloads it at shutdown, and with it the chain of
    // handlers, unless the host or another library holds it too. So a restarted framework finds
    // the same Xlib with the chain as it was.
    [[maybe_unused]] static const bool installed = [] {
        const auto setErrorHandler = juce::X11Symbols::getInstance()->xSetErrorHandler;
        pinModuleOf (reinterpret_cast<const void*> (&filterXError));
        pinModuleOf (reinterpret_cast<const void*> (setErrorHandler));
        previousHandler = setErrorHandler (filterXError);
        return true;
    }();
}
#else
void installXErrorFilter() {}
#endif
