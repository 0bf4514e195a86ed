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
    // From here on changes are reported; a check starts it too.
    virtual void watch() {}

Q_SIGNALS:
    void kindsChanged(const QList<ConnectionKind> &kinds);
};

// Over QNetworkInformation: reachability and transport medium. Without a
// backend the kind is `other`, which counts as online. Its backend is loaded
// when first watched, which takes milliseconds a start should not wait for.
class SystemConnectivitySource final : public ConnectivitySource {
    Q_OBJECT
public:
    using ConnectivitySource::ConnectivitySource;

    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override;
    void watch() override;

private:
    [[nodiscard]] QList<ConnectionKind> currentKinds() const;
    void emitIfChanged();

    bool _watching = false;
    QList<ConnectionKind> _last;
};

} // namespace lectorio
