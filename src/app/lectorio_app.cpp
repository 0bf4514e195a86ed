#include "app/lectorio_app.h"

#include "routes/router.h"
#include "routes/router_view.h"

#include <QVBoxLayout>

namespace lectorio {

LectorioApp::LectorioApp(std::shared_ptr<Router> router, QWidget *parent)
    : QWidget(parent), _router(std::move(router))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _view = new RouterView(*_router, this);
    layout->addWidget(_view);
}

// The view refers to the router, so it goes first.
LectorioApp::~LectorioApp() { delete _view; }

} // namespace lectorio
