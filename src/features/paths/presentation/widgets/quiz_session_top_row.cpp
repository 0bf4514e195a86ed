/*
 * Lays out back, title and streak chip in one row, and opens the streak report. Both callbacks are
 * moved straight into the tap surfaces, so the row handles no taps itself. The streak count is
 * read once, in the constructor, and has no setter; a changed streak needs a new row. The report
 * is a free coroutine that takes the store, not the row.
 */
#include "features/paths/presentation/widgets/quiz_session_top_row.h"
#include "shared/widgets/shell/assistant_orb_clearance.h"

#include "services/devotional/progress/devotional_step.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "features/living_scene/presentation/widgets/scene_foreground.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>

namespace lectorio {

QuizSessionTopRow::QuizSessionTopRow(QString title, int streak, std::function<void()> onBack,
                                     std::function<void()> onStreak, bool onScene, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QuizSessionTopRow"));
    auto *row = flushRow(this, 4);
    _back = new TapSurface(std::move(onBack));
    _back->setFixedSize(44, 44);
    _back->setToolTip(QStringLiteral("Back"));
    _back->setAccessibleName(QStringLiteral("Back"));
    auto *arrow = flushRow(_back);
    // Both inks are passed as functions rather than as finished colours; which function is used is
    // settled here, so onScene can't change later.
    const ColourRole ink = onScene ? ColourRole([] { return QColor::fromRgba(SceneForeground::text); })
                                   : ColourRole(&AppColors::text);
    arrow->addWidget(new KitIcon(QStringLiteral("arrow_back"), 22, ink), 0, Qt::AlignCenter);
    row->addWidget(_back);
    const ColourRole muted = onScene ? ColourRole([] { return QColor::fromRgba(SceneForeground::textMuted); })
                                     : ColourRole(&AppColors::textMuted);
    _title = new KitText(std::move(title), {.font = kitFont(12, QFont::Bold), .colour = muted, .maxLines = 1,
                                            .wrap = false});
    // The title alone stretches, which pushes the streak chip to the far end of the row.
    row->addWidget(_title, 1);
    _streak = new TapSurface(std::move(onStreak));
    _streak->setAccessibleName(streakLabel(streak));
    auto *chip = flushRow(_streak);
    chip->addWidget(new DevotionalStreakChips(streak, 40));
    row->addWidget(_streak);
    keepClearOfAssistantOrb(*this);
}

QString QuizSessionTopRow::title() const { return _title->text(); }

QString QuizSessionTopRow::streakLabel(int streak)
{
    // Exactly 1 takes the singular; 0 gives "Streak: 0 days".
    return QStringLiteral("Streak: %1 %2").arg(streak).arg(streak == 1 ? QStringLiteral("day") : QStringLiteral("days"));
}

// The coroutine holds the store by reference and passes it on to the sheet, so the caller keeps
// the store alive until the task ends. The context is a QPointer and turns null if its widget goes
// first.
QCoro::Task<> showQuizStreakReport(QPointer<QWidget> context, const DevotionalStreakStore &streak)
{
    const DevotionalLevelProgress progress = devotionalLevelProgress(streak, 1);
    auto showing = showDevotionalStatsSheet(context, progress.done, streak, progress.total);
    co_await std::move(showing);
}

} // namespace lectorio
