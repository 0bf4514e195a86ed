#pragma once

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class ConnectivitySource;

// Whether any network is up, following the platform's changes. Starts online
// so nothing warns before the first answer.
class ConnectivityStore final : public QObject {
    Q_OBJECT
public:
    // Starts watching at once, or once a start's first frame is painted: the
    // first answer is applied, then changes.
    explicit ConnectivityStore(QObject *parent = nullptr);

    [[nodiscard]] bool isOnline() const { return _online; }
    void dispose();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> start(QPointer<ConnectivityStore> self);
    void setOnline(bool online);

    bool _online = true;
    bool _disposed = false;
    QMetaObject::Connection _subscription;
};

// Runs `readAgain` each time the network comes back, while `receiver` lives: what failed for want
// of it is read again without a press. Nothing without a store.
void whenBackOnline(QObject &receiver, ConnectivityStore *connectivity, std::function<void()> readAgain);

} // namespace lectorio
