#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringView>

namespace tk {

// The toolkit's one voice on stderr. The category is named after the toolkit, not the
// program built on it; QT_LOGGING_RULES can quiet it ("tk.warning=false").
Q_DECLARE_LOGGING_CATEGORY(lcToolkit)

// The text with each C0 and C1 control character and DEL written as an escape such as
// "\x1B"; everything else stays as it is.
QString EscapeControls(QStringView text);

// From here on every message Qt's logging writes goes through EscapeControls first,
// then on to the handler that was there before. A file's name may hold anything, and a
// terminal would act on its escape sequences.
void InstallControlEscaping();

} // namespace tk
