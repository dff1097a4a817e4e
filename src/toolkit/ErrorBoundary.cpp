/*
 * Turns an escaped exception into a log line and a message box, picking its kind and text by
 * rethrowing it.
 */
#include "ErrorBoundary.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "Log.h"

#include <QString>

namespace tk {

void HandleUncaught(std::exception_ptr error)
{
    QString kind = QStringLiteral("error");
    QString text;
    try {
        // Rethrowing is the only way to learn the type behind an exception_ptr. A toolkit error
        // supplies its own kind name.
        std::rethrow_exception(error);
    } catch (const RuntimeException &e) {
        kind = e.KindName();
        text = e.Message();
    } catch (const std::exception &e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = QStringLiteral("An unknown error occurred.");
    }
    qCWarning(lcToolkit).noquote() << kind + QStringLiteral(": ") + text;
    // A failing message box must not throw out of the handler itself.
    try {
        Dialogs::MsgBox(text);
    } catch (...) {
        // Nothing more can be reported; the program goes on.
    }
}

} // namespace tk
