#pragma once

// The devotional tour's slide: where to start, and a sample of the day's
// journey (a week with Thursday to do, a streak of 6 and one Scripture step)
// that never depends on the clock and answers no tap.

#include "services/devotional/progress/devotional_step.h"
#include "services/devotional/progress/devotional_streak_models.h"

#include <QList>
#include <QWidget>

namespace lectorio {

class DevotionalStepTile;

// Monday 5 to Sunday 11 January 2026, Thursday today and still to do; built anew on each call.
[[nodiscard]] QList<DevotionalDayMark> welcomeDevotionalWeek();
// The one Scripture step of the sample day; built anew on each call.
[[nodiscard]] QList<DevotionalStep> welcomeDevotionalJourney();

// The round flame badge with "Where to Start?" and what the devotional page holds.
[[nodiscard]] QWidget *_DevotionalHeader();

// The sample day: streak, week, progress and the journey's step tiles.
class _JourneyPreview final : public QWidget {
    Q_OBJECT
public:
    explicit _JourneyPreview(QWidget *parent = nullptr);

    [[nodiscard]] const QList<DevotionalStepTile *> &tiles() const { return _tiles; }

private:
    QList<DevotionalStepTile *> _tiles;
};

class WelcomeDevotionalSlide final : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeDevotionalSlide(QWidget *parent = nullptr);

    [[nodiscard]] _JourneyPreview *preview() const { return _preview; }

private:
    _JourneyPreview *_preview;
};

} // namespace lectorio
