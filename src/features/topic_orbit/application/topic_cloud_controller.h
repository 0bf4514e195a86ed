#pragma once

// Steers a topic cloud from its host's chips, search boxes, buttons and
// trails: one-shot requests to focus a topic or show them all, and the
// spotlighted connection. The listening view takes and clears the requests.

#include <QObject>
#include <QString>

#include <optional>

namespace lectorio {

class TopicCloudController final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Notifies on every call, also for the same id.
    void focus(const QString &id);
    // Notifies only when the spotlight changes.
    void spotlight(const std::optional<QString> &id);
    void showAll();

    [[nodiscard]] const std::optional<QString> &pendingFocus() const { return _pendingFocus; }
    [[nodiscard]] const std::optional<QString> &spotlightId() const { return _spotlight; }
    [[nodiscard]] bool showAllRequested() const { return _showAll; }
    [[nodiscard]] bool spotlightChanged() const { return _spotlightChanged; }

    // The view's side: each answers the request and clears it.
    [[nodiscard]] std::optional<QString> takeFocus();
    [[nodiscard]] bool takeShowAll();
    [[nodiscard]] bool takeSpotlightChanged();

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> _pendingFocus;
    bool _showAll = false;
    std::optional<QString> _spotlight;
    bool _spotlightChanged = false;
};

} // namespace lectorio
