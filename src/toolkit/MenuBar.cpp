#include "MenuBar.h"

#include "EditCommands.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>

namespace tk {

MenuBar::MenuBar()
{
    connect(qApp, &QApplication::focusChanged, this,
            [](QWidget *, QWidget *now) { EditCommands::FocusChanged(now); });
    // What the control in use can take changes with the focus and without it (a
    // selection, a text), so an Edit shortcut asks again before Qt looks for the item it
    // matches, as a menu does when it opens.
    qApp->installEventFilter(this);
}

bool MenuBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride)
        RefreshEditItems(static_cast<QKeyEvent *>(event));
    return MenuItem::eventFilter(watched, event);
}

QMenuBar *MenuBar::CreateView(QWidget *parent) const
{
    auto *view = new QMenuBar(parent);
    view->setNativeMenuBar(true);
    for (int i = 0; i < Count(); ++i)
        view->addAction(Item(i)->Action());
    return view;
}

} // namespace tk
