#pragma once

#include "FolderItem.h"

#include <QList>

namespace tk {

// What a drop brought: the accepted files, read from the first one on.
class DragItem {
public:
    explicit DragItem(QList<FolderItem> files) : m_files(std::move(files)) {}

    // Whether the current item carries a file.
    bool FolderItemAvailable() const;
    // The current item's file, or a null reference.
    FolderItem FolderItemValue() const;
    // Steps on to the next item; false when there is none.
    bool NextItem();
    int Count() const { return int(m_files.size()); }

private:
    QList<FolderItem> m_files;
    qsizetype m_current = 0;
};

} // namespace tk
