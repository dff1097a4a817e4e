#include "MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

namespace tk {

MenuBar::MenuBar()
{
    // Edit shortcuts must follow the focus, not only the opened menu.
    connect(qApp, &QApplication::focusChanged, this, [this] { RefreshEditItems(); });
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
