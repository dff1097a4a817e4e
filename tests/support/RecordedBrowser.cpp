/*
 * Installs a browser opener that records each URL as text and returns the chosen result, and
 * clears the opener on destruction.
 */
#include "RecordedBrowser.h"

#include "toolkit/Browser.h"

#include <QUrl>

namespace grellowtest {

RecordedBrowser::RecordedBrowser(bool opens)
{
    tk::Browser::SetOpener([this, opens](const QUrl &url) {
        addresses.append(url.toString());
        return opens;
    });
}

RecordedBrowser::~RecordedBrowser()
{
    tk::Browser::SetOpener({});
}

} // namespace grellowtest
