#pragma once

#include <QString>
#include <QTemporaryDir>

// A generated input file and what the loader should make of it.
struct Fixture {
    QString path;
    QString name;
    int dataLines = 0; // data lines in the file
    int fields = 0;    // fields per line, heading included
    qint64 size = 0;   // bytes on disk, holes of a sparse file included
};

// Writes the benchmark's input files into a temporary folder that goes with it.
// Fields look like a spreadsheet export: integers, decimals, words, dates and codes,
// comma separated, about seven characters each.
class Fixtures {
public:
    Fixtures();

    bool IsValid() const { return m_dir.isValid(); }
    // A heading line of `fields` fields and `dataLines` lines below it.
    Fixture Table(int dataLines, int fields);
    // The first file's lines, then a hole up to `size` bytes: nothing of it is text
    // the loader should ever read.
    Fixture Padded(const Fixture &first, qint64 size);

private:
    QTemporaryDir m_dir;
};
