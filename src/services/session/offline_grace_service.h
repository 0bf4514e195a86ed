#pragma once

// When the backend last confirmed each user's session; a user unconfirmed for
// 31 whole days or more is signed out at start-up.

#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class OfflineGraceService final {
public:
    static constexpr int kGraceDays = 31;

    [[nodiscard]] static OfflineGraceService &instance();

    // Device-wide key built from the raw user id.
    [[nodiscard]] static QString keyFor(const QString &userId);

    QCoro::Task<> recordServerAuth(QString userId);
    QCoro::Task<bool> isWithinGraceWindow(QString userId);
    QCoro::Task<> seedIfMissing(QString userId);

    // Pure test of the window against `nowMs`.
    [[nodiscard]] static bool isWithinWindow(qint64 storedMs, qint64 nowMs);
    [[nodiscard]] static qint64 _nowMs();

private:
    OfflineGraceService() = default;
};

} // namespace lectorio
