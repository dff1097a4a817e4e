#include "HostileFiles.h"

#include <QFile>

namespace grellowtest {

void WriteRepeated(QIODevice &out, QByteArrayView piece, qint64 count)
{
    if (piece.isEmpty() || count <= 0)
        return;
    constexpr qint64 kBlockBytes = 1 << 20;
    const qint64 perBlock = std::max<qint64>(1, kBlockBytes / piece.size());
    QByteArray block;
    block.reserve(std::min(perBlock, count) * piece.size());
    for (qint64 i = 0; i < std::min(perBlock, count); ++i)
        block.append(piece);
    for (qint64 left = count; left > 0; left -= perBlock) {
        if (left >= perBlock)
            out.write(block);
        else
            out.write(block.constData(), left * piece.size());
    }
}

bool MakeFile(const QString &path, const std::function<void(QIODevice &)> &write)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    write(file);
    return file.error() == QFileDevice::NoError && file.flush();
}

bool MakeSparseFile(const QString &path, const QByteArray &head, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(head) == head.size() && file.resize(size);
}

namespace {
qint64 StatusKiB(QByteArrayView key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}
} // namespace

qint64 ResidentKiB()
{
    return StatusKiB("VmRSS:");
}

qint64 PeakResidentKiB()
{
    return StatusKiB("VmHWM:");
}

bool ResetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1 && clear.flush();
}

} // namespace grellowtest
