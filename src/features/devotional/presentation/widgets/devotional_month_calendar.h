#pragma once

// The days of one month in a Monday-first grid of day coins under the
// month's English name and the weekday letters.

#include "services/devotional/progress/devotional_streak_models.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace lectorio {

class DevotionalMonthCalendar final : public QWidget {
    Q_OBJECT
public:
    explicit DevotionalMonthCalendar(QList<DevotionalDayMark> marks, QWidget *parent = nullptr);

    // Blanks before the first day up to its weekday, the days, then blanks
    // to a whole number of weeks; empty for no marks.
    [[nodiscard]] static QList<std::optional<DevotionalDayMark>> places(const QList<DevotionalDayMark> &marks);
    // "November 2026", in English whatever the locale; empty for no marks.
    [[nodiscard]] static QString title(const QList<DevotionalDayMark> &marks);

private:
    QList<DevotionalDayMark> _marks;
};

// One day of the grid: a coin of 34 in a box 46 high with 4 around.
class DevotionalMonthDayCell final : public QWidget {
    Q_OBJECT
public:
    explicit DevotionalMonthDayCell(DevotionalDayMark mark, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DevotionalDayMark _mark;
};

} // namespace lectorio
