/*
 * Hands a web address to either a replaceable opener, kept in one function-local static, or to the
 * desktop services when that opener is empty; a failure is only logged.
 */
#include "Browser.h"

#include "Log.h"

#include <QDesktopServices>
#include <QUrl>
#include <QtGlobal>

namespace tk {

namespace {
Browser::Opener &CurrentOpener()
{
    static Browser::Opener opener;
    return opener;
}
} // namespace

void Browser::ShowURL(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    // Strict parsing and the relative check stop an address like "page.html" before it reaches any
    // opener. A set opener fully replaces the desktop call.
    const bool opened = url.isValid() && !url.isRelative() &&
                        (CurrentOpener() ? CurrentOpener()(url) : QDesktopServices::openUrl(url));
    if (!opened)
        qCWarning(lcToolkit).noquote()
            << QStringLiteral("could not open %1 in a browser.").arg(address);
}

void Browser::SetOpener(Opener opener)
{
    CurrentOpener() = std::move(opener);
}

} // namespace tk
