/*
 * Turns the parts of a Paths report into groups of bar rows, each returned as one widget for the
 * card to place. The mode, accuracy and scope builders share a pattern: drop the rows with a zero
 * count, show a single note if none is left, else find the largest count and measure every bar
 * against it. The reach group is plain text, and the retention group hands its counts to
 * adminCohortRows. The text functions at the top are kept apart from the widgets, so wording can
 * be checked without building any.
 */
#include "features/admin/presentation/widgets/admin_paths_rows.h"

#include "features/admin/application/admin_paths_parts.h"
#include "features/admin/presentation/widgets/admin_bible_card.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_devotional_rows.h"
#include "features/admin/presentation/widgets/admin_funnel_row.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// Hands back two things: the new widget through the reference and its column as the result. The
// widget has no parent, so whoever receives the group owns it until a layout takes it.
QVBoxLayout *pathsGroup(QWidget *&group)
{
    group = new QWidget;
    auto *column = flushColumn(group, 0);
    return column;
}

QString peopleText(qint64 users)
{
    return adminCounted(users, QStringLiteral("person"), QStringLiteral("people"));
}

// A mode not named here is shown by its raw key, so a new one still gets a readable row rather
// than an empty label.
QString modeLabel(const QString &mode)
{
    if (mode == QLatin1String("trivia"))
        return QStringLiteral("Bible Trivia");
    if (mode == QLatin1String("catechism"))
        return QStringLiteral("Catechism");
    return mode;
}

} // namespace

// The average time is optional. A missing or zero average leaves just the people, as in "3
// people", instead of claiming a time of nothing.
QString adminPathsModeDetail(const PathsModeUsage &mode)
{
    QString detail = peopleText(mode.users);
    if (mode.avgMs && *mode.avgMs > 0)
        detail += QStringLiteral(" · ") + formatDwellMs(*mode.avgMs);
    return detail;
}

// With 34 right of 50 answered by 12 people this reads "68% right · 12 people". A row without
// answers has no percentage to give and falls back to the people; adminPathsAccuracyRows filters
// such rows out first, so that case matters to direct callers.
QString adminPathsAccuracyDetail(const PathsAccuracyRow &row)
{
    if (row.answered == 0)
        return peopleText(row.users);
    return QStringLiteral("%1% right · %2").arg(adminPercent(row.right, row.answered)).arg(peopleText(row.users));
}

// One walker with a median of 3, a furthest of 12 and one whole book gives "1 person has finished
// a chapter · median 3, furthest 12 (1 whole book)." The verb is part of the chosen phrase because
// it changes with the number too.
QString adminPathsReachLine(const PathsReach &reach)
{
    QString line = QStringLiteral("%1 %2 finished a chapter · median %3, furthest %4")
                       .arg(reach.walkers)
                       .arg(reach.walkers == 1 ? QStringLiteral("person has") : QStringLiteral("people have"))
                       .arg(reach.medianChapters)
                       .arg(reach.chaptersDone);
    // Until a whole book is done the bracket is left out, and the full stop is added afterwards so
    // that it closes both forms.
    if (reach.booksDone >= 1)
        line += QStringLiteral(" (%1 whole %2)")
                    .arg(reach.booksDone)
                    .arg(reach.booksDone == 1 ? QStringLiteral("book") : QStringLiteral("books"));
    return line + QLatin1Char('.');
}

QString adminPathsReachNote(const PathsReach &reach)
{
    // The 20 and 10 are fixed words of the sentence, not values from the report, so they must be
    // edited here if the achievements change.
    return QStringLiteral("Furthest catechism walk: %1 %2 · best runs %3 Medium, %4 Hard (the two achievements ask for 20 "
                          "and 10).")
        .arg(reach.pathsDone)
        .arg(reach.pathsDone == 1 ? QStringLiteral("path") : QStringLiteral("paths"))
        .arg(reach.bestMediumRun)
        .arg(reach.bestHardRun);
}

QWidget *adminPathsModeRows(const QList<PathsModeUsage> &modes)
{
    QWidget *group = nullptr;
    QVBoxLayout *column = pathsGroup(group);
    // Filtering comes before the maximum, so once the list is known not to be empty the top is at
    // least 1 and can serve as the full length of a bar.
    QList<PathsModeUsage> kept;
    for (const PathsModeUsage &mode : modes)
        if (mode.opens > 0)
            kept << mode;
    // The caller still gets a widget, so the card's block keeps its heading with the note below
    // it.
    if (kept.isEmpty()) {
        column->addWidget(adminNote(QStringLiteral("No mode activity yet — rows appear as readers open the page.")));
        return group;
    }
    // Bars compare the modes with each other, not with a total: 40 and 10 showings are drawn as 40
    // of 40 and 10 of 40.
    qint64 top = 0;
    for (const PathsModeUsage &mode : kept)
        top = std::max(top, mode.opens);
    for (const PathsModeUsage &mode : kept)
        column->addWidget(new AdminFunnelRow(modeLabel(mode.mode), mode.opens, top, false, nullptr, adminPathsModeDetail(mode)));
    column->addWidget(adminNote(QStringLiteral("Bar = times that half was shown · detail = people and average active "
                                                    "time per showing (the clock pauses while backgrounded).")));
    return group;
}

