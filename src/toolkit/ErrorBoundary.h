#pragma once

#include <exception>

namespace tk {

// Where an error that nobody caught ends: its kind and text go to the log, the text to
// a message box, and the program goes on.
void HandleUncaught(std::exception_ptr error);

// Runs program code on behalf of the toolkit: whatever escapes it goes to the handling
// of errors that nobody caught, and the program goes on.
template <class F> void Guarded(F &&f)
{
    try {
        f();
    } catch (...) {
        HandleUncaught(std::current_exception());
    }
}

template <class R, class F> R Guarded(R fallback, F &&f)
{
    try {
        return f();
    } catch (...) {
        HandleUncaught(std::current_exception());
        return fallback;
    }
}

} // namespace tk
