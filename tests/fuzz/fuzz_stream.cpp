// Reads arbitrary bytes line by line through the text stream, with the 256 KiB read
// boundary placed inside them, and checks the lines against the whole file decoded at
// once: line ends, multi-byte sequences and surrogate pairs cut by the boundary must
// come out as if nothing had been cut.
//
// The first input byte chooses the filler before the rest: bit 7 set makes the file
// UTF-16LE with a byte-order mark, and the low six bits how far past the boundary the
// rest reaches.

#include "ReferenceLoad.h"
#include "toolkit/TextInputStream.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr qsizetype kReadSize = 256 * 1024;

struct Harness {
    QTemporaryDir dir;
    QString path;
};

Harness *s_harness = nullptr;

QByteArray FileOf(const QByteArray &input)
{
    const auto mode = quint8(input.at(0));
    const qsizetype fillerSize = kReadSize - (mode & 0x3F);
    QByteArray file;
    file.reserve(fillerSize + input.size());
    if (mode & 0x80) {
        file.append("\xFF\xFE");
        file.append(QByteArray("x\0", 2).repeated((fillerSize - 2) / 2));
    }
    file.append(QByteArray(fillerSize - file.size(), 'x'));
    file.append(input.mid(1));
    return file;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static Harness harness;
    harness.path = harness.dir.filePath(QStringLiteral("input.txt"));
    s_harness = &harness;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes =
        FileOf(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    {
        QFile file(s_harness->path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            std::abort();
    }
    const QStringList expected = grellowtest::CutLines(grellowtest::DecodeWhole(bytes));
    QStringList lines;
    const std::unique_ptr<tk::TextInputStream> stream = tk::TextInputStream::Open(s_harness->path);
    stream->SetEncoding(QStringConverter::Utf8);
    while (!stream->EndOfFile())
        lines.append(stream->ReadLine());
    if (!stream->ReadLine().isEmpty())
        std::abort();
    stream->Close();
    if (lines != expected) {
        qsizetype at = 0;
        while (at < lines.size() && at < expected.size() && lines[at] == expected[at])
            ++at;
        std::fprintf(stderr, "fuzz_stream: %lld lines, not %lld; first difference at line %lld\n",
                     static_cast<long long>(lines.size()), static_cast<long long>(expected.size()),
                     static_cast<long long>(at));
        std::abort();
    }
    return 0;
}
