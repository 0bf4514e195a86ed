#pragma once

#include <QWidget>

#include <memory>

namespace lectorio {

class Router;
class RouterView;

// The started application's root: the routed content of the boot's router.
class LectorioApp final : public QWidget {
    Q_OBJECT
public:
    explicit LectorioApp(std::shared_ptr<Router> router, QWidget *parent = nullptr);
    ~LectorioApp() override;

    [[nodiscard]] Router &router() const { return *_router; }
    [[nodiscard]] RouterView *routerView() const { return _view; }

private:
    std::shared_ptr<Router> _router;
    RouterView *_view = nullptr;
};

} // namespace lectorio
