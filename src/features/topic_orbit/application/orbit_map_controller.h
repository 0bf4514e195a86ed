#pragma once

// Steers an orbit map from outside: a host (its trail bar, its card) asks the
// map to focus a node, and the map takes the request on its next notification.

#include <QObject>
#include <QString>

#include <optional>

namespace lectorio {

class OrbitMapController final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] const std::optional<QString> &pending() const { return _pending; }
    // Sets the request and notifies.
    void focus(const QString &id);
    // The map's side: the request, cleared.
    [[nodiscard]] std::optional<QString> takePending();

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> _pending;
};

} // namespace lectorio
