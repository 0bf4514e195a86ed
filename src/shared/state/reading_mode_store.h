#pragma once

#include <QObject>

namespace lectorio {

// Whether the reader's distraction-free reading mode is on; always starts off.
class ReadingModeStore final : public QObject {
    Q_OBJECT
public:
    explicit ReadingModeStore(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] bool active() const { return _active; }
    void setActive(bool value);

Q_SIGNALS:
    void changed();

private:
    bool _active = false;
};

} // namespace lectorio
