#pragma once

#include <QStringList>

namespace grellowtest {

// While it lives, collects the lines that Qt's logging would write to stderr, formatted
// as they would be written, and passes on nothing.
class LogLines {
public:
    LogLines();
    ~LogLines();
    LogLines(const LogLines &) = delete;
    LogLines &operator=(const LogLines &) = delete;

    QStringList lines;
};

} // namespace grellowtest
