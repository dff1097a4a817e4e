#pragma once

#include <QObject>

// Counts the paint events a widget receives, to show that a load's events paint it.
class PaintCounter : public QObject {
    Q_OBJECT

public:
    explicit PaintCounter(QObject *watched);

    int Count() const { return m_count; }
    void Reset() { m_count = 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_count = 0;
};
