#pragma once

#include <QWidget>

namespace lectorio {

class Router;

// The reader's drawer content; a stand-in until the drawer pages exist.
class BibleDrawer final : public QWidget {
    Q_OBJECT
public:
    BibleDrawer(Router &router, bool docked, QWidget *parent = nullptr);

private:
    Router &_router;
    bool _docked;
};

} // namespace lectorio
