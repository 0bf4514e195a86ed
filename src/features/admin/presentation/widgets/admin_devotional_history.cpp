/*
 * Builds the block of older devotional figures and hands it back as one parentless widget.
 * adminDevotionalHistorySections uses the counts in usage.history to decide which sections appear,
 * then fills them from the matching parts of DevotionalUsage. AdminDevotionalProgressRows keeps
 * its two totals as members because its note is rewritten when the group opens or closes; the rest
 * is built by free functions that keep no state.
 */
#include "features/admin/presentation/widgets/admin_devotional_history.h"

#include "features/admin/application/admin_devotional_models.h"
#include "features/admin/presentation/widgets/admin_bible_card.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_funnel_row.h"
#include "features/admin/presentation/widgets/admin_onboarding_funnel_rows.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"

#include <QMap>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// Key of the complete journey in the progress data and, less one, the first of the shorter rows.
// The texts "All 8 steps" and "all eight" spell the number out, so a change here has to reach them
// too.
constexpr qint64 kJourneySteps = 8;

// Drops steps with neither views nor completions, then scales the bars to the largest done count.
// With 40 and 10 completions the bars are full and a quarter full; a step that was viewed but not
// finished keeps its row with an unfilled bar.
QWidget *devotionalStepRows(const QList<DevotionalStepUsage> &steps)
{
    auto *group = new QWidget;
    auto *column = flushColumn(group, 0);
    QList<DevotionalStepUsage> kept;
    for (const DevotionalStepUsage &step : steps)
        if (step.viewed > 0 || step.done > 0)
            kept << step;
    if (kept.isEmpty()) {
        column->addWidget(adminNote(QStringLiteral("No step activity yet — rows appear as readers open the journey.")));
        return group;
    }
    // Stays 0 when the kept steps have views alone; adminFunnelRatio turns that base into empty
    // bars instead of dividing by zero.
    qint64 top = 0;
    for (const DevotionalStepUsage &step : kept)
        top = std::max(top, step.done);
    for (const DevotionalStepUsage &step : kept)
        column->addWidget(new AdminFunnelRow(step.label(), step.done, top, false, nullptr, adminDevotionalStepDetail(step)));
    column->addWidget(adminNote(QStringLiteral(
        "Bar = completions · detail = views, people, average active viewing per view (clock pauses while backgrounded).")));
    return group;
}

// Joins the levels in the order they arrive. An empty list would leave the heading with nothing
// after it, which is why the caller checks levels first.
QString deepestJourneyLine(const DevotionalUsage &usage)
{
    QStringList levels;
    for (const DevotionalLevelShare &level : usage.levels)
        levels << QStringLiteral("%1 ×%2").arg(level.label()).arg(level.users);
    return QStringLiteral("Deepest journey in a day: ") + levels.join(QStringLiteral(" · "));
}

} // namespace

QString adminDevotionalStepDetail(const DevotionalStepUsage &step)
{
    QStringList parts{QStringLiteral("%1 viewed").arg(step.viewed),
                      adminCounted(step.users, QStringLiteral("person"), QStringLiteral("people"))};
    // The time is left out when avgMs holds nothing or zero, so the text then ends after the
    // people, as in "120 viewed · 3 people".
    if (step.avgMs && *step.avgMs > 0)
        parts << formatDwellMs(*step.avgMs);
    return parts.join(QStringLiteral(" · "));
}

