#include "MenuBar.h"

#include "EditCommands.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenuBar>

namespace tk {

MenuBar::MenuBar()
{
    // Edit shortcuts must follow the focus, not only the opened menu.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        EditCommands::FocusChanged(now);
        RefreshEditItems();
    });
    // What a control can take changes without a change of focus (a selection, a text), so
    // a key press asks again before Qt looks for the shortcut it matches.
    qApp->installEventFilter(this);
}

bool MenuBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride)
        RefreshEditItems();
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
