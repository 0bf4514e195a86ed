#pragma once

// A journey drives the booted program as a user does: every click, move and
// key goes to the top-level window at the point where the control is drawn,
// so whatever lies there (an overlay, a sheet, a hidden layer) takes it.

#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/effects/animated_reveal.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "shared/widgets/sheets/modal_overlay.h"
#include "support/booted_window.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QWidget>
#include <QWindow>

#include <functional>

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

// The first widget a press at the window reaches, before any propagation,
// and where the watched control stood as the press arrived.
class PressWitness final : public QObject {
public:
    explicit PressWitness(QWidget *watched = nullptr) : _watched(watched) { qApp->installEventFilter(this); }
    ~PressWitness() override { qApp->removeEventFilter(this); }
    [[nodiscard]] QWidget *receiver() const { return _receiver; }
    [[nodiscard]] QRect watchedAtPress() const { return _watchedAtPress; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && !_seen) {
            _seen = true;
            _receiver = static_cast<QWidget *>(watched);
            if (_watched)
                _watchedAtPress = QRect(_watched->mapTo(_watched->window(), QPoint(0, 0)), _watched->size());
        }
        return false;
    }

private:
    bool _seen = false;
    QPointer<QWidget> _receiver;
    QPointer<QWidget> _watched;
    QRect _watchedAtPress;
};

// No page of the window slides, no sheet or dialog is still coming in, and no box of it
// grows, shrinks or unfolds: what moves the controls of a screen while it settles.
// (Overlays that animate over a settled screen, letting clicks through, move nothing under them.)
inline bool layoutSettledIn(QWidget &window)
{
    if (!pagesSettledIn(window))
        return false;
    const QList<ModalOverlay *> overlays = window.findChildren<ModalOverlay *>();
    if (std::any_of(overlays.cbegin(), overlays.cend(),
                    [](ModalOverlay *overlay) { return overlay->isVisible() && overlay->isComingIn(); }))
        return false;
    const QList<AnimatedHeightBox *> boxes = window.findChildren<AnimatedHeightBox *>();
    const QList<AnimatedReveal *> reveals = window.findChildren<AnimatedReveal *>();
    const QList<AnalyzeSwitcher *> switchers = window.findChildren<AnalyzeSwitcher *>();
    return std::none_of(boxes.cbegin(), boxes.cend(),
                        [](AnimatedHeightBox *box) { return box->isVisible() && box->isAnimating(); })
        && std::none_of(reveals.cbegin(), reveals.cend(),
                        [](AnimatedReveal *reveal) { return reveal->isVisible() && reveal->revealed() < 1.0; })
        && std::none_of(switchers.cbegin(), switchers.cend(), [](AnalyzeSwitcher *switcher) {
               return switcher->isVisible() && (switcher->isResizing() || switcher->isFading());
           });
}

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

// Every widget of one window that was resized or moved while it watched,
// the control's own children aside: what moved a control that moved.
class LayoutWitness final : public QObject {
public:
    LayoutWitness(QWidget *control) : _control(control), _top(control ? control->window() : nullptr)
    {
        qApp->installEventFilter(this);
    }
    ~LayoutWitness() override { qApp->removeEventFilter(this); }

    // "resized A, B; moved C", the first few of each; empty when nothing changed.
    [[nodiscard]] QString changes() const
    {
        QStringList parts;
        if (!_resized.isEmpty())
            parts << QStringLiteral("resized ") + _resized.join(QStringLiteral(", "));
        if (!_moved.isEmpty())
            parts << QStringLiteral("moved ") + _moved.join(QStringLiteral(", "));
        return parts.join(QStringLiteral("; "));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool resized = event->type() == QEvent::Resize;
        if ((!resized && event->type() != QEvent::Move) || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!_top || widget->window() != _top || (_control && _control->isAncestorOf(widget)))
            return false;
        QStringList &list = resized ? _resized : _moved;
        // The first change says where it happened and by how much: it is what set the rest off.
        const QString name = list.isEmpty() ? describeFirstChange(widget, event) : describeWidget(widget);
        if (list.size() < 4 && !list.contains(name))
            list << name;
        return false;
    }

private:
    static QString describeFirstChange(const QWidget *widget, const QEvent *event)
    {
        QString text = describeWidget(widget);
        const QWidget *named = widget->parentWidget();
        while (named && named->objectName().isEmpty())
            named = named->parentWidget();
        if (named)
            text += QStringLiteral(" in ") + describeWidget(named);
        if (event->type() == QEvent::Resize) {
            const auto *resize = static_cast<const QResizeEvent *>(event);
            text += QStringLiteral(" from %1x%2 to %3x%4")
                        .arg(resize->oldSize().width())
                        .arg(resize->oldSize().height())
                        .arg(resize->size().width())
                        .arg(resize->size().height());
        } else {
            const auto *move = static_cast<const QMoveEvent *>(event);
            text += QStringLiteral(" from %1,%2 to %3,%4")
                        .arg(move->oldPos().x())
                        .arg(move->oldPos().y())
                        .arg(move->pos().x())
                        .arg(move->pos().y());
        }
        return text;
    }

