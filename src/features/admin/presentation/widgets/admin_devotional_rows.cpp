/*
 * Turns devotional aggregates into groups of funnel rows and the sentences around them. The widget
 * builders share one shape: devotionalGroup makes a parentless container, rows or texts go into
 * its column, and the container is returned to the caller, who has to give it a parent. The plan
 * and reading groups stop at a single note when there is nothing to show. Plan and streak bars are
 * scaled to the largest count in their group, cohort bars to the number of people. The text
 * functions read nothing but their arguments, so they work without a widget.
 */
#include "features/admin/presentation/widgets/admin_devotional_rows.h"

#include "features/admin/application/admin_devotional_parts.h"
#include "features/admin/application/admin_devotional_plan.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_funnel_row.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"

#include <QMap>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// Hands back two results: the new container through the reference and its column as the return
// value. The layout belongs to the container, so callers return group alone.
QVBoxLayout *devotionalGroup(QWidget *&group)
{
    group = new QWidget;
    auto *column = flushColumn(group, 0);
    return column;
}

// Answers "0%" for an empty whole before adminPercent is reached, so a cohort without people still
// gets readable rows.
QString percentText(qint64 part, qint64 whole)
{
    return QStringLiteral("%1%").arg(whole == 0 ? 0 : adminPercent(part, whole));
}

} // namespace

// Ids are matched exactly, case included. An unknown one is shown as it came, so a new depth still
// gets a labelled row.
QString adminDepthLabel(const QString &depth)
{
    if (depth == QLatin1String("verse"))
        return QStringLiteral("One verse");
    if (depth == QLatin1String("passage"))
        return QStringLiteral("Short passage");
    if (depth == QLatin1String("chapter"))
        return QStringLiteral("Whole chapter");
    return depth;
}

// The first clause is fixed; the read-through share and the legend for indented rows join it when
// they apply. With 30 users on read-through modes and 10 on others, the share is 30 of 40.
QString adminPlanNote(const QList<DevotionalModeShare> &modes, const QList<DevotionalDepthShare> &depths)
{
    QStringList parts{QStringLiteral("Each person counted once, by the plan their latest day reports")};
    qint64 all = 0;
    qint64 readThrough = 0;
    for (const DevotionalModeShare &mode : modes) {
        all += mode.users;
        if (mode.isReadThrough())
            readThrough += mode.users;
    }
    // Without users in the modes there is no whole to take a share of, for instance when depths
    // alone were reported.
    if (all >= 1)
        parts << QStringLiteral("%1% are on a read-through plan rather than a verse a day").arg(adminPercent(readThrough, all));
    if (!depths.isEmpty())
        parts << QStringLiteral("indented rows = reading depth");
    return parts.join(QStringLiteral(" · "));
}

// Adds a clause for each further non-zero count, with the verb matched to one or many, and closes
// with a full stop. 12 reading days, one reader and no finishers give "12 person-days finished the
// reading · 1 person has a read-through under way."
QString adminReadingLine(const DevotionalReadingProgress &reading)
{
    QString line = QStringLiteral("%1 person-days finished the reading").arg(reading.readingDays);
    if (reading.readers >= 1)
        line += QStringLiteral(" · %1 %2 a read-through under way")
                    .arg(reading.readers)
                    .arg(reading.readers == 1 ? QStringLiteral("person has") : QStringLiteral("people have"));
    if (reading.finishers >= 1)
        line += QStringLiteral(" · %1 %2 finished a whole book")
                    .arg(reading.finishers)
                    .arg(reading.finishers == 1 ? QStringLiteral("has") : QStringLiteral("have"));
    return line + QLatin1Char('.');
}

// Either clause can be missing; without both the result is an empty string.
QString adminReadingNote(const DevotionalReadingProgress &reading, qint64 bankedDays)
{
    QStringList parts;
    if (reading.chapters > 0)
        parts << QStringLiteral("%1 chapters covered across every reader").arg(reading.chapters);
    // Banked days beyond the finished readings: 50 banked and 42 read leave 8. A zero or negative
    // difference adds no clause.
    if (const qint64 more = bankedDays - reading.readingDays; more > 0)
        parts << QStringLiteral("%1 more person-days banked the streak without finishing a reading — those are Paths").arg(more);
    return parts.join(QStringLiteral(" · "));
}

