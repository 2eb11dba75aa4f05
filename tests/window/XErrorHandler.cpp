#include <X11/Xlib.h>

// Without a window manager, JUCE asks for window-manager atoms that do not exist yet, and Xlib's
// default handler ends the process on such harmless errors. A host installs its own handler;
// the window tests do too, before any window opens.
namespace
{
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

[[maybe_unused]] const auto previousHandler = XSetErrorHandler (ignoreXError);
} // namespace
