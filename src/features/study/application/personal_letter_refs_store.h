#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The user's links from study items to letters.
class PersonalLetterRefsStore final : public QObject {
    Q_OBJECT
public:
    explicit PersonalLetterRefsStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // Loads once (until reload), then notifies.
    QCoro::Task<> initialize();
    // Forgets the loaded mark and loads again.
    QCoro::Task<> reload();

Q_SIGNALS:
    void changed();

private:
    bool _loaded = false;
};

} // namespace lectorio
