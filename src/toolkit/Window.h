#pragma once

#include "Exceptions.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <vector>

namespace tk {

class DragItem;
class MenuBar;

struct WindowProperties {
    int width = 600;
    int height = 400;
    int minWidth = 64;
    int minHeight = 64;
    int maxWidth = 32000;
    int maxHeight = 32000;
    int typeCode = 0; // 0 document window, 8 modeless dialog
    QString title;
    bool closeButton = true;
    bool maximizeButton = true;
    bool minimizeButton = true;
    bool fullScreenButton = false;
    bool resizable = true;
    bool composite = false;
    int macProcID = 0;
    bool fullScreen = false;
    int defaultLocation = 0;
    bool visible = true;
    bool hasBackColor = false;
    QColor backColor = Qt::white;
    bool menuBarVisible = true;
};

// Where a control sits, in window coordinates, and which edges it keeps its distance to.
struct ControlGeometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool lockLeft = false;
    bool lockTop = false;
    bool lockRight = false;
    bool lockBottom = false;
    QString parent; // the name of the panel it lies in, or empty for the window
};

// A window known by its class-name text, built in two steps (Layout, then
// CreateControls) and holding its controls by name. A closed window is destroyed.
class Window : public QMainWindow {
    Q_OBJECT

public:
    explicit Window(const QString &classNameText);
    ~Window() override;

    QString ClassNameText() const { return m_classNameText; }

    // Builds the window, shows it when it is visible when built, and raises Open.
    // On failure the half-built window is let go and the error passed on.
    void Construct();

    // The open window of that class-name text, or none.
    static Window *FindOpen(const QString &classNameText);
    static void DestroyAll();

    // Finds the open window of class W, or builds a new one.
    template <class W> static W &Shared(const QString &classNameText);

    void SetMenuBar(MenuBar *bar);
    void ApplyProperties(const WindowProperties &properties);
    // The title exactly as given and as shown.
    QString Title() const;
    void SetTitle(const QString &title);
    QWidget *Content() const { return m_content; }
    QSize ContentSize() const;
    bool IsOpen() const { return m_built && !m_closed; }
    void Close();

    // Creates a control of kind T for this window under the name.
    template <class T> T &AddControl(const QString &name);
    // The control with the name, as kind T. NilObjectException when there is none,
    // TypeMismatchException when it is of another kind.
    template <class T> T &Control(const QString &name) const;
    QWidget *FindControl(const QString &name) const;
    QStringList ControlNames() const;
    void Place(QWidget &control, const ControlGeometry &geometry);

    // Accepts dropped files of the types that the filter text names.
    void AcceptFileDrop(const QString &filterText);
    QString AcceptedFileTypes() const { return m_dropFilter; }

protected:
    virtual void Layout() = 0;
    virtual void CreateControls() = 0;
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual void Event_DropObject(DragItem &item, qint64 action);

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placement {
        QPointer<QWidget> control;
        ControlGeometry geometry;
    };

    QWidget *AddControlWidget(QWidget *control, const QString &name);
    void Relayout();
    void UpdateMaximumSize();
    QPoint ParentOrigin(const ControlGeometry &geometry) const;

    QString m_classNameText;
    QWidget *m_content;
    std::vector<Placement> m_placements;
    QSize m_designSize;
    QString m_dropFilter;
    bool m_dragAccepted = false;
    bool m_built = false;
    bool m_closed = false;
    bool m_visibleWhenBuilt = true;
};

template <class W> W &Window::Shared(const QString &classNameText)
{
    if (Window *open = FindOpen(classNameText)) {
        if (auto *found = qobject_cast<W *>(open))
            return *found;
        throw TypeMismatchException(
            QStringLiteral("The open window \u201c%1\u201d is of another class.")
                .arg(classNameText));
    }
    auto *window = new W();
    window->Construct();
    return *window;
}

template <class T> T &Window::AddControl(const QString &name)
{
    return static_cast<T &>(*AddControlWidget(new T(m_content), name));
}

template <class T> T &Window::Control(const QString &name) const
{
    QWidget *found = FindControl(name);
    if (!found)
        throw NilObjectException(
            QStringLiteral("The window has no control named \u201c%1\u201d.").arg(name));
    T *typed = qobject_cast<T *>(found);
    if (!typed)
        throw TypeMismatchException(
            QStringLiteral("The control \u201c%1\u201d is of another kind.").arg(name));
    return *typed;
}

} // namespace tk
