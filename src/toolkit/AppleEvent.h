#pragma once

#include "FolderItem.h"

#include <QHash>
#include <QList>
#include <QString>

namespace tk {

// A list of descriptors; items are numbered from 1.
class AppleEventDescList {
public:
    AppleEventDescList() = default;
    explicit AppleEventDescList(QList<FolderItem> items) : m_items(std::move(items)) {}

    int Count() const { return int(m_items.size()); }
    // The item as a file reference, or a null reference when there is no such item.
    FolderItem FolderItemItem(int index) const;

private:
    QList<FolderItem> m_items;
};

// The open-documents event of other desktops. Linux delivers none, so the toolkit
// builds them itself and hands them to Application::RaiseAppleEvent.
class AppleEvent {
public:
    AppleEvent(QString eventClass, QString eventID)
        : m_class(std::move(eventClass)), m_id(std::move(eventID))
    {}

    QString EventClass() const { return m_class; }
    QString EventID() const { return m_id; }

    void SetDescListParam(const QString &keyword, const AppleEventDescList &list);
    // The parameter under a four-character keyword, or none.
    const AppleEventDescList *DescListParam(const QString &keyword) const;

private:
    QString m_class;
    QString m_id;
    QHash<QString, AppleEventDescList> m_lists;
};

} // namespace tk
