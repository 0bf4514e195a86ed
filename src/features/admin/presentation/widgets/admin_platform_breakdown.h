#pragma once

// "DEVICE OS · 30d" over a wrapping row of chips: a count and a platform each,
// then the accounts whose platform is not recorded.

#include <QList>
#include <QWidget>

namespace lectorio {

struct PlatformShare;

class AdminPlatformBreakdown final : public QWidget {
    Q_OBJECT
public:
    // countsInstalls: the chips count devices, else accounts.
    AdminPlatformBreakdown(const QList<PlatformShare> &platforms, qint64 notRecorded, const QString &windowLabel,
                           bool countsInstalls, QWidget *parent = nullptr);
    // "430 Windows", "2 not recorded", in order.
    [[nodiscard]] QStringList chipTexts() const { return _chips; }

private:
    QStringList _chips;
};

} // namespace lectorio
