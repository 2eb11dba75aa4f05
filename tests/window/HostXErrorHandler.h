#pragma once

#include <string>
#include <vector>

// A strict stand-in for a host's X error handler, installed when the test program starts, before
// anything opens a display, as a host's is before it loads a plug-in. It records every error that
// reaches it (a GTK host would end the process there); a test during which one arrives that the
// test did not take fails.
namespace test
{
struct HostXError
{
    const void* display;
    int errorCode;
    int requestCode;
    unsigned long resource;
};

// The errors that have reached the host's handler since the last call, taken from the record.
std::vector<HostXError> takeHostXErrors();

// For a failure message: which request failed with which error, on which resource.
std::string describe (const HostXError& error);
} // namespace test
