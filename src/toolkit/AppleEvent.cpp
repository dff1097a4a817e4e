/*
 * Stores an event's class, its ID and lists of file references under keywords. Lookups return a
 * null pointer or a null reference instead of throwing.
 */
#include "AppleEvent.h"

namespace tk {

FolderItem AppleEventDescList::FolderItemItem(int index) const
{
    if (index < 1 || index > Count())
        return FolderItem();
    return m_items.at(index - 1);
}

void AppleEvent::SetDescListParam(const QString &keyword, const AppleEventDescList &list)
{
    m_lists.insert(keyword, list);
}

const AppleEventDescList *AppleEvent::DescListParam(const QString &keyword) const
{
    const auto it = m_lists.constFind(keyword);
    // The pointer points into the hash and holds only until the next insert.
    return it == m_lists.constEnd() ? nullptr : &it.value();
}

} // namespace tk
