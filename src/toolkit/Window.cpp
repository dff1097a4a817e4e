/*
 * Hosts a program window's named controls on one content widget, with menu bar, drag-and-drop and
 * close handling on the QMainWindow around it. ApplyProperties records the design size that
 * Relayout measures against, and Construct runs Layout and CreateControls before marking the
 * window built. Place records each control's design geometry in m_placements, which Relayout,
 * ControlNames and ParentOrigin all read; Relayout runs again whenever the content widget is
 * resized. A window counts as open for FindOpen only between a finished Construct and its close or
 * destruction.
 */
#include "Window.h"

#include "DragItem.h"
#include "ErrorBoundary.h"
#include "FileTypeRegistry.h"
#include "MenuBar.h"
#include "WindowTitle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

namespace tk {

namespace {
// The path of a local file's URL as the OS has it. A file manager percent-encodes the
// bytes of the name, which need not be valid UTF-8; toLocalFile() would turn those into
// text that names no file.
QByteArray NativeLocalPath(const QUrl &url)
{
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing, and fromPercentEncoding
    // turns each escape back into its raw byte: "%E9" becomes the one byte 0xE9, not U+FFFD.
    QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // With a host, as toLocalFile() gives it.
    const QString host = url.host(QUrl::FullyEncoded);
    if (!host.isEmpty())
        path.prepend("//" + host.toLatin1());
    return path;
}

// The dragged local files of the filter's types, in the order they were dragged. A
// folder named like one, or a path that is gone, is no file of the type: taking it
// would empty the table for a load that cannot start.
QList<FolderItem> AcceptedFiles(const QMimeData *mime, const QString &filter)
{
    QList<FolderItem> files;
    // A null MIME object, an empty filter or a drag without URLs yields no files, so the drag is
    // refused.
    if (!mime || filter.isEmpty() || !mime->hasUrls())
        return files;
    for (const QUrl &url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        const FolderItem file = FolderItem::FromNativePath(NativeLocalPath(url));
        // Both tests must pass: the name must match a type of the filter, and the path must be a
        // file that exists.
        if (FileTypeRegistry::Matches(filter, file.Path()) && file.IsFile())
            files.append(file);
    }
    return files;
}
} // namespace

Window::Window(const QString &classNameText)
    : m_classNameText(classNameText), m_content(new QWidget(this))
{
    // A closed window is deleted by Qt, which is why closeEvent and Construct's failure path mark
    // m_closed first.
    setAttribute(Qt::WA_DeleteOnClose);
    m_content->setObjectName(QStringLiteral("content"));
    setCentralWidget(m_content);
    // Lets eventFilter see the content widget's resizes and lay the controls out again.
    m_content->installEventFilter(this);
}

Window::~Window() = default;

void Window::Construct()
{
    // m_built stays false while both steps run, so FindOpen cannot hand out a half-built window.
    try {
        Layout();
        CreateControls();
    } catch (...) {
        // Marks it closed before the deferred deletion, so IsOpen is false from now on.
        m_closed = true;
        deleteLater();
        throw;
    }
    m_built = true;
    // Places every control at the content size now reached; until ApplyProperties sets a design
    // size this does nothing.
    Relayout();
    if (m_visibleWhenBuilt)
        show();
    // Open is raised only after the window is built and, when asked for, shown.
    Guarded([this] { Event_Open(); });
}

Window *Window::FindOpen(const QString &classNameText)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<Window *>(widget);
        if (window && window->IsOpen() && window->m_classNameText == classNameText)
            return window;
    }
    return nullptr;
}

void Window::DestroyAll()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget)) {
            window->m_closed = true;
            window->deleteLater();
        }
    }
    // Runs the deferred deletions now, without waiting for the event loop to return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Window::SetMenuBar(MenuBar *bar)
{
    // A null bar removes the menu bar.
    setMenuBar(bar ? bar->CreateView(this) : nullptr);
}

