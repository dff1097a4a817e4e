#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tk {
class ListBox;
}

namespace grellowtest {

// What loading a file must show, worked out the plain way: the whole file decoded at
// once, cut into lines, and each line into all its fields; nothing is streamed.
struct ReferenceLoad {
    QStringList headings;    // "Line", then the fields of the first line
    QList<QStringList> rows; // the line number, then one cell per heading
    QList<qint64> widths;    // one per column
    bool invalid = false;    // the load ends with "Not a valid CSV file."

    static ReferenceLoad Of(const QByteArray &bytes);
    // The widths text the list is given, as "40,45,360".
    QString WidthsText() const;
    // Where it differs from what the list holds and shows, in words; empty when it does
    // not.
    QString Compare(const tk::ListBox &list) const;
};

// The file's text: UTF-16 after its byte-order mark, otherwise UTF-8; bytes that do not
// decode become U+FFFD, and so does a UTF-16 surrogate without its partner.
QString DecodeWhole(const QByteArray &bytes);
// The lines of a text without their ends (LF, CRLF or CR); an end after the last line
// makes no further line.
QStringList CutLines(const QString &text);
// The number of code points; a surrogate without its partner counts as one.
qsizetype CodePoints(QStringView text);
// What the view is given to draw: the text, or its first 4,096 characters and an
// ellipsis.
QString ShownText(const QString &text);

} // namespace grellowtest
