#include "shared/desktop/focus_on_arrival.h"

#include "utils/async.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace lectorio {
namespace {

class FocusOnArrival final : public QObject {
public:
    explicit FocusOnArrival(QWidget &field) : QObject(&field), _field(&field) { field.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != _field || event->type() != QEvent::Show)
            return false;
        // After the page's own show has run: a field focused by then, by the page or the user, keeps the keys.
        const QPointer<QWidget> field = _field;
        deferCall(field, [field] {
            QWidget *focused = QApplication::focusWidget();
            const bool taken = focused && focused != field && focused->isVisible() && focused->inherits("QLineEdit");
            if (field && field->isVisible() && field->isEnabled() && !taken)
                field->setFocus(Qt::OtherFocusReason);
        });
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> _field;
};

bool isTabStop(const QWidget &control)
{
    return (control.focusPolicy() & Qt::TabFocus) && control.isVisible() && control.isEnabled();
}

// The screen's first (or last) control that Tab stops at. Qt's chain runs in the order the widgets
// joined the window, so a part rebuilt later stands at its end: the chain is searched, not followed.
QWidget *tabStopWithin(QWidget &screen, bool forward)
{
    QWidget *found = nullptr;
    for (QWidget *link = screen.nextInFocusChain(); link && link != &screen; link = link->nextInFocusChain()) {
        if (!screen.isAncestorOf(link) || !isTabStop(*link))
            continue;
        found = link;
        if (forward)
            break;
    }
    return found;
}

bool isTextField(const QWidget *widget)
{
    return widget && (widget->inherits("QLineEdit") || widget->inherits("QTextEdit") || widget->inherits("QPlainTextEdit"));
}

// Tab or Shift+Tab pressed on `screen` while it holds the keys itself goes to the first or last
// control of `scope`; whether it went.
bool tabWithin(QWidget &screen, QWidget &scope, const QEvent &event)
{
    if (event.type() != QEvent::KeyPress || !screen.hasFocus())
        return false;
    const auto &key = static_cast<const QKeyEvent &>(event);
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool back = key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ShiftModifier));
    if (!back && key.key() != Qt::Key_Tab)
        return false;
    QWidget *stop = tabStopWithin(scope, !back);
    if (!stop)
        return false;
    stop->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

class HoldKeysOnArrival final : public QObject {
public:
    explicit HoldKeysOnArrival(QWidget &screen) : QObject(&screen), _screen(&screen) { screen.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != _screen)
            return false;
        if (event->type() == QEvent::Show)
            takeKeysIfFree(*_screen);
        // Held by the screen itself, Tab goes to its own controls rather than on along the window's chain.
        return tabWithin(*_screen, *_screen, *event);
    }

private:
    QWidget *_screen;
};

class PageKeysOnArrival final : public QObject {
public:
    PageKeysOnArrival(QWidget &screen, QWidget &page) : QObject(&screen), _screen(&screen), _page(&page)
    {
        screen.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != _screen)
            return false;
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            // At once, for a key pressed next; and again once the page that left gave its keys up,
            // and a field of this one took them.
            takeKeys();
            deferCall(this, [this] { takeKeys(); });
        }
        // Its own controls first: what frames the screen may be a whole rail.
        return tabWithin(*_screen, *_screen, *event);
    }

private:
    void takeKeys()
    {
        QWidget *focused = QApplication::focusWidget();
        const bool kept = focused && focused->isVisible() && ((_page && _page->isAncestorOf(focused)) || isTextField(focused));
        if (_screen->isVisible() && !kept)
            _screen->setFocus(Qt::OtherFocusReason);
    }

    QWidget *_screen;
    QPointer<QWidget> _page;
};

} // namespace

void focusOnArrival(QWidget &field) { new FocusOnArrival(field); }

void holdKeysOnArrival(QWidget &screen)
{
    // Held by a click too, never a Tab stop of its own.
    screen.setFocusPolicy(Qt::ClickFocus);
    new HoldKeysOnArrival(screen);
}

void holdKeysWithinPage(QWidget &screen, QWidget &page) { new PageKeysOnArrival(screen, page); }

void takeKeysIfFree(QWidget &screen)
{
    if (screen.isVisible() && !screen.window()->focusWidget())
        screen.setFocus(Qt::OtherFocusReason);
}

} // namespace lectorio
