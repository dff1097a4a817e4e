/*
 * Turns control characters in log text into visible escapes, and installs a message handler that
 * applies this escaping before passing each message on to the handler that was installed before
 * it.
 */
#include "Log.h"

namespace tk {

Q_LOGGING_CATEGORY(lcToolkit, "tk")

namespace {
QtMessageHandler s_next = nullptr;

bool IsControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

void EscapingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (s_next)
        s_next(type, context, EscapeControls(message));
}
} // namespace

QString EscapeControls(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (!IsControl(c.unicode())) {
            escaped.append(c);
            continue;
        }
        escaped.append(QStringLiteral("\\x"));
        // Two uppercase hex digits, zero-padded: code 0x7 becomes "\x07" and 0x9B becomes "\x9B".
        escaped.append(QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper());
    }
    return escaped;
}

void InstallControlEscaping()
{
    const QtMessageHandler previous = qInstallMessageHandler(EscapingHandler);
    // Installed twice, it must not pass messages on to itself.
    if (previous != EscapingHandler)
        s_next = previous;
}

} // namespace tk
