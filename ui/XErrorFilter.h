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
// the editor does as it is made. The handler is never removed, since the host or another plug-in
// may have chained to it; so that its code stays mapped, the module is pinned in memory until the
// process ends. It is put on top again for each new connection of the framework's, in case the
// framework restarted with a fresh Xlib.
void installXErrorFilter();
