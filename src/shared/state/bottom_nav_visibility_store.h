#pragma once

#include <QObject>

namespace lectorio {

// Whether the bottom bar is shown; starts shown at every launch.
class BottomNavVisibilityStore final : public QObject {
    Q_OBJECT
public:
    explicit BottomNavVisibilityStore(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] bool visible() const { return _visible; }
    void setVisible(bool value);

Q_SIGNALS:
    void changed();

private:
    bool _visible = true;
};

} // namespace lectorio
