#pragma once

// A journey drives the booted program as a user does: every click, move and
// key goes to the top-level window at the point where the control is drawn,
// so whatever lies there (an overlay, a sheet, a hidden layer) takes it.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace lectorio::test {

// "ClassName 'objectName'" of a widget, for failure messages.
inline QString describeWidget(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QStringLiteral(" '%1'").arg(widget->objectName());
    return text;
}

// The first widget a press at the window reaches, before any propagation.
class PressWitness final : public QObject {
public:
    PressWitness() { qApp->installEventFilter(this); }
    ~PressWitness() override { qApp->removeEventFilter(this); }
    [[nodiscard]] QWidget *receiver() const { return _receiver; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && !_seen) {
            _seen = true;
            _receiver = static_cast<QWidget *>(watched);
        }
        return false;
    }

private:
    bool _seen = false;
    QPointer<QWidget> _receiver;
};

// The window a control is drawn in: the main window, or a popup of its own.
inline QWindow *drawingWindowOf(QWidget &window, QWidget *control)
{
    QWidget *top = control ? control->window() : &window;
    if (!top->windowHandle())
        top = &window;
    return top->windowHandle();
}

// Where the control's centre is drawn, in its window's coordinates.
inline QPoint drawnCentreOf(QWidget *control)
{
    return control->mapTo(control->window(), control->rect().center());
}

// Why a click at `point` of the window did not land on `expected` (empty when it did).
inline QString clickWindowAt(QWindow *handle, QPoint point, QWidget *expected)
{
    // The click may close what it lands on.
    const QString meant = describeWidget(expected);
    PressWitness witness;
    QTest::mouseMove(handle, point);
    QTest::mousePress(handle, Qt::LeftButton, {}, point);
    const QPointer<QWidget> took = witness.receiver();
    const bool landed = took && expected && (took == expected || expected->isAncestorOf(took));
    const QString tookName = describeWidget(took);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, point);
    if (!expected || landed)
        return {};
    if (!took)
        return QStringLiteral("no widget took the press meant for %1").arg(meant);
    return QStringLiteral("the press meant for %1 went to %2").arg(meant, tookName);
}

// Clicks the control where it is drawn; why it failed, or empty.
inline QString clickDrawn(QWidget &window, QWidget *control)
{
    if (!control)
        return QStringLiteral("no control to click");
    if (!control->isVisible())
        return QStringLiteral("%1 is not shown").arg(describeWidget(control));
    return clickWindowAt(drawingWindowOf(window, control), drawnCentreOf(control), control);
}

// Clicks at a point of the control (in its own coordinates).
inline QString clickDrawnAt(QWidget &window, QWidget *control, QPoint local)
{
    if (!control || !control->isVisible())
        return QStringLiteral("%1 is not shown").arg(describeWidget(control));
    return clickWindowAt(drawingWindowOf(window, control), control->mapTo(control->window(), local), control);
}

// Moves the pointer over the control, as hovering it would.
inline void hoverDrawn(QWidget &window, QWidget *control)
{
    QTest::mouseMove(drawingWindowOf(window, control), drawnCentreOf(control));
}

// Pages the scroll area that holds the control, by clicks on its scroll bar's
// groove, until the control is drawn whole inside it, as a user reaches a
// control below the fold; false when it cannot be brought into view.
inline bool scrollIntoViewOnWindow(QWidget &window, QWidget *control)
{
    QAbstractScrollArea *area = nullptr;
    for (QWidget *up = control->parentWidget(); up && !area; up = up->parentWidget())
        area = qobject_cast<QAbstractScrollArea *>(up);
    if (!area)
        return true;
    QWidget *viewport = area->viewport();
    QScrollBar *bar = area->verticalScrollBar();
    QWindow *handle = drawingWindowOf(window, control);
    for (int page = 0; page < 40; ++page) {
        const QRect drawn(control->mapTo(viewport, QPoint(0, 0)), control->size());
        if (viewport->rect().contains(drawn))
            return true;
        if (!bar->isVisible())
            return false;
        // The groove's far end, past the thumb, pages towards the control.
        const QPoint end(bar->width() / 2, drawn.top() < 0 ? 2 : bar->height() - 3);
        if (!clickWindowAt(handle, bar->mapTo(bar->window(), end), bar).isEmpty())
            return false;
        QTest::qWaitFor([&] { return control->mapTo(viewport, QPoint(0, 0)) != drawn.topLeft(); }, 1000);
    }
    return false;
}

// Types text into whatever has the window's focus.
inline void typeOnWindow(QWidget &window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window.windowHandle(), c.toLatin1());
}

inline void pressKeyOnWindow(QWidget &window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

} // namespace lectorio::test

#define JOURNEY_CLICK(window, control)                                                                             \
    do {                                                                                                           \
        const QString _why = ::lectorio::test::clickDrawn((window), (control));                                    \
        QVERIFY2(_why.isEmpty(), qPrintable(_why));                                                                \
    } while (false)

#define JOURNEY_CLICK_AT(window, control, local)                                                                   \
    do {                                                                                                           \
        const QString _why = ::lectorio::test::clickDrawnAt((window), (control), (local));                         \
        QVERIFY2(_why.isEmpty(), qPrintable(_why));                                                                \
    } while (false)
