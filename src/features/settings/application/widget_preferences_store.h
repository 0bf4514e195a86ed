#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// What the home-screen widget shows.
class WidgetPreferencesStore final : public QObject {
    Q_OBJECT
public:
    explicit WidgetPreferencesStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // Loads once, then notifies.
    QCoro::Task<> initialize();

Q_SIGNALS:
    void changed();

private:
    bool _loaded = false;
};

} // namespace lectorio