QWidget *adminDevotionalPlanRows(const QList<DevotionalModeShare> &modes, const QList<DevotionalDepthShare> &depths)
{
    QWidget *group = nullptr;
    QVBoxLayout *column = devotionalGroup(group);
    // One list on its own is enough to draw rows; the note stands in when both are empty.
    if (modes.isEmpty() && depths.isEmpty()) {
        column->addWidget(
            adminNote(QStringLiteral("No reading plan reported yet — rows appear once readers are on a build that sends it.")));
        return group;
    }
    // Modes and depths share one base, so an indented depth bar compares with the plan bars above
    // it. Modes of 40 and 10 and a depth of 25 give top 40 and bars filled to 100%, 25% and 62.5%.
    qint64 top = 0;
    for (const DevotionalModeShare &mode : modes)
        top = std::max(top, mode.users);
    for (const DevotionalDepthShare &depth : depths)
        top = std::max(top, depth.users);
    for (const DevotionalModeShare &mode : modes)
        column->addWidget(new AdminFunnelRow(mode.label(), mode.users, top));
    for (const DevotionalDepthShare &depth : depths)
        column->addWidget(new AdminFunnelRow(adminDepthLabel(depth.depth), depth.users, top, true));
    column->addWidget(adminNote(adminPlanNote(modes, depths)));
    return group;
}

QWidget *adminDevotionalReadingRows(const DevotionalReadingProgress &reading, qint64 bankedDays)
{
    QWidget *group = nullptr;
    QVBoxLayout *column = devotionalGroup(group);
    // Replaces the zero spacing from devotionalGroup, since this group stacks two texts instead of
    // funnel rows that carry their own bottom margin.
    column->setSpacing(4);
    // Both counts have to be zero: a reader midway through a read-through gets the line even
    // before a reading day is finished.
    if (reading.readers == 0 && reading.readingDays == 0) {
        column->addWidget(adminNote(QStringLiteral("No completed readings yet in this window.")));
        return group;
    }
    column->addWidget(new KitText(adminReadingLine(reading),
                                  {.font = kitFont(12), .colour = &AppColors::textSecondary, .lineHeight = 1.4}));
    column->addWidget(adminNote(adminReadingNote(reading, bankedDays)));
    return group;
}

QWidget *adminDevotionalStreakRows(const QList<DevotionalStreakBucket> &streaks, qint64 longestStreak)
{
    QWidget *group = nullptr;
    QVBoxLayout *column = devotionalGroup(group);
    // Bucket ids, not day counts, are the keys. The map lets a bucket absent from the data show as
    // 0 below; a repeated id keeps its last value.
    QMap<qint64, qint64> byBucket;
    for (const DevotionalStreakBucket &bucket : streaks)
        byBucket.insert(bucket.bucket, bucket.users);
    qint64 top = 0;
    for (qint64 users : byBucket)
        top = std::max(top, users);
    // Longest streak first, lapsed readers last and indented. The ids must match those in the
    // report: a bucket without an entry here gets no row, though its users still count towards
    // top.
    const QList<std::pair<qint64, QString>> rows{{4, QStringLiteral("30+ days")},
                                                 {3, QStringLiteral("7\u201329 days")},
                                                 {2, QStringLiteral("2\u20136 days")},
                                                 {1, QStringLiteral("1 day")},
                                                 {0, QStringLiteral("No streak")}};
    for (const auto &[bucket, label] : rows)
        column->addWidget(new AdminFunnelRow(label, byBucket.value(bucket, 0), top, bucket == 0));
    QString note = QStringLiteral("Each person counted once by their latest report · \"No streak\" = lapsed since");
    // Below 1 there is no longest streak to quote, so the sentence just ends.
    note += longestStreak < 1 ? QStringLiteral(".") : QStringLiteral(" · longest seen: %1 days.").arg(longestStreak);
    column->addWidget(adminNote(note));
    return group;
}

// Bar and percentage both use people as the base, so a row is a share of the whole cohort and not
// of the row above it. With 40 people, a count of 10 fills a quarter of the bar.
QWidget *adminCohortRows(const QList<std::pair<QString, qint64>> &rows, qint64 people, const QString &footnote)
{
    QWidget *group = nullptr;
    QVBoxLayout *column = devotionalGroup(group);
    for (const auto &[label, count] : rows)
        column->addWidget(new AdminFunnelRow(label, count, people, false, nullptr, percentText(count, people)));
    column->addWidget(new KitText(footnote, {.font = kitFont(10.5), .colour = &AppColors::textMuted, .lineHeight = 1.35}));
    return group;
}

// The footnote states the cohort size because the rows show their counts and shares but not the
// base they are measured against.
QWidget *adminDevotionalRetentionRows(const DevotionalRetention &retention)
{
    return adminCohortRows({{QStringLiteral("Banked day one"), retention.bankedDay1},
                            {QStringLiteral("Opened on day two"), retention.openedDay2},
                            {QStringLiteral("Banked day two"), retention.bankedDay2},
                            {QStringLiteral("Came back within a week"), retention.returnedWithin7},
                            {QStringLiteral("Came back at all"), retention.returnedAny}},
                           retention.people,
                           QStringLiteral("Cohort = %1 people whose first devotional day was in this window and at least "
                                          "three days ago · a person is their account, or their install when signed out.")
                               .arg(retention.people));
}

} // namespace lectorio
