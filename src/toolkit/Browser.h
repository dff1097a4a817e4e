#pragma once

#include <QString>
#include <functional>

class QUrl;

namespace tk {

// Opens web addresses in the desktop's default browser.
class Browser {
public:
    // Returns whether the address was handed to a browser.
    using Opener = std::function<bool(const QUrl &)>;

    // A failure (no browser, a malformed address) is reported on stderr and nothing else
    // happens: the caller goes on as if it had been opened.
    static void ShowURL(const QString &address);

    // Tests put their own opener in place of the desktop's; an empty one restores it.
    static void SetOpener(Opener opener);
};

} // namespace tk