AdminDevotionalProgressRows::AdminDevotionalProgressRows(const QList<DevotionalProgressShare> &progress, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminDevotionalProgressRows"));
    auto *column = flushColumn(this, 0);
    // Indexed by step count so that counts absent from the data can still get a row with 0. insert
    // replaces, so for a repeated step count the last share wins.
    QMap<qint64, qint64> bySteps;
    for (const DevotionalProgressShare &share : progress)
        bySteps.insert(share.steps, share.days);
    // _sum is the whole for the note's percentage, top the base for the bars. With 30 days at
    // eight steps and 10 at three, _sum is 40 and top 30: the head's bar is full, the three-step
    // bar a third, and the note takes 30 of 40.
    qint64 top = 0;
    for (qint64 days : bySteps) {
        _sum += days;
        top = std::max(top, days);
    }
    _all = bySteps.value(kJourneySteps, 0);
    if (_sum == 0) {
        column->addWidget(adminNote(QStringLiteral("No finished steps yet — rows appear as readers complete steps.")));
        return;
    }
    // Seven rows from 7 down to 1, measured against the same top as the head so that lengths
    // compare once the group is open.
    QList<QWidget *> shorter;
    for (qint64 n = kJourneySteps - 1; n >= 1; --n)
        shorter << new AdminFunnelRow(QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("step") : QStringLiteral("steps")),
                                      bySteps.value(n, 0), top, true);
    auto *head = new AdminExpandableFunnelRow(QStringLiteral("All 8 steps"), _all, top, shorter, QString());
    column->addWidget(head);
    KitText *note = adminNote(noteFor(false));
    column->addWidget(note);
    // note is the context object, so the connection ends with it.
    connect(head, &AdminExpandableFunnelRow::expandedChanged, note,
            [this, note](bool expanded) { note->setText(noteFor(expanded)); });
}

QString AdminDevotionalProgressRows::noteFor(bool expanded) const
{
    // Covers calls on a widget whose constructor returned early; adminPercent is then not asked
    // for a share of zero.
    if (_sum == 0)
        return {};
    return QStringLiteral("Person-days by steps of the first journey finished · %1% finished all eight%2")
        .arg(adminPercent(_all, _sum))
        .arg(expanded ? QStringLiteral(".") : QStringLiteral(" · tap to see the rest."));
}

QWidget *adminDevotionalHistorySections(const DevotionalUsage &usage)
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("AdminDevotionalHistorySections"));
    auto *column = flushColumn(block, 6);
    const DevotionalHistory &history = usage.history;
    // The empty case still returns a widget, so callers can add the result without a null check.
    // The explicit hide also holds when the parent is shown later.
    if (history.isEmpty()) {
        block->setVisible(false);
        return block;
    }
    column->addWidget(adminCardDivider());
    column->addWidget(adminSectionLabel(QStringLiteral("BEFORE THE REDESIGN")));
    column->addWidget(new KitText(
        QStringLiteral("The eight-step journey was cut to one Scripture reading on 18 Sep 2026, and its quizzes moved to "
                       "Paths. These rows are the window's pre-redesign days only — they disappear once the window no "
                       "longer reaches back that far."),
        {.font = kitFont(10.5), .colour = &AppColors::textMuted, .lineHeight = 1.35}));
    // Right plus wrong is the whole the percentage is taken of, so with neither the line is
    // dropped.
    const qint64 answered = usage.quizRight + usage.quizWrong;
    if (history.quizAnswers > 0 && answered > 0)
        column->addWidget(new KitText(QStringLiteral("Quiz accuracy %1% over %2 answers.")
                                          .arg(adminPercent(usage.quizRight, answered))
                                          .arg(history.quizAnswers),
                                      {.font = kitFont(12), .colour = &AppColors::textSecondary}));
    if (history.multiLevelUsers > 0 && !usage.levels.isEmpty())
        column->addWidget(adminMutedText(deepestJourneyLine(usage), 11.5));
    // Both groups hang on journeyDays, so without it their headings and their empty-state notes
    // stay away too.
    if (history.journeyDays > 0) {
        column->addWidget(adminSectionLabel(QStringLiteral("STEPS FINISHED PER DAY")));
        column->addWidget(new AdminDevotionalProgressRows(usage.progress));
        column->addWidget(adminSectionLabel(QStringLiteral("BY STEP")));
        column->addWidget(devotionalStepRows(usage.steps));
    }
    return block;
}

} // namespace lectorio
