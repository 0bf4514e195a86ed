/*
 * Turns one usage report into a card of summary, section bars, an opens line and a footnote. The
 * text functions hold no state and build plain strings from the models, while the constructor lays
 * them out once, so a new report needs a new card. Blocks without data are left out, and one
 * activity test decides both the summary's wording and whether the footnote appears.
 */
#include "features/admin/presentation/widgets/admin_insights_card.h"

#include "features/admin/application/admin_insights_models.h"
#include "features/admin/presentation/widgets/admin_bible_card.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_funnel_row.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

const QString kInsightsFootnote = QStringLiteral(
    "Bar = people who scrolled the card at least half into view · detail = views, people who tapped or dragged inside "
    "it, and average time on screen per person. Guests are included; the clock stops while the page is covered or the "
    "app is in the background.");

// People and days are not consulted: a report with no sections and zero opens counts as empty
// whatever its other counters hold.
bool hasInsightsActivity(const InsightsUsage &usage)
{
    return !usage.sections.isEmpty() || usage.opens != 0;
}

} // namespace

QString adminInsightsOpensLine(const QList<InsightsOpens> &scopes, const QList<InsightsOpens> &books)
{
    QStringList scopeParts;
    for (const InsightsOpens &scope : scopes)
        scopeParts << QStringLiteral("%1 scope %2").arg(scope.label()).arg(scope.opens);
    QStringList bookParts;
    for (const InsightsOpens &book : books)
        bookParts << QStringLiteral("%1 %2").arg(book.label()).arg(book.opens);
    // Either half may be missing, and the dash is added only when both exist: books alone give
    // "Genesis 3", scopes alone "Book scope 4", and two empty lists an empty string.
    const QString scopePart = scopeParts.join(QStringLiteral(" · "));
    if (bookParts.isEmpty())
        return scopePart;
    const QString bookPart = bookParts.join(QStringLiteral(", "));
    return scopePart.isEmpty() ? bookPart : scopePart + QStringLiteral(" — ") + bookPart;
}

QString adminInsightsDetail(qint64 views, qint64 touchedPeople, qint64 avgSeconds)
{
    QStringList parts{adminCounted(views, QStringLiteral("view"), QStringLiteral("views"))};
    // Zero touches and an empty time text drop their part rather than show a zero, so 5 views with
    // neither give just "5 views".
    if (touchedPeople > 0)
        parts << QStringLiteral("%1 touched").arg(touchedPeople);
    if (const QString time = adminSecondsText(avgSeconds); !time.isEmpty())
        parts << time;
    return parts.join(QStringLiteral(" · "));
}

QString adminInsightsSummary(const InsightsUsage &usage)
{
    if (!hasInsightsActivity(usage))
        return QStringLiteral("No Insights activity recorded yet — rows appear once readers are on a build that reports it.");
    return QStringLiteral("%1 people · %2 page opens · %3 sections · %4 days with activity")
        .arg(usage.people)
        .arg(usage.opens)
        .arg(usage.sectionCount)
        .arg(usage.days);
}

AdminInsightsCard::AdminInsightsCard(const InsightsUsage &usage, const QString &windowLabel, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminInsightsCard"));
    QVBoxLayout *column = adminCardColumn(this, QStringLiteral("Insights sections"), windowLabel);
    column->addWidget(adminMutedText(adminInsightsSummary(usage)));
    if (!usage.sections.isEmpty()) {
        column->addSpacing(8);
        column->addWidget(adminSectionLabel(QStringLiteral("SECTIONS BY PEOPLE")));
        // Rows are measured against the first section, not a total, so the order of the list
        // matters: with 40 people in the first and 10 in the second, the second row is given 10 of
        // 40. first() is reached only inside the loop, where the list has an entry.
        for (const SectionUsage &section : usage.sections)
            column->addWidget(new AdminFunnelRow(insightsSectionLabel(section.section), section.people,
                                                 usage.sections.first().people, false, nullptr,
                                                 adminInsightsDetail(section.views, section.touchedPeople,
                                                                     section.avgSeconds)));
    }
    if (!usage.scopes.isEmpty() || !usage.books.isEmpty()) {
        column->addSpacing(8);
        column->addWidget(adminSectionLabel(QStringLiteral("OPENED AT")));
        column->addWidget(new KitText(adminInsightsOpensLine(usage.scopes, usage.books), {.font = kitFont(13)}));
    }
    if (hasInsightsActivity(usage)) {
        column->addSpacing(6);
        column->addWidget(adminMutedText(kInsightsFootnote, 11));
    }
}

} // namespace lectorio
