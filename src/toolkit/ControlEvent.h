#pragma once

#include "ErrorBoundary.h"
#include "Exceptions.h"

#include <QWidget>
#include <functional>
#include <type_traits>

namespace tk {

template <class Control, class Signature> class ControlEvent;

// One event of a control. It is bound to a method of the window that built the control;
// when it is raised, the control passes itself as the handler's first argument.
template <class Control, class R, class... Args> class ControlEvent<Control, R(Args...)> {
public:
    explicit ControlEvent(Control &control) : m_control(control) {}
    ControlEvent(const ControlEvent &) = delete;
    ControlEvent &operator=(const ControlEvent &) = delete;

    // Replaces an earlier binding. A window that did not build the control is refused.
    template <class W> void Bind(W &window, R (W::*handler)(Control &, Args...))
    {
        if (m_control.window() != static_cast<QWidget *>(&window))
            throw RuntimeException(
                QStringLiteral("The control \u201c%1\u201d belongs to another window.")
                    .arg(m_control.objectName()));
        m_handler = [&window, handler](Control &control, Args... args) -> R {
            return (window.*handler)(control, args...);
        };
    }

    bool IsBound() const { return bool(m_handler); }

    // Runs the bound handler as the toolkit does for a user action: what escapes it goes
    // to the handling of uncaught errors. Unbound or failed, a result handler gives R().
    R Raise(Args... args)
    {
        if constexpr (std::is_void_v<R>) {
            if (m_handler)
                Guarded([&] { m_handler(m_control, args...); });
        } else {
            if (!m_handler)
                return R();
            return Guarded(R(), [&] { return m_handler(m_control, args...); });
        }
    }

private:
    Control &m_control;
    std::function<R(Control &, Args...)> m_handler;
};

} // namespace tk
