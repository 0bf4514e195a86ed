#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The daily reminder settings.
class ReminderPreferencesStore final : public QObject {
    Q_OBJECT
public:
    explicit ReminderPreferencesStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // Loads once, then notifies.
    QCoro::Task<> initialize();

Q_SIGNALS:
    void changed();

private:
    bool _loaded = false;
};

} // namespace lectorio
