#include "Log.h"

namespace tk {

Q_LOGGING_CATEGORY(lcToolkit, "tk")

} // namespace tk
