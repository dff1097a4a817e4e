#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <functional>
#include <vector>

namespace grellowtest {

// Writes the piece count times in large blocks, so that a file of any size costs
// little memory and time to make.
void WriteRepeated(QIODevice &out, QByteArrayView piece, qint64 count);

// Makes a file with the writer at the path; false when the disk refuses it.
bool MakeFile(const QString &path, const std::function<void(QIODevice &)> &write);

// Makes a file of the given size whose bytes past what was written are a hole of
// zero bytes, which costs no disk.
bool MakeSparseFile(const QString &path, const QByteArray &head, qint64 size);

// This process's resident memory and its peak, in KiB; -1 where they cannot be read.
qint64 ResidentKiB();
qint64 PeakResidentKiB();
// Lets the peak start again from the present resident memory; false where it cannot.
bool ResetPeakResident();

// A file a person may really hand over that is hostile by its content or size, and
// what loading it must show. The tests load each; the benchmark times each.
struct HostileFile {
    const char *name;                   // what it is, in words
    const char *id;                     // the same, short, for a benchmark's name
    QString fileName;                   // the name it is made under, which the window's title shows
    std::function<bool(QFile &)> write; // false when it could not be written whole
    int columns;
    int rows;
    QString widths;  // how the widths text starts
    QString message; // the one message the load shows, or empty
    int peakMiB;     // what the load may cost at most
    bool paint;      // big enough that painting it is worth timing
    bool slow;       // too big for every test run
};

const std::vector<HostileFile> &HostileFiles();

} // namespace grellowtest