// Serves both difficulties and question kinds; the wording that differs comes in as the empty text
// and the note. Bar length says how much was answered and the detail how well, so a long bar with
// a low percentage is the one to look at.
QWidget *adminPathsAccuracyRows(const QList<PathsAccuracyRow> &rows, const QString &emptyText, const QString &note)
{
    QWidget *group = nullptr;
    QVBoxLayout *column = pathsGroup(group);
    QList<PathsAccuracyRow> kept;
    for (const PathsAccuracyRow &row : rows)
        if (row.answered > 0)
            kept << row;
    if (kept.isEmpty()) {
        column->addWidget(adminNote(emptyText));
        return group;
    }
    qint64 top = 0;
    for (const PathsAccuracyRow &row : kept)
        top = std::max(top, row.answered);
    for (const PathsAccuracyRow &row : kept)
        column->addWidget(new AdminFunnelRow(row.label(), row.answered, top, false, nullptr, adminPathsAccuracyDetail(row)));
    column->addWidget(adminNote(note));
    return group;
}

QWidget *adminPathsScopeRows(const QList<PathsScopeUsage> &scopes, const QList<PathsQuickPlayRow> &quick)
{
    QWidget *group = nullptr;
    QVBoxLayout *column = pathsGroup(group);
    QList<PathsScopeUsage> played;
    for (const PathsScopeUsage &scope : scopes)
        if (scope.rounds > 0)
            played << scope;
    // Judged by the scopes alone: with none played the group ends here, and the quick play rows
    // are not looked at.
    if (played.isEmpty()) {
        column->addWidget(adminNote(QStringLiteral("No rounds dealt yet — rows appear as readers play.")));
        return group;
    }
    qint64 top = 0;
    for (const PathsScopeUsage &scope : played)
        top = std::max(top, scope.rounds);
    for (const PathsScopeUsage &scope : played)
        column->addWidget(new AdminFunnelRow(scope.label(), scope.rounds, top, false, nullptr, peopleText(scope.users)));
    // Remembers whether a quick play row was really added, since the closing note explains
    // indentation and would puzzle a reader with no indented row above it.
    bool anyQuick = false;
    for (const PathsQuickPlayRow &row : quick) {
        if (row.rounds <= 0)
            continue;
        anyQuick = true;
        // Measured against the scopes' top, so the indented bars can be compared with those above.
        // The true argument is what indents the row.
        column->addWidget(new AdminFunnelRow(row.label(), row.rounds, top, true));
    }
    if (anyQuick)
        column->addWidget(adminNote(QStringLiteral("Indented rows = the difficulty Quick play was set to.")));
    return group;
}

QWidget *adminPathsReachRows(const PathsReach &reach)
{
    QWidget *group = nullptr;
    QVBoxLayout *column = pathsGroup(group);
    column->setSpacing(4);
    // Both must be zero for the empty note. Someone who finished catechism paths but no chapter
    // still gets the two lines, the first then counting 0 people.
    if (reach.walkers == 0 && reach.pathsDone == 0) {
        column->addWidget(adminNote(QStringLiteral("No finished chapters or paths yet.")));
        return group;
    }
    column->addWidget(new KitText(adminPathsReachLine(reach), {.font = kitFont(12), .colour = &AppColors::textSecondary}));
    column->addWidget(adminNote(adminPathsReachNote(reach)));
    return group;
}

QWidget *adminPathsRetentionRows(const PathsRetention &retention)
{
    // Every step is set against the whole cohort rather than the step before it: with 50 people,
    // 20 returning on day two and 10 finishing then are 20 of 50 and 10 of 50. The cohort size is
    // passed twice, once as that base and once for the note's text.
    return adminCohortRows({{QStringLiteral("Finished something on day one"), retention.finishedDay1},
                            {QStringLiteral("Came back on day two"), retention.returnedDay2},
                            {QStringLiteral("Finished something on day two"), retention.finishedDay2},
                            {QStringLiteral("Came back within a week"), retention.returnedWithin7},
                            {QStringLiteral("Came back at all"), retention.returnedAny}},
                           retention.people,
                           QStringLiteral("Cohort = %1 people whose first Paths day was in this window and at least three "
                                          "days ago · \"finished\" is a trivia round or a catechism path · a person is "
                                          "their account, or their install when signed out.")
                               .arg(retention.people));
}

} // namespace lectorio
