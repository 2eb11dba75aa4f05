#pragma once

#include <sys/types.h>

// A window manager on the test display, as on any desktop a host runs on: while one lives, the
// display is managed, by openbox started here or by the one already running. The tests that
// want it say so; the others run on the bare display.
class WindowManager
{
public:
    // Starts openbox unless a window manager manages the display already, and waits until one
    // does (a few seconds at most).
    WindowManager();
    // Stops the openbox it started.
    ~WindowManager();

    bool managesTheDisplay() const { return managed; }

private:
    pid_t started = -1;
    bool managed = false;
};
