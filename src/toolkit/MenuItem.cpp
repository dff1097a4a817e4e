/*
 * Each menu entry wraps one QAction, and the entry grows a QMenu when its first child is appended.
 * Choosing an entry runs Trigger, which offers the entry to one process-wide command handler
 * first, then falls back to the standard Edit command of the same name. RefreshEditItems walks the
 * tree and enables auto-enabled Edit entries, either when a menu opens or for a single key press.
 */
#include "MenuItem.h"

#include "EditCommands.h"
#include "ErrorBoundary.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <algorithm>

namespace tk {

namespace {
MenuItem::CommandHandler &Handler()
{
    // A function-local static, created on first use; every item shares this one handler.
    static MenuItem::CommandHandler handler;
    return handler;
}
} // namespace

MenuItem::MenuItem(Kind kind) : m_kind(kind), m_action(new QAction(this))
{
    connect(m_action, &QAction::triggered, this, [this] { Trigger(); });
    // On a native menu bar, Qt may move entries with these roles into the platform's application
    // menu; NoRole keeps every other entry where it was placed.
    if (kind == Kind::Quit)
        m_action->setMenuRole(QAction::QuitRole);
    else if (kind == Kind::ApplicationMenu)
        m_action->setMenuRole(QAction::ApplicationSpecificRole);
    else
        m_action->setMenuRole(QAction::NoRole);
}

MenuItem::~MenuItem() = default;

void MenuItem::SetName(const QString &name)
{
    setObjectName(name);
    m_action->setObjectName(name);
    ApplyShortcut();
}

QString MenuItem::Name() const
{
    return objectName();
}

void MenuItem::SetCaption(const QString &caption)
{
    m_caption = caption;
    const bool separator = caption == QStringLiteral("-");
    m_action->setSeparator(separator);
    // Styles draw a separator's text beside its line; the "-" only says what it is.
    m_action->setText(separator ? QString() : caption);
}

bool MenuItem::IsSeparator() const
{
    return m_action->isSeparator();
}

void MenuItem::SetVisible(bool visible)
{
    m_action->setVisible(visible);
}

bool MenuItem::Visible() const
{
    return m_action->isVisible();
}

void MenuItem::SetShortcut(const QString &text)
{
    m_shortcut = text;
    ApplyShortcut();
}

// The keys follow from the name as well: an Edit item may answer more than it shows.
void MenuItem::ApplyShortcut()
{
    // PortableText reads "Ctrl+O" the same way on every platform; an empty text gives an empty
    // sequence.
    const QKeySequence shown = QKeySequence::fromString(m_shortcut, QKeySequence::PortableText);
    m_action->setShortcuts(EditCommands::Keys(Name(), shown));
}

bool MenuItem::IsShortcut(const QKeyEvent &key) const
{
    // As Qt matches a standard key: the keypad and the group switch aside.
    const QKeyCombination pressed(key.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier),
                                  Qt::Key(key.key()));
    const QList<QKeySequence> shortcuts = m_action->shortcuts();
    return std::any_of(shortcuts.begin(), shortcuts.end(), [&](const QKeySequence &shortcut) {
        // Only one-chord sequences can match, with modifiers and key compared together, so a
        // two-chord shortcut never matches a single press.
        return shortcut.count() == 1 && shortcut[0] == pressed;
    });
}

void MenuItem::Append(std::unique_ptr<MenuItem> child)
{
    if (!m_menu) {
        // The menu is made lazily, on the first child. Its title is copied from the caption at
        // this point.
        m_menu = std::make_unique<QMenu>();
        m_menu->setObjectName(Name());
        m_menu->setTitle(m_caption);
        m_action->setMenu(m_menu.get());
        // Entries without a handler of their own are enabled by what they can act on.
        connect(m_menu.get(), &QMenu::aboutToShow, this, [this] { RefreshEditItems(); });
    }
    m_menu->addAction(child->Action());
    m_children.push_back(std::move(child));
}

MenuItem *MenuItem::Item(int index) const
{
    // Out-of-range indices, negative ones included, give null instead of throwing.
    if (index < 0 || index >= Count())
        return nullptr;
    return m_children[size_t(index)].get();
}

MenuItem *MenuItem::Child(const QString &name) const
{
    // A linear scan; if several children share a name, the first one wins.
    for (const auto &child : m_children) {
        if (child->Name() == name)
            return child.get();
    }
    return nullptr;
}

void MenuItem::Trigger()
{
    Guarded([this] {
        // Quit closes every window first. It then stops whether or not the handler accepted it, so
        // Quit never reaches the Edit commands.
        if (m_kind == Kind::Quit)
            QApplication::closeAllWindows();
        const CommandHandler &handler = Handler();
        if ((handler && handler(*this)) || m_kind == Kind::Quit)
            return;
        EditCommands::Perform(Name());
    });
}

void MenuItem::SetCommandHandler(CommandHandler handler)
{
    Handler() = std::move(handler);
}

void MenuItem::RefreshEditItems(const QKeyEvent *key)
{
    for (const auto &child : m_children) {
        // Submenus recurse with the same key. A leaf is updated only when it is auto-enabled,
        // named as an Edit command and, if a key is given, matched by that key.
        if (child->Count() > 0)
            child->RefreshEditItems(key);
        else if (child->AutoEnable() && EditCommands::IsEditCommand(child->Name()) &&
                 (!key || child->IsShortcut(*key)))
            child->Action()->setEnabled(EditCommands::CanPerform(child->Name()));
    }
}

} // namespace tk
