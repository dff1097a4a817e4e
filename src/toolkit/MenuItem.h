#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;

namespace tk {

// A named menu entry. Choosing it runs the handler registered under its name; a menu
// is an item with children.
class MenuItem : public QObject {
    Q_OBJECT

public:
    enum class Kind { Ordinary, Quit, ApplicationMenu };

    explicit MenuItem(Kind kind = Kind::Ordinary);
    ~MenuItem() override;

    Kind ItemKind() const { return m_kind; }

    void SetName(const QString &name);
    QString Name() const;
    void SetAutoEnable(bool on) { m_autoEnable = on; }
    bool AutoEnable() const { return m_autoEnable; }
    // An ampersand marks the access key; "-" makes a separator.
    void SetCaption(const QString &caption);
    QString Caption() const { return m_caption; }
    bool IsSeparator() const;
    void SetVisible(bool visible);
    bool Visible() const;
    // "Ctrl+O"; the empty text means no shortcut.
    void SetShortcut(const QString &text);
    QString Shortcut() const { return m_shortcut; }

    // Adds the item at the end; this item owns it from then on.
    void Append(std::unique_ptr<MenuItem> child);
    int Count() const { return int(m_children.size()); }
    MenuItem *Item(int index) const;
    // The direct child with the name, or none.
    MenuItem *Child(const QString &name) const;

    QAction *Action() const { return m_action; }
    QMenu *Menu() const { return m_menu.get(); }

    // Carries out the item's command, as when the user chooses it.
    void Trigger();
    // Enables each Edit item below this one by whether the control in use can take it;
    // given a key, only the items it is a shortcut of, so other keys ask nothing.
    void RefreshEditItems(const QKeyEvent *key = nullptr);

    // Where a chosen item goes first: the application object sets its menu handlers
    // here. A handler that gives false leaves the item to the standard Edit commands.
    using CommandHandler = std::function<bool(const MenuItem &item)>;
    static void SetCommandHandler(CommandHandler handler);

private:
    void ApplyShortcut();
    bool IsShortcut(const QKeyEvent &key) const;

    Kind m_kind;
    QAction *m_action = nullptr;
    std::unique_ptr<QMenu> m_menu;
    std::vector<std::unique_ptr<MenuItem>> m_children;
    QString m_caption;
    QString m_shortcut;
    bool m_autoEnable = false;
};

} // namespace tk
