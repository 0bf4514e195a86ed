#include "app/app_shortcuts.h"

#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/navigation/router.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/desktop/keyboard_shortcuts.h"
#include "shared/desktop/screen_search.h"
#include "utils/async.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace lectorio {

namespace {

void bind(QWidget &app, KeyboardAction action, std::function<void()> run)
{
    for (const QKeySequence &keys : keysFor(action)) {
        auto *shortcut = new QShortcut(keys, &app);
        QObject::connect(shortcut, &QShortcut::activated, &app, run);
    }
}

// Escape to whatever has the focus: the sheet, pane or dialog there closes as it does on Escape.
void closeTopmost(QWidget &app)
{
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != app.window())
        target = app.window();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// The search of the screen shown; the Bible's on a screen without one of its own.
void openSearch(QWidget &window, QPointer<Router> router)
{
    if (openShownScreenSearch(window))
        return;
    BibleScreen *reader = BibleScreen::activeReader();
    if (reader && reader->isVisible()) {
        reader->openPassageSearch();
        return;
    }
    if (!router)
        return;
    router->go(QStringLiteral("/bible"));
    deferCall(router, [] {
        if (BibleScreen *shown = BibleScreen::activeReader())
            shown->openPassageSearch();
    });
}

// A window manager fills the screen for the full-screen state, and gives the place back after it;
// with none (a window without a frame), nothing would, so the window is laid over its screen, and
// put back where it stood. Laid over a framed window, it would fight the manager's own full screen.
void toggleFullScreen(QWidget &window)
{
    constexpr const char *kPlaceBefore = "placeBeforeFullScreen";
    const QRect before = window.property(kPlaceBefore).toRect();
    // Without a window manager the toolkit reads the state back as normal: the window laid over
    // the screen is the full screen then.
    const bool laidOver = before.isValid() && window.screen() && window.geometry() == window.screen()->geometry();
    if (window.isFullScreen() || laidOver) {
        window.setProperty(kPlaceBefore, QVariant());
        window.showNormal();
        if (before.isValid())
            window.setGeometry(before);
        return;
    }
    if (window.windowHandle() && !window.windowHandle()->frameMargins().isNull()) {
        window.showFullScreen();
        return;
    }
    window.setProperty(kPlaceBefore, window.geometry());
    window.showFullScreen();
    if (const QScreen *screen = window.screen())
        window.setGeometry(screen->geometry());
}

void stepFontSize(ReadingPreferencesStore &reading, int step)
{
    const double size = std::clamp(reading.fontSize() + step, double(ReadingPreferencesStore::kMinFontSize),
                                   double(ReadingPreferencesStore::kMaxFontSize));
    startDetached(reading.setFontSize(size));
}

// The mouse's Back button anywhere in the window goes back, as Alt+Left does.
class BackButtonFilter final : public QObject {
public:
    BackButtonFilter(QWidget &app, Router &router) : QObject(&app), _app(&app), _router(&router)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent *>(event)->button() != Qt::BackButton)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !_app || widget->window() != _app->window() || !_router || !_router->canPop())
            return false;
        _router->pop();
        return true;
    }

private:
    QPointer<QWidget> _app;
    QPointer<Router> _router;
};

// Return and Enter use the focused button as Space does, in the window's own controls; a text
// field, list or menu keeps its own Return, and a dialog's default button its own.
class ReturnActivatesFilter final : public QObject {
public:
    explicit ReturnActivatesFilter(QWidget &app) : QObject(&app), _app(&app) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !_app || button != QApplication::focusWidget() || button->window() != _app->window() ||
            !button->isEnabled() || !button->isVisible())
            return false;
        if (!key->isAutoRepeat())
            button->animateClick();
        return true;
    }

private:
    QPointer<QWidget> _app;
};

} // namespace

void installAppShortcuts(QWidget &app, Router &router, ReadingPreferencesStore &reading)
{
    const QPointer<QWidget> guardedApp(&app);
    const QPointer<Router> guardedRouter(&router);
    const QPointer<ReadingPreferencesStore> guardedReading(&reading);
    bind(app, KeyboardAction::close, [guardedApp] {
        if (guardedApp)
            closeTopmost(*guardedApp);
    });
    bind(app, KeyboardAction::find, [guardedApp, guardedRouter] {
        if (guardedApp)
            openSearch(*guardedApp->window(), guardedRouter);
    });
    bind(app, KeyboardAction::back, [guardedRouter] {
        if (guardedRouter && guardedRouter->canPop())
            guardedRouter->pop();
    });
    bind(app, KeyboardAction::zoomIn, [guardedReading] {
        if (guardedReading)
            stepFontSize(*guardedReading, 1);
    });
    bind(app, KeyboardAction::zoomOut, [guardedReading] {
        if (guardedReading)
            stepFontSize(*guardedReading, -1);
    });
    bind(app, KeyboardAction::fullScreen, [guardedApp] {
        if (guardedApp)
            toggleFullScreen(*guardedApp->window());
    });
    new BackButtonFilter(app, router);
    new ReturnActivatesFilter(app);
}

void installQuitShortcut(QWidget &window)
{
    const QPointer<QWidget> guarded(&window);
    bind(window, KeyboardAction::quit, [guarded] {
        if (guarded)
            guarded->close();
    });
}

} // namespace lectorio
