#include "app/lectorio_app.h"

#include "platform/deep_link_source.h"
#include "routes/router.h"
#include "routes/router_view.h"
#include "services/links/deep_link_service.h"

#include <QVBoxLayout>

namespace lectorio {

LectorioApp::LectorioApp(std::shared_ptr<Router> router, QWidget *parent)
    : QWidget(parent), _router(std::move(router))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _view = new RouterView(*_router, this);
    layout->addWidget(_view);

    // Links from outside go through the router, and its redirect, like any navigation.
    auto *deepLinks = new DeepLinkService(
        DeepLinkSource::instance(),
        [router = QPointer<Router>(_router.get())](const QString &location) {
            if (router)
                router->go(location);
        },
        this);
    deepLinks->initialize();
}

// The view refers to the router, so it goes first.
LectorioApp::~LectorioApp() { delete _view; }

} // namespace lectorio
