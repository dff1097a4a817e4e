/*
 * Sends Qt's log messages to the one LogLines that is alive, appending each formatted line, and
 * puts the earlier handler back when it is destroyed.
 */
#include "LogLines.h"

#include <QtGlobal>

namespace grellowtest {

namespace {
LogLines *s_current = nullptr;
QtMessageHandler s_previous = nullptr;

void Collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (s_current)
        s_current->lines.append(qFormatLogMessage(type, context, message));
}
} // namespace

LogLines::LogLines()
{
    s_current = this;
    // The earlier handler is kept to be reinstalled. A second live instance would overwrite both
    // statics.
    s_previous = qInstallMessageHandler(Collect);
}

LogLines::~LogLines()
{
    qInstallMessageHandler(s_previous);
    s_current = nullptr;
}

} // namespace grellowtest
