#pragma once

#include "platform/desktop/app_lifecycle.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace lectorio {

class AppRootOverlay;
class AppServices;
class Router;
class RouterView;

// The started application's root: the routed content inside the root
// overlay, the reader palette and screen wake of the reading preferences, and
// what the app does when it leaves the foreground and comes back.
class LectorioApp final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPaletteFadeMs = 200;

    struct Action {
        QString name;
        std::function<void()> start;
    };
    // Both started without waiting, in list order.
    struct LifecycleActions {
        QList<Action> leaveForeground;
        QList<Action> resume;
    };

    LectorioApp(std::shared_ptr<Router> router, AppServices &services, QWidget *parent = nullptr);
    ~LectorioApp() override;

    [[nodiscard]] static LifecycleActions defaultLifecycleActions(AppServices &services);
    void setLifecycleActions(LifecycleActions actions) { _actions = std::move(actions); }

    [[nodiscard]] Router &router() const { return *_router; }
    [[nodiscard]] AppServices &services() const { return _services; }
    [[nodiscard]] RouterView *routerView() const { return _view; }
    [[nodiscard]] AppRootOverlay *overlay() const { return _overlay; }

Q_SIGNALS:
    void lifecycleActionStarted(const QString &name);

private:
    void applyReadingPreferences();
    // Shows what the sync kept and has not yet told anyone of.
    void showKeptEdits();
    void fadeOutOldFrame();
    void onLifecycleChanged(AppLifecycleState state, AppLifecycleState previous);
    void run(const QList<Action> &actions);

    std::shared_ptr<Router> _router;
    AppServices &_services;
    RouterView *_view = nullptr;
    AppRootOverlay *_overlay = nullptr;
    LifecycleActions _actions;
    QString _themeId;
    // Set on the way to hidden, kept through a suspended step on the way back.
    bool _wasHidden = false;
};

} // namespace lectorio
