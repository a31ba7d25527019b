/*
 * Starts the toolkit's base library and loads the dialog resource documents before the tests, and
 * undoes both in reverse order afterwards.
 */
#include "test-environment.h"

#include <wx/init.h>
#include <wx/log.h>

#include "resource-loader.h"

void ConsoleToolkitEnvironment::SetUp()
{
    ASSERT_TRUE(wxInitialize()) << "the toolkit's base library did not start";
    // Logging goes to standard error; SetActiveTarget returns the old target, which is deleted
    // here.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    ASSERT_TRUE(RegisterDialogResources()) << "a resource document did not load";
}

void ConsoleToolkitEnvironment::TearDown()
{
    UnregisterDialogResources();
    wxUninitialize();
}