    QPointer<QWidget> _control;
    QPointer<QWidget> _top;
    QStringList _resized;
    QStringList _moved;
};

// Presses at `point` of the window, activating it first as the window manager
// does on a click; the widget the press reached before any propagation.
// `watched`'s place as the press arrived goes to `watchedAt`. (The window
// manager delivers a click to a window it has not activated yet, so an
// activation that does not come is not waited on further: the press tells.)
inline QPointer<QWidget> pressWindowAt(QWindow *handle, QPoint point, QWidget *watched = nullptr, QRect *watchedAt = nullptr)
{
    if (!handle->isActive()) {
        handle->requestActivate();
        (void)QTest::qWaitForWindowActive(handle);
    }
    PressWitness witness(watched);
    QTest::mouseMove(handle, point);
    QTest::mousePress(handle, Qt::LeftButton, {}, point);
    if (watchedAt)
        *watchedAt = witness.watchedAtPress();
    return witness.receiver();
}

// True when the press reached the control or a child of it.
inline bool pressLanded(const QWidget *took, const QWidget *control)
{
    return took && control && (took == control || control->isAncestorOf(took));
}

inline QRect drawnRectOf(const QWidget *control)
{
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

inline QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Why a click at `point` of the window did not land on `expected` (empty when
// it did). The control was at rest when the point was taken: one that moves
// before the press arrives, or away from the point before the release, fails
// the click with what moved it, as it would make a user's click land elsewhere.
inline QString clickWindowAt(QWindow *handle, QPoint point, QWidget *expected)
{
    // The click may close what it lands on.
    const QString meant = describeWidget(expected);
    const QPointer<QWidget> target(expected);
    const QRect aimedAt = expected ? drawnRectOf(expected) : QRect();
    LayoutWitness layout(expected);
    const auto movedBy = [&] {
        return layout.changes().isEmpty() ? QStringLiteral("nothing else in the window moved") : layout.changes();
    };
    QRect atPress;
    const QPointer<QWidget> took = pressWindowAt(handle, point, expected, &atPress);
    // What the release sets off moves things too, and did not move the control before the press.
    const QString movedBeforePress = movedBy();
    if (expected && !target) {
        QTest::mouseRelease(handle, Qt::LeftButton, {}, point);
        return QStringLiteral("%1 was deleted while it was pressed").arg(meant);
    }
    const bool landed = pressLanded(took, expected);
    const QString tookName = describeWidget(took);
    // A control that moved away between press and release loses the tap, as it would a user's.
    const QRect releasedOn = target ? drawnRectOf(target) : QRect();
    QTest::mouseRelease(handle, Qt::LeftButton, {}, point);
    if (!expected)
        return {};
    if (atPress.isValid() && atPress != aimedAt)
        return QStringLiteral("%1 moved after it came to rest, before the press: from %2 to %3 (%4)")
            .arg(meant, rectText(aimedAt), rectText(atPress), movedBeforePress);
    if (landed && !releasedOn.contains(point))
        return QStringLiteral("%1 moved under the press, from %2 to %3 (%4)")
            .arg(meant, rectText(aimedAt), rectText(releasedOn), movedBy());
    if (landed)
        return {};
    if (!took)
        return QStringLiteral("no widget took the press meant for %1").arg(meant);
    return QStringLiteral("the press meant for %1 went to %2").arg(meant, tookName);
}

// Waits until the control is drawn inside its window and has stopped moving
// (a sheet sliding in carries its controls with it, a box opening clips
// them): the same place over several turns of the event loop, longer than an
// animation frame, with nothing in its window moving. Empty once it is; otherwise what it still was after 20 s.
// How long a journey waits for a control to appear: a page that builds its sections from
// data (the word page's Data tab reads every tagged book first) takes several times longer
// under the sanitizers on a busy machine.
inline constexpr int kFindWaitMs = 30000;

inline QString whyNotAtRest(QWidget *control, bool insideWindow = true)
{
    QPointer<QWidget> alive(control);
    QRect last;
    int still = 0;
    QString why;
    (void)QTest::qWaitFor(
        [&] {
            if (!alive || !alive->isVisible()) {
                why = alive ? QStringLiteral("hidden") : QStringLiteral("deleted");
                return false;
            }
            const QRect drawn(alive->mapTo(alive->window(), QPoint(0, 0)), alive->size());
            // The screen settles first: a box still growing may hold a control
            // in place for a few turns and then move it by a pixel.
            still = drawn == last && layoutSettledIn(*alive->window()) ? still + 1 : 0;
            last = drawn;
            if (still < 3)
                why = QStringLiteral("still moving (or its screen still settling), last at ") + rectText(drawn);
            else if (insideWindow && !alive->window()->rect().contains(drawn.center()))
                why = QStringLiteral("at %1, its centre outside the window").arg(rectText(drawn));
            // Not clipped there by a parent still opening.
            else if (insideWindow && !alive->visibleRegion().contains(alive->rect().center()))
                why = QStringLiteral("at %1, covered or clipped at its centre (visible %2)")
                          .arg(rectText(drawn), rectText(alive->visibleRegion().boundingRect()));
            else
                why.clear();
            return why.isEmpty();
        },
        20000);
    return why;
}

inline bool drawnAtRest(QWidget *control, bool insideWindow = true)
{
    return whyNotAtRest(control, insideWindow).isEmpty();
}

// Clicks the control at the point `drawnPoint` gives (in its window) once it
// is at rest; why it failed, or empty.
inline QString clickAtRest(QWidget &window, QWidget *control, const std::function<QPoint()> &drawnPoint)
{
    if (!control)
        return QStringLiteral("no control to click");
    const QString name = describeWidget(control);
    QPointer<QWidget> alive(control);
    const QString unsettled = whyNotAtRest(control);
    if (!unsettled.isEmpty() || !alive)
        return QStringLiteral("%1 is not shown at rest in the window: %2").arg(name, unsettled);
    return clickWindowAt(drawingWindowOf(window, control), drawnPoint(), control);
}

// Clicks at a point of the control (in its own coordinates) once it is at
// rest where it is drawn; why it failed, or empty.
inline QString clickDrawnAt(QWidget &window, QWidget *control, QPoint local)
{
    return clickAtRest(window, control, [control, local] { return control->mapTo(control->window(), local); });
}

// Clicks the control where its centre is drawn once it is at rest; why it
// failed, or empty. (A control just made takes its size from its layout a
// turn later: its centre before the wait would be that of a widget's default size.)
inline QString clickDrawn(QWidget &window, QWidget *control)
{
    return clickAtRest(window, control, [control] { return drawnCentreOf(control); });
}

inline bool scrollIntoViewOnWindow(QWidget &window, QWidget *control);

// Clicks the control `find` gives once it is at rest, finding it again while
// a rebuilt screen replaces it before it comes to rest; why it failed, or
// empty. A control at rest below the fold is wheeled into view first, as a
// user scrolls to it. Once at rest it is pressed where it stands: one that
// moves under the press fails the click (clickWindowAt says what moved it).
inline QString clickDrawnFound(QWidget &window, const std::function<QWidget *()> &find)
{
    QString why = QStringLiteral("no control to click");
    for (int attempt = 0; attempt < 5; ++attempt) {
        QPointer<QWidget> control;
        if (!QTest::qWaitFor([&] { return (control = find()); }, kFindWaitMs))
            return why + QStringLiteral(": none was found in %1 s").arg(kFindWaitMs / 1000);
        const QString name = describeWidget(control);
        const QString unsettled = whyNotAtRest(control);
        if (unsettled.isEmpty() && control)
            return clickWindowAt(drawingWindowOf(window, control), drawnCentreOf(control), control);
        why = QStringLiteral("%1 is not shown at rest in the window: %2").arg(name, unsettled);
        // Replaced before it came to rest: the next turn finds its successor.
        if (!control)
            continue;
        if (!unsettled.contains(QLatin1String("outside the window")) || !scrollIntoViewOnWindow(window, control))
            return why;
    }
    return why;
}

// Clicks the menu's entry of that text where the menu draws it, in the
// menu's own window; why it failed, or empty.
inline QString clickMenuEntry(QWidget &window, QMenu *menu, const QString &text)
{
    if (!menu || !QTest::qWaitFor([&] { return menu->isVisible(); }, 10000))
        return QStringLiteral("no menu is shown for \"%1\"").arg(text);
    // As the menu draws it: "&&" shows as "&".
    for (QAction *action : menu->actions())
        if (action->iconText() == text && action->isVisible())
            return clickDrawnAt(window, menu, menu->actionGeometry(action).center());
    return QStringLiteral("the menu has no entry \"%1\"").arg(text);
}

// How far one notch of the wheel moves the program's scroll areas.
inline constexpr int kWheelStepPixels = 60;

// One notch of the wheel (up when `up`) over the centre of the area's viewport, as the platform
// delivers it: spontaneous, so that a control under the pointer passes it on to the area around it.
inline void wheelNotchOver(QWindow *handle, QAbstractScrollArea *area, bool up)
{
    QWidget *viewport = area->viewport();
    const QPoint centre = viewport->rect().center();
    QWheelEvent wheel(viewport->mapTo(viewport->window(), centre), viewport->mapToGlobal(centre), QPoint(),
                      QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(handle, &wheel);
}

// Turns the wheel over the area until the control is drawn whole inside its
// viewport; false when it cannot be.
inline bool wheelIntoViewport(QWindow *handle, QAbstractScrollArea *area, QWidget *control)
{
    QWidget *viewport = area->viewport();
    QPointer<QWidget> alive(control);
    for (int turn = 0; turn < 60; ++turn) {
        if (!drawnAtRest(control, false) || !alive)
            return false;
        const QRect drawn(control->mapTo(viewport, QPoint(0, 0)), control->size());
        if (viewport->rect().contains(drawn))
            return true;
        // A control about as tall as the viewport, or taller, which wheel steps
        // cannot land whole inside it, is in view once its top stands in the
        // viewport's upper third with the control reaching down to the last step.
        const int height = viewport->height();
        if (drawn.top() >= 0 && drawn.top() < height / 3 && drawn.bottom() >= height - kWheelStepPixels)
            return true;
        wheelNotchOver(handle, area, drawn.top() < 0);
    }
    return false;
}

// Turns the wheel over each scroll area that holds the control, the
// innermost first, until the control is drawn whole inside them all, as a
// user reaches a control below the fold; false when it cannot be brought
// into view.
inline bool scrollIntoViewOnWindow(QWidget &window, QWidget *control)
{
    QWindow *handle = drawingWindowOf(window, control);
    QPointer<QWidget> alive(control);
    for (QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(up);
        if (area && (!wheelIntoViewport(handle, area, control) || !alive))
            return false;
    }
    return true;
}

// Brings the control `find` gives into view, finding it again when a
// rebuilt page replaces it on the way; false when it cannot be.
inline bool scrollFoundIntoView(QWidget &window, const std::function<QWidget *()> &find)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        QPointer<QWidget> control;
        if (!QTest::qWaitFor([&] { return (control = find()); }, kFindWaitMs))
            return false;
        if (scrollIntoViewOnWindow(window, control))
            return true;
        if (control)
            return false;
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

// Two fingers of a touch screen pressed level on either side of the point, from
// `fromApart` pixels apart to `toApart`, then lifted, as the screen sends them.
inline void pinchOnWindow(QWindow *handle, QPoint centre, int fromApart, int toApart)
{
    static QPointingDevice *screen = QTest::createTouchDevice();
    const auto left = [&](int apart) { return centre - QPoint(apart / 2, 0); };
    const auto right = [&](int apart) { return centre + QPoint(apart - apart / 2, 0); };
    QTest::touchEvent(handle, screen).press(0, left(fromApart)).press(1, right(fromApart));
    QTest::touchEvent(handle, screen).move(0, left(fromApart)).move(1, right(fromApart));
    QTest::touchEvent(handle, screen).move(0, left(toApart)).move(1, right(toApart));
    QTest::touchEvent(handle, screen).release(0, left(toApart)).release(1, right(toApart));
}

} // namespace lectorio::test

#define JOURNEY_CLICK(window, control)                                                                             \
    do {                                                                                                           \
        const QString _why = ::lectorio::test::clickDrawn((window), (control));                                    \
        QVERIFY2(_why.isEmpty(), qPrintable(_why));                                                                \
    } while (false)

#define JOURNEY_CLICK_FOUND(window, find)                                                                          \
    do {                                                                                                           \
        const QString _why = ::lectorio::test::clickDrawnFound((window), (find));                                  \
        QVERIFY2(_why.isEmpty(), qPrintable(_why));                                                                \
    } while (false)

#define JOURNEY_CLICK_MENU_ENTRY(window, menu, text)                                                               \
    do {                                                                                                           \
        const QString _why = ::lectorio::test::clickMenuEntry((window), (menu), (text));                           \
        QVERIFY2(_why.isEmpty(), qPrintable(_why));                                                                \
    } while (false)

#define JOURNEY_CLICK_AT(window, control, local)                                                                   \
    do {                                                                                                           \
        const QString _why = ::lectorio::test::clickDrawnAt((window), (control), (local));                         \
        QVERIFY2(_why.isEmpty(), qPrintable(_why));                                                                \
    } while (false)

#define JOURNEY_CHECK(why)                                                                                         \
    do {                                                                                                           \
        const QString _why = (why);                                                                                \
        QVERIFY2(_why.isEmpty(), qPrintable(_why));                                                                \
    } while (false)
