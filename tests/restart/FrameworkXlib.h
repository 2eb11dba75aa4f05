#pragma once

#include <vector>

// The Xlib the framework loads at run time, reached through the framework, as in a host that links
// no Xlib of its own.
namespace test
{
// The X error handler on top, and putting one there. Each starts the framework's window system
// first, which binds Xlib's functions and opens the framework's connection.
const void* topXErrorHandler();
void putXErrorHandlerOnTop (const void* handler);

// A stand-in for the host's X error handler, which records every error that reaches it.
const void* hostXErrorHandler();

struct RecordedXError
{
    const void* display;
    bool isBadWindowFromQueryTree;
};

// The errors that reached the stand-in since the last call.
std::vector<RecordedXError> takeHostXErrors();

// Another module's X error filter, which passes every error on to the handler it found on top when
// it was put there. One that comes back to it while it is passing an error on is a loop: it is
// counted and stopped there, so that it fails a test instead of overflowing the stack.
const void* putForwardingXErrorFilterOnTop();
int takeForwardingFilterLoops();

// Asks about a window that no longer exists, on the framework's connection or on a connection of
// its own, and waits for the answer, so that the error it draws has been handled on return. The
// connection it used.
const void* queryDestroyedWindowOnFrameworkConnection();
const void* queryDestroyedWindowOnAnotherConnection();
} // namespace test
