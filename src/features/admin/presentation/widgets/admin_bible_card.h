#pragma once

// Activity on the Bible page: who opened it, where the drawer was opened
// from, the panels inside it and the page's actions by taps.

#include <QString>
#include <QWidget>

namespace lectorio {

struct BibleUsage;

// "3 people · 9 page opens · 2 opened a drawer (67%) · 4 days with activity".
[[nodiscard]] QString adminBibleSummary(const BibleUsage &usage);
// "1 open", then "89s" up to 89 seconds or whole minutes from 90 ("2m"); no time at 0.
[[nodiscard]] QString adminPanelDetail(qint64 opens, qint64 avgSeconds);
// The time part of a detail, or empty for 0 seconds or less.
[[nodiscard]] QString adminSecondsText(qint64 seconds);
// "people" unless exactly one.
[[nodiscard]] QString adminCounted(qint64 count, const QString &one, const QString &many);

class AdminBibleCard final : public QWidget {
    Q_OBJECT
public:
    AdminBibleCard(const BibleUsage &usage, const QString &windowLabel, QWidget *parent = nullptr);
};

} // namespace lectorio
