/*
 * Records each X error that reaches the process's handler into one list guarded by a lock, and
 * sets that recorder as the handler during static initialization, before main runs. A listener
 * appended to the test framework fails a test, at its end, for any error still in the list. Tests
 * call takeHostXErrors to claim the errors they expect, and describe formats one error for a
 * message.
 */
#include "HostXErrorHandler.h"

#include <gtest/gtest.h>
#include <mutex>
#include <sstream>

// After the test framework, whose names Xlib's macros would replace.
#include <X11/Xlib.h>

namespace
{
std::mutex recordLock;
std::vector<test::HostXError> record;

int recordXError (Display* display, XErrorEvent* event)
{
    const std::lock_guard<std::mutex> lock (recordLock);
    record.push_back ({ display, event->error_code, event->request_code, event->resourceid });
    // The error is only recorded, so the program carries on.
    return 0;
}

class FailOnUntakenErrors : public ::testing::EmptyTestEventListener
{
    // Runs before the result is printed, while the test can still be failed.
    void OnTestEnd (const ::testing::TestInfo&) override
    {
        for (const auto& error : test::takeHostXErrors())
            ADD_FAILURE() << "an X error reached the host's handler: " << test::describe (error);
    }
};

[[maybe_unused]] const bool installed = [] {
    XSetErrorHandler (recordXError);
    ::testing::UnitTest::GetInstance()->listeners().Append (new FailOnUntakenErrors);
    return true;
}();
} // namespace

namespace test
{
std::vector<HostXError> takeHostXErrors()
{
    const std::lock_guard<std::mutex> lock (recordLock);
    // Leaves the list empty, so each error is handed out once and a later test does not see it.
    return std::exchange (record, {});
}

std::string describe (const HostXError& error)
{
    std::ostringstream text;
    text << "request " << error.requestCode << " failed with error " << error.errorCode << " on resource 0x" << std::hex
         << error.resource << " (display " << error.display << ")";
    return text.str();
}
} // namespace test
