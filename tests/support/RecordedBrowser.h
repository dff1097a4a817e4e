#pragma once

#include <QStringList>

namespace grellowtest {

// Stands in for the desktop's browser while it lives and remembers the addresses it was
// asked to open. With opens false it fails as a desktop without a browser does.
class RecordedBrowser {
public:
    explicit RecordedBrowser(bool opens = true);
    ~RecordedBrowser();
    RecordedBrowser(const RecordedBrowser &) = delete;
    RecordedBrowser &operator=(const RecordedBrowser &) = delete;

    QStringList addresses;
};

} // namespace grellowtest
