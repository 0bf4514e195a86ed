#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The order of the lexicon sources the word study shows.
class LexiconPreferencesStore final : public QObject {
    Q_OBJECT
public:
    explicit LexiconPreferencesStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // Loads once, then notifies.
    QCoro::Task<> initialize();

Q_SIGNALS:
    void changed();

private:
    bool _loaded = false;
};

} // namespace lectorio
