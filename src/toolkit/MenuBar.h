#pragma once

#include "MenuItem.h"

class QMenuBar;
class QWidget;

namespace tk {

// The bar is an item whose children are the menus. Several windows can show it:
// each gets a view that shares the bar's actions.
class MenuBar : public MenuItem {
    Q_OBJECT

public:
    MenuBar();

    QMenuBar *CreateView(QWidget *parent) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tk
