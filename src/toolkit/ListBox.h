#pragma once

#include "FontProperties.h"

#include <QString>
#include <QTableView>
#include <span>
#include <vector>

namespace tk {

class ListHeader;
class ListModel;

struct ListBoxProperties {
    bool enabled = true;
    bool visible = true;
    FontProperties font;
    int columnCount = 1;
    QString columnWidths;
    int defaultRowHeight = -1;
    int headingIndex = -1;
    QString initialValue;
    bool hasBorder = true;
    int gridLinesHorizontal = 0;
    int gridLinesVertical = 0;
    bool hasHeading = false;
    QString tooltip;
    bool scrollBarHorizontal = true;
    bool scrollBarVertical = true;
    bool scrollBarsAutoHide = true;
    bool tabStop = true;
    bool columnsResizable = true;
    int selectionType = 0; // 0 one row, 1 several rows
    bool dragReorderRows = false;
};

// The multi-column list box: a heading row, rows of text cells, read-only.
class ListBox : public QTableView {
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

    void ApplyProperties(const ListBoxProperties &properties);

    void DeleteAllRows();
    int RowCount() const;
    void SetColumnCount(int count);
    int ColumnCount() const;
    void SetHeading(int column, const QString &text);
    QString Heading(int column) const;
    void AddRow(const QString &cell0);
    // The index of the row added last, or -1.
    int LastIndex() const;
    void SetCell(int row, int column, QStringView text);
    // Cells `column`, `column` + 1, ... of the row, as SetCell sets them one by one.
    void SetCells(int row, int column, std::span<const QStringView> texts);
    QString Cell(int row, int column) const;
    // Pixel widths of columns 0, 1, 2, ... as "40,45,360".
    void SetColumnWidths(const QString &widths);
    QString ColumnWidths() const { return m_columnWidths; }
    int ColumnWidth(int column) const;

    int SelectedRowCount() const;
    // The selected rows as tab-separated lines.
    QString SelectedRowsText() const;

    ListModel *Model() const { return m_model; }
    ListHeader *Header() const { return m_header; }

public slots:
    // Selects the rows added so far, also when the event loop has not run since.
    void selectAll() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    int sizeHintForColumn(int column) const override;

private:
    // The indexes of the selected rows, in order.
    std::vector<int> SelectedRows() const;

    ListModel *m_model;
    ListHeader *m_header;
    QString m_columnWidths;
};

} // namespace tk