void Window::ApplyProperties(const WindowProperties &p)
{
    // A typeCode of 8 gives a dialog and any other value a plain window; CustomizeWindowHint makes
    // only the hints added below appear.
    Qt::WindowFlags flags = (p.typeCode == 8 ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (p.closeButton)
        flags |= Qt::WindowCloseButtonHint;
    if (p.minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    // A window that cannot be resized gets no maximize button, even when one is asked for.
    if (p.maximizeButton && p.resizable)
        flags |= Qt::WindowMaximizeButtonHint;
    if (p.fullScreenButton)
        flags |= Qt::WindowFullscreenButtonHint;
    setWindowFlags(flags);
    SetTitle(p.title);
    m_designSize = QSize(p.width, p.height);
    if (p.resizable) {
        m_content->setMinimumSize(p.minWidth, p.minHeight);
        m_content->setMaximumSize(p.maxWidth, p.maxHeight);
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    } else {
        m_content->setFixedSize(m_designSize);
        // The window manager learns the fixed size only from the window itself.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    if (menuWidget())
        menuWidget()->setVisible(p.menuBarVisible);
    // Runs after the bar's visibility is set, as the limit depends on whether the bar is hidden.
    UpdateMaximumSize();
    // The bar's height is added so the content keeps the design height: 400 with a 24-pixel bar
    // resizes the window to 424.
    const int barHeight = menuWidget() && p.menuBarVisible ? menuWidget()->sizeHint().height() : 0;
    resize(p.width, p.height + barHeight);
    // The content starts at the design size, so the first Relayout finds a difference of zero.
    m_content->resize(m_designSize);
    if (p.hasBackColor) {
        QPalette palette = m_content->palette();
        palette.setColor(QPalette::Window, p.backColor);
        m_content->setPalette(palette);
        m_content->setAutoFillBackground(true);
    }
    if (p.fullScreen)
        setWindowState(windowState() | Qt::WindowFullScreen);
    // Read by Construct once the window is built.
    m_visibleWhenBuilt = p.visible;
}

void Window::UpdateMaximumSize()
{
    // The layout hands the window the content's minimum, not its maximum, and the window
    // manager learns the limits only from the window itself.
    if (layout()->sizeConstraint() == QLayout::SetFixedSize)
        return;
    const QSize content = m_content->maximumSize();
    int barHeight = 0;
    if (const QWidget *bar = menuWidget(); bar && !bar->isHidden()) {
        // At the greatest width the bar takes the fewest lines.
        barHeight = bar->heightForWidth(content.width());
        // heightForWidth gives a negative value when the bar does not support it; the size hint
        // stands in.
        if (barHeight < 0)
            barHeight = bar->sizeHint().height();
    }
    // Capped, since 32000 plus a bar's height must not pass Qt's greatest widget size.
    setMaximumSize(content.width(), std::min(content.height() + barHeight, QWIDGETSIZE_MAX));
}

bool Window::event(QEvent *event)
{
    // The menu bar's height may change with its font, its items or its visibility.
    if (event->type() == QEvent::LayoutRequest)
        UpdateMaximumSize();
    return QMainWindow::event(event);
}

QString Window::Title() const
{
    return ShownTitle(*this);
}

void Window::SetTitle(const QString &title)
{
    SetShownTitle(*this, title);
}

QSize Window::ContentSize() const
{
    return m_content->size();
}

void Window::Close()
{
    close();
}

QWidget *Window::AddControlWidget(QWidget *control, const QString &name)
{
    if (FindControl(name))
        throw RuntimeException(
            QStringLiteral("The window already has a control named \u201c%1\u201d.").arg(name));
    control->setObjectName(name);
    // The mark keeps FindControl from taking some other child widget that happens to carry the
    // same object name.
    control->setProperty("tkControl", true);
    return control;
}

QWidget *Window::FindControl(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    // findChildren searches the whole tree, so controls moved into panels by Place are still
    // found.
    for (QWidget *child : m_content->findChildren<QWidget *>(name)) {
        if (child->property("tkControl").toBool())
            return child;
    }
    return nullptr;
}

QStringList Window::ControlNames() const
{
    QStringList names;
    for (const Placement &placement : m_placements) {
        // QPointer turns null once a control is deleted; such placements are skipped.
        if (placement.control)
            names.append(placement.control->objectName());
    }
    return names;
}

QPoint Window::ParentOrigin(const ControlGeometry &geometry) const
{
    if (geometry.parent.isEmpty())
        return {};
    for (const Placement &placement : m_placements) {
        if (placement.control && placement.control->objectName() == geometry.parent)
            return placement.control->geometry().topLeft() + ParentOrigin(placement.geometry);
    }
    return {};
}

void Window::Place(QWidget &control, const ControlGeometry &geometry)
{
    if (!geometry.parent.isEmpty()) {
        QWidget *panel = FindControl(geometry.parent);
        if (!panel)
            throw NilObjectException(
                QStringLiteral("The window has no control named \u201c%1\u201d.")
                    .arg(geometry.parent));
        // setParent hides a widget, so its hidden state is saved and set again.
        const bool hidden = control.isHidden();
        control.setParent(panel);
        control.setHidden(hidden);
    }
    m_placements.push_back({&control, geometry});
    Relayout();
}

void Window::Relayout()
{
    if (m_designSize.isEmpty())
        return;
    // With a design of 600 by 400 and content of 700 by 450, dw is 100 and dh is 50.
    const int dw = m_content->width() - m_designSize.width();
    const int dh = m_content->height() - m_designSize.height();
    for (const Placement &placement : m_placements) {
        if (!placement.control)
            continue;
        const ControlGeometry &g = placement.geometry;
        QRect rect(g.left, g.top, g.width, g.height);
        // Locked on both sides, a control 200 wide grows to 300; locked right only, one at left
        // 500 moves to 600. A shrinking width stops at 0.
        if (g.lockRight && g.lockLeft)
            rect.setWidth(std::max(0, g.width + dw));
        else if (g.lockRight)
            rect.moveLeft(g.left + dw);
        if (g.lockBottom && g.lockTop)
            rect.setHeight(std::max(0, g.height + dh));
        else if (g.lockBottom)
            rect.moveTop(g.top + dh);
        // Design geometry is in window coordinates; the control's is relative to its panel, so a
        // control at (15, 30) in a panel at (10, 20) goes to (5, 10).
        placement.control->setGeometry(rect.translated(-ParentOrigin(g)));
    }
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::Resize)
        Relayout();
    return QMainWindow::eventFilter(watched, event);
}

void Window::AcceptFileDrop(const QString &filterText)
{
    m_dropFilter = filterText;
    setAcceptDrops(true);
}

void Window::Event_DropObject(DragItem &, qint64) {}

void Window::closeEvent(QCloseEvent *event)
{
    // Event_Close cannot veto the close: the event is always accepted afterwards.
    Guarded([this] { Event_Close(); });
    m_closed = true;
    event->accept();
}

void Window::dragEnterEvent(QDragEnterEvent *event)
{
    // The data stays the same for the whole drag: look at its files once, not on
    // every move.
    m_dragAccepted = !AcceptedFiles(event->mimeData(), m_dropFilter).isEmpty();
    if (m_dragAccepted)
        event->acceptProposedAction();
    else
        event->ignore();
}

void Window::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_dragAccepted)
        event->acceptProposedAction();
    else
        event->ignore();
}

void Window::dropEvent(QDropEvent *event)
{
    // The files are read again here, as they were at the drop, rather than taken from the drag's
    // start.
    const QList<FolderItem> files = AcceptedFiles(event->mimeData(), m_dropFilter);
    if (files.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    DragItem item(files);
    // The drop action reaches the handler as a plain integer.
    const qint64 action = qint64(event->dropAction());
    Guarded([this, &item, action] { Event_DropObject(item, action); });
}

} // namespace tk
