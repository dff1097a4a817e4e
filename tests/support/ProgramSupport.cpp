/*
 * Runs the program's early startup unless an application instance already exists, so repeated
 * calls do nothing.
 */
#include "ProgramSupport.h"

#include "core/Startup.h"
#include "toolkit/Application.h"

namespace grellowtest {

void StartApplication()
{
    if (!tk::Application::Instance())
        grellow::EarlyStartup();
}

} // namespace grellowtest
