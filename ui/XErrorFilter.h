#pragma once

// Keeps X errors on the framework's own display connection away from the host's X error handler.
//
// The framework installs an X error handler of its own only in stand-alone applications. In a
// plug-in, an error its windowing code provokes on its connection (a window the host has just
// destroyed, looked up while a focus change is handled) reaches the host's handler, and a GTK
// host's handler ends the process. Those errors are dropped here (logged in Debug builds); errors
// on every other connection go on to the handler that was installed before.
//
// Call it on the message thread, or holding the message manager's lock, before a window opens;
// the editor does as it is made. The filter goes on the chain of handlers once per process, above
// whatever was on top then, and is never removed or moved, since the host or another plug-in may
// have chained to it. The module and the Xlib it is installed in stay loaded until the process
// ends, so it keeps its place when the framework shuts down and starts again; each connection the
// framework opens is watched afresh.
void installXErrorFilter();
