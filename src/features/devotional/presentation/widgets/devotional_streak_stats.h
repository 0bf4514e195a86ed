#pragma once

// "Your streak": the current and best runs and this month's banked days
// against the days gone by.

#include <QString>
#include <QWidget>

namespace lectorio {

struct DevotionalStreakFigures {
    int current = 0;
    int best = 0;
    int monthDays = 0;
    int dayOfMonth = 0;
};

class DevotionalStreakStats final : public QWidget {
    Q_OBJECT
public:
    // A host that titles the block itself ("Your streak") leaves its heading out.
    enum class Heading { shown, left };
    explicit DevotionalStreakStats(DevotionalStreakFigures figures, Heading heading = Heading::shown,
                                   QWidget *parent = nullptr);

    // "1 day", else "N days".
    [[nodiscard]] static QString daysText(int days);
    // monthDays ÷ dayOfMonth (a day of 0 counts as 1), clamped to 0..1.
    [[nodiscard]] static double monthShare(const DevotionalStreakFigures &figures);
    // "12 / 14 days completed".
    [[nodiscard]] static QString monthText(const DevotionalStreakFigures &figures);
};

} // namespace lectorio
