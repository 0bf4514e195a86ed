#pragma once

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The kinds of connection the platform reports; `none` is "no connection".
enum class ConnectionKind { wifi, ethernet, mobile, bluetooth, other, none };

// The platform's current list of connection kinds and the stream of its
// changes; consecutive equal lists are delivered once.
class ConnectivitySource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<QList<ConnectionKind>> checkConnectivity() = 0;

Q_SIGNALS:
    void kindsChanged(const QList<ConnectionKind> &kinds);
};

// Over QNetworkInformation: reachability and transport medium. Without a
// backend the kind is `other`, which counts as online.
class SystemConnectivitySource final : public ConnectivitySource {
    Q_OBJECT
public:
    explicit SystemConnectivitySource(QObject *parent = nullptr);

    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override;

private:
    [[nodiscard]] QList<ConnectionKind> currentKinds() const;
    void emitIfChanged();

    QList<ConnectionKind> _last;
};

} // namespace lectorio
