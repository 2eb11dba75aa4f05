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

// Asks about a window that no longer exists, on the framework's connection or on a connection of
// its own, and waits for the answer, so that the error it draws has been handled on return. The
// connection it used.
const void* queryDestroyedWindowOnFrameworkConnection();
const void* queryDestroyedWindowOnAnotherConnection();
} // namespace test
