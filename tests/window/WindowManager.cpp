/*
 * Keeps a window manager on the default X display for as long as the object lives. The constructor
 * first checks whether the screen's WM_S selection has an owner. If it has none, the constructor
 * spawns openbox with its output sent to /dev/null, then checks again every 10 ms until a manager
 * appears. The destructor stops and reaps only a process that this object spawned, whose pid is
 * kept in started.
 */
#include "WindowManager.h"

#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace
{
// A window manager owns the selection WM_S<screen> of the screen it manages.
bool isManaged()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    // On screen 0, for example, the atom name is "WM_S0".
    const auto selection = "WM_S" + std::to_string (DefaultScreen (display));
    const auto owner = XGetSelectionOwner (display, XInternAtom (display, selection.c_str(), False));
    XCloseDisplay (display);
    return owner != None;
}
} // namespace

WindowManager::WindowManager()
{
    managed = isManaged();
    if (managed)
        return;

    // Quietly: it reports the menu files it does not find.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "openbox", noSessionManager[] = "--sm-disable";
    char* arguments[] = { program, noSessionManager, nullptr };
    if (posix_spawnp (&started, program, &actions, nullptr, arguments, environ) != 0)
        started = -1;
    posix_spawn_file_actions_destroy (&actions);

    // At most 500 checks 10 ms apart, so at least 5 s; it stops early once a manager owns the
    // selection.
    for (int wait = 0; started > 0 && wait < 500 && ! managed; ++wait)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
        managed = isManaged();
    }
}

WindowManager::~WindowManager()
{
    if (started <= 0)
        return;

    kill (started, SIGTERM);
    // Waits for the child to exit so no zombie is left behind after the test.
    waitpid (started, nullptr, 0);
}
