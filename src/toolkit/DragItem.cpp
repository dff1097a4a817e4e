/*
 * Walks the dropped files with one cursor that starts at the first and only moves forward.
 */
#include "DragItem.h"

namespace tk {

bool DragItem::FolderItemAvailable() const
{
    return m_current < m_files.size() && !m_files.at(m_current).IsNull();
}

FolderItem DragItem::FolderItemValue() const
{
    return m_current < m_files.size() ? m_files.at(m_current) : FolderItem();
}

bool DragItem::NextItem()
{
    // At the last item the cursor stays put, so its file stays readable.
    if (m_current + 1 >= m_files.size())
        return false;
    ++m_current;
    return true;
}

} // namespace tk
