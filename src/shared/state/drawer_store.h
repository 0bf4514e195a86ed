#pragma once

#include <QObject>

namespace lectorio {

// Whether the navigation drawer is open.
class DrawerStore final : public QObject {
    Q_OBJECT
public:
    explicit DrawerStore(QObject *parent = nullptr);

Q_SIGNALS:
    void changed();
};

} // namespace lectorio
