#pragma once

// The devotional card's last block while the window reaches back before the
// devotional became one reading: quiz accuracy, the deepest journey in a day,
// steps finished per day (opening on the shorter days) and use by step.

#include <QList>
#include <QString>
#include <QWidget>

namespace lectorio {

struct DevotionalUsage;
struct DevotionalProgressShare;
struct DevotionalStepUsage;

// "120 viewed · 3 people · 4.2s".
[[nodiscard]] QString adminDevotionalStepDetail(const DevotionalStepUsage &step);

// "All 8 steps" over the seven shorter days, which open under it.
class AdminDevotionalProgressRows final : public QWidget {
    Q_OBJECT
public:
    explicit AdminDevotionalProgressRows(const QList<DevotionalProgressShare> &progress, QWidget *parent = nullptr);
    // The note's text for the group open or closed; empty without finished steps.
    [[nodiscard]] QString noteFor(bool expanded) const;

private:
    qint64 _all = 0;
    qint64 _sum = 0;
};

// Nothing at all while the history is empty.
[[nodiscard]] QWidget *adminDevotionalHistorySections(const DevotionalUsage &usage);

} // namespace lectorio
