#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The reader's last position: book, chapter and the scroll offsets of the chapters read.
class BibleLocationStore final : public QObject {
    Q_OBJECT
public:
    explicit BibleLocationStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // Loads once, then notifies.
    QCoro::Task<> initialize();
    // Writes the last position at once; nothing is kept yet, so nothing to write.
    void flush() {}

Q_SIGNALS:
    void changed();

private:
    bool _loaded = false;
};

} // namespace lectorio
