#pragma once

#include <QObject>

namespace lectorio {

// The drawer's store: carries no state of its own; the drawer animation
// lives in DrawerAnimationStore.
class DrawerStore final : public QObject {
    Q_OBJECT
public:
    explicit DrawerStore(QObject *parent = nullptr);

Q_SIGNALS:
    void changed();
};

} // namespace lectorio
