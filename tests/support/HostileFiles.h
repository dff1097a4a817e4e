#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <functional>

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

} // namespace grellowtest
