#pragma once

// The seven days of the current week, Monday first, as day coins under
// their weekday letters; today's cell is tinted green.

#include "services/devotional/progress/devotional_streak_models.h"

#include <QList>
#include <QWidget>

namespace lectorio {

class DevotionalWeekStrip final : public QWidget {
    Q_OBJECT
public:
    explicit DevotionalWeekStrip(QList<DevotionalDayMark> marks, QWidget *parent = nullptr);

    [[nodiscard]] const QList<DevotionalDayMark> &marks() const { return _marks; }

private:
    QList<DevotionalDayMark> _marks;
};

// One day of the strip: its letter and, 8 below, a coin of 32.
class DevotionalWeekDayCell final : public QWidget {
    Q_OBJECT
public:
    explicit DevotionalWeekDayCell(DevotionalDayMark mark, QWidget *parent = nullptr);

    [[nodiscard]] bool isToday() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DevotionalDayMark _mark;
};

// Today's green tint behind a cell's coin.
[[nodiscard]] bool isDevotionalToday(const DevotionalDayMark &mark);

} // namespace lectorio
