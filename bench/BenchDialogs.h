#pragma once

#include "toolkit/Dialogs.h"

#include <QStringList>

// Answers the program's dialogs during a run: the open dialog is cancelled and
// messages are only remembered, so a load that shows one can be flagged.
class BenchDialogs : public tk::DialogScript {
public:
    BenchDialogs();
    ~BenchDialogs() override;

    void MessageBox(const QString &text) override;
    tk::FolderItem GetOpenFile(const QString &filterText) override;

    QStringList messages;
};
