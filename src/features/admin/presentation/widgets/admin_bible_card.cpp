/*
 * Builds the card for one Bible usage record: a summary line, up to three groups of bars and a
 * footnote. A group whose list is empty is left out with its heading, and an empty record gets a
 * single muted line instead of all this. Each row receives its own figure together with that of
 * the first row in its group, so the order of the lists matters. The text helpers are free
 * functions without shared state, and the constructor puts their results into the rows.
 */
#include "features/admin/presentation/widgets/admin_bible_card.h"

#include "features/admin/application/admin_bible_labels.h"
#include "features/admin/application/admin_bible_models.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_funnel_row.h"

#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// Limits the actions group alone; the actions beyond it are summed up in one closing line.
constexpr qsizetype kShownActions = 12;

const QString kBibleFootnote = QStringLiteral(
    "Drawer and panel bars = people; the action bar = taps, with people as the detail. Panel time is how long a panel "
    "was the one on screen inside an open drawer, averaged per person. Reading is not counted: nothing is logged for "
    "scrolling or for chapters reached by scrolling. Guests are included; the clock stops while the app is in the "
    "background.");

} // namespace

QString adminCounted(qint64 count, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

QString adminSecondsText(qint64 seconds)
{
    // Halves round up, so 90 seconds (1.5) give "2m", 149 still "2m" and 150 "3m". "1m" cannot
    // appear, as anything shorter than 90 stays in seconds.
    if (seconds >= 90)
        return QStringLiteral("%1m").arg(std::lround(double(seconds) / 60.0));
    if (seconds >= 1)
        return QStringLiteral("%1s").arg(seconds);
    return {};
}

QString adminPanelDetail(qint64 opens, qint64 avgSeconds)
{
    QStringList parts{adminCounted(opens, QStringLiteral("open"), QStringLiteral("opens"))};
    // An empty time is not added, so no separator is left hanging: 3 opens at 45 seconds give "3
    // opens · 45s", at 0 seconds just "3 opens".
    if (const QString time = adminSecondsText(avgSeconds); !time.isEmpty())
        parts << time;
    return parts.join(QStringLiteral(" · "));
}

QString adminBibleSummary(const BibleUsage &usage)
{
    const std::optional<qint64> share = usage.sheetSharePercent();
    // With no share to show, the brackets go as well. The % after %2 is not followed by a digit,
    // so arg() leaves it as a plain percent sign.
    const QString drawer = share ? QStringLiteral("%1 opened a drawer (%2%)").arg(usage.sheetPeople).arg(*share)
                                 : QStringLiteral("%1 opened a drawer").arg(usage.sheetPeople);
    return QStringList{adminCounted(usage.people, QStringLiteral("person"), QStringLiteral("people")),
                       adminCounted(usage.opens, QStringLiteral("page open"), QStringLiteral("page opens")), drawer,
                       adminCounted(usage.days, QStringLiteral("day"), QStringLiteral("days")) +
                           QStringLiteral(" with activity")}
        .join(QStringLiteral(" · "));
}

AdminBibleCard::AdminBibleCard(const BibleUsage &usage, const QString &windowLabel, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminBibleCard"));
    QVBoxLayout *column = adminCardColumn(this, QStringLiteral("Bible page"), windowLabel);
    if (usage.isEmpty()) {
        column->addWidget(adminMutedText(QStringLiteral(
            "No Bible page activity recorded yet — rows appear once readers are on a build that reports it.")));
        return;
    }
    column->addWidget(adminMutedText(adminBibleSummary(usage)));
    // Called only once a list is known to hold something, so no heading stands without rows.
    const auto block = [&](const QString &label) {
        column->addSpacing(8);
        column->addWidget(adminSectionLabel(label));
    };
    // This check also protects the first() call below, which needs a list that is not empty; the
    // two later groups rely on the same check.
    if (!usage.sheets.isEmpty()) {
        block(QStringLiteral("DRAWER OPENED FROM"));
        for (const BibleSheetOpens &sheet : usage.sheets)
            column->addWidget(new AdminFunnelRow(
                bibleLabel(bibleSheetSourceLabels(), sheet.source), sheet.people, usage.sheets.first().people, false,
                nullptr, adminCounted(sheet.opens, QStringLiteral("open"), QStringLiteral("opens"))));
    }
    if (!usage.panels.isEmpty()) {
        block(QStringLiteral("INSIDE THE DRAWER"));
        // People set the bar here, while opens and average time go into the detail text.
        for (const BiblePanelUsage &panel : usage.panels)
            column->addWidget(new AdminFunnelRow(bibleLabel(biblePanelLabels(), panel.panel), panel.people,
                                                 usage.panels.first().people, false, nullptr,
                                                 adminPanelDetail(panel.opens, panel.avgSeconds)));
    }
    if (!usage.actions.isEmpty()) {
        block(QStringLiteral("ACTIONS BY TAPS"));
        // first(n) must not ask for more than the list holds, hence the smaller of the two: 5
        // actions give 5 rows, 15 give 12. Unlike the groups above, the bar takes taps and the
        // detail takes people.
        for (const BibleActionUsage &action : usage.actions.first(std::min(usage.actions.size(), kShownActions)))
            column->addWidget(new AdminFunnelRow(bibleLabel(bibleActionLabels(), action.action), action.taps,
                                                 usage.actions.first().taps, false, nullptr,
                                                 adminCounted(action.people, QStringLiteral("person"),
                                                              QStringLiteral("people"))));
        // The size is signed, so a short list gives a negative number and no line: 5 - 12 = -7.
        // With 13 actions the line reads "+ 1 more action", with 15 "+ 3 more actions".
        if (const qsizetype more = usage.actions.size() - kShownActions; more > 0)
            column->addWidget(adminMutedText(
                QStringLiteral("+ %1 more %2").arg(more).arg(more == 1 ? QStringLiteral("action") : QStringLiteral("actions"))));
    }
    column->addSpacing(6);
    column->addWidget(adminMutedText(kBibleFootnote, 11));
}

} // namespace lectorio
