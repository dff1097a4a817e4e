#pragma once

#include <QLoggingCategory>

namespace tk {

// The toolkit's one voice on stderr. The category is named after the toolkit, not the
// program built on it; QT_LOGGING_RULES can quiet it ("tk.warning=false").
Q_DECLARE_LOGGING_CATEGORY(lcToolkit)

} // namespace tk
