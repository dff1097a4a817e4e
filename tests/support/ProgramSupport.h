#pragma once

namespace grellowtest {

// Brings the application up as the program does, without entering the event loop.
void StartApplication();

} // namespace grellowtest
