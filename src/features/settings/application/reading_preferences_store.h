#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The reader's text settings.
class ReadingPreferencesStore final : public QObject {
    Q_OBJECT
public:
    explicit ReadingPreferencesStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // Loads once, then notifies.
    QCoro::Task<> initialize();

Q_SIGNALS:
    void changed();

private:
    bool _loaded = false;
};

} // namespace lectorio
