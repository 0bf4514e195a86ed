/*
 * Turns stored activity entries into display rows for single verses, pairs and clusters. The three
 * builders each walk the entry list, skip entries whose kind or number of references does not fit,
 * and fill their rows through the same helpers for passages, theme shares and dates. The accepted
 * kinds do not overlap, so an entry gives a row in at most one of the three lists. A pair carries
 * its link type twice, as the hub's coarser type and as the study data's type when the stored name
 * is known, and its label and type methods prefer the latter.
 */
#include "features/analyze/application/analysis_activity_history.h"

#include "features/analyze/application/analyze_launch_requests.h"
#include "utils/reference_format.h"

#include <array>

namespace lectorio {

namespace {

// The position here decides a share's hue, and the length caps how many shares a row carries.
constexpr std::array<AnalyzeHue, 3> kShareHues{AnalyzeHue::sky, AnalyzeHue::amber, AnalyzeHue::periwinkle};
constexpr std::array<const char *, 12> kShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

PassageRef _passage(const AnalysisActivityRef &ref)
{
    return {.bookId = ref.id, .book = ref.b, .chapter = ref.c, .verseStart = ref.v, .verseEnd = ref.e};
}

// The first three shares, hued by position; three empty ones of 0 % without any.
QList<ThemeShare> _distribution(const AnalysisActivityEntry &entry)
{
    QList<ThemeShare> shares;
    // Further shares are dropped without rescaling the rest: 40, 25, 15, 12 and 8 become 40, 25
    // and 15, which no longer add up to 100.
    for (qsizetype i = 0; i < entry.shares.size() && i < qsizetype(kShareHues.size()); ++i)
        shares.push_back({.name = entry.shares[i].n, .hue = kShareHues[i], .percent = int(entry.shares[i].p)});
    // Only a wholly empty list is padded; an entry with one share keeps just that one.
    if (shares.isEmpty())
        for (AnalyzeHue hue : kShareHues)
            shares.push_back({.name = {}, .hue = hue, .percent = 0});
    return shares;
}

// Whole calendar days between the two local dates, never divided milliseconds.
QString _when(const QDateTime &at, bool saved, const QDateTime &now)
{
    const QDate date = at.toLocalTime().date();
    // An invalid date has month 0, so the month is clamped to 1 to 12 before it becomes an index;
    // March gives 3 - 1 = 2, "Mar".
    const QString label = QLatin1String(kShortMonths[std::size_t(qBound(1, date.month(), 12) - 1)]) + QLatin1Char(' ') +
                          QString::number(date.day());
    if (saved)
        return QStringLiteral("Saved ") + label;
    // From 23:50 on Mar 4 to 00:10 on Mar 5 counts as one day, hence "Yesterday". An entry dated
    // after now gives a negative count and falls under "Today".
    const qint64 days = date.daysTo(now.toLocalTime().date());
    if (days < 1)
        return QStringLiteral("Today");
    if (days == 1)
        return QStringLiteral("Yesterday");
    if (days <= 6)
        return QString::number(days) + QStringLiteral(" days ago");
    return label;
}

// Two stored names share the prophecy type; a missing or unknown name becomes thematic.
AnalyzeLinkType _analyzeType(const std::optional<QString> &type)
{
    if (!type)
        return AnalyzeLinkType::thematic;
    if (*type == QLatin1String("typology"))
        return AnalyzeLinkType::typology;
    if (*type == QLatin1String("quotation"))
        return AnalyzeLinkType::quotation;
    if (*type == QLatin1String("fulfillment") || *type == QLatin1String("prophecy"))
        return AnalyzeLinkType::prophecy;
    if (*type == QLatin1String("samePerson"))
        return AnalyzeLinkType::samePerson;
    return AnalyzeLinkType::thematic;
}

// The stored name as the study data's type, none for a name it does not know.
std::optional<ReferenceType> _linkType(const std::optional<QString> &type)
{
    if (type)
        for (ReferenceType known : allReferenceTypes())
            if (referenceTypeName(known) == *type)
                return known;
    return std::nullopt;
}

} // namespace

QString AnalysisPair::typeLabel() const
{
    return linkType ? referenceTypeLabel(*linkType).label : analyzeLinkTypeLabel(type);
}

ReferenceType AnalysisPair::referenceType() const
{
    return linkType.value_or(analyzeReferenceType(type));
}

QString AnalysisPair::title() const
{
    return abbreviateReferenceLabel(a.label()) + QStringLiteral(" \u22EF ") + abbreviateReferenceLabel(b.label());
}

QString RecentCluster::title() const
{
    return joinedShortLabels(passages);
}

QList<RecentVerse> activityVerses(const QList<AnalysisActivityEntry> &entries, bool saved, const QDateTime &now)
{
    QList<RecentVerse> rows;
    for (const AnalysisActivityEntry &entry : entries) {
        const bool topic = entry.kind == QLatin1String("topic");
        // The check for empty references protects refs.first() below; any later references of the
        // entry are ignored.
        if ((!topic && entry.kind != QLatin1String("interpretive")) || entry.refs.isEmpty())
            continue;
        rows.push_back({.passage = _passage(entry.refs.first()),
                        .kindLabel = topic ? QStringLiteral("Topic Analysis") : QStringLiteral("Interpretive Analysis"),
                        .when = _when(entry.at, saved, now),
                        .themes = _distribution(entry)});
    }
    return rows;
}

QList<RecentAnalysis> activityPairs(const QList<AnalysisActivityEntry> &entries, bool saved, const QDateTime &now)
{
    QList<RecentAnalysis> rows;
    for (const AnalysisActivityEntry &entry : entries) {
        if (entry.kind != QLatin1String("reference") || entry.refs.size() < 2)
            continue;
        // One stored name fills both types. If it is unknown, type is thematic and linkType stays
        // empty, so typeLabel() and referenceType() work from thematic.
        rows.push_back({.pair = {.a = _passage(entry.refs[0]),
                                 .b = _passage(entry.refs[1]),
                                 .type = _analyzeType(entry.type),
                                 .hook = {},
                                 .themes = _distribution(entry),
                                 .linkType = _linkType(entry.type)},
                        .when = _when(entry.at, saved, now)});
    }
    return rows;
}

QList<RecentCluster> activityClusters(const QList<AnalysisActivityEntry> &entries, bool saved, const QDateTime &now)
{
    QList<RecentCluster> rows;
    for (const AnalysisActivityEntry &entry : entries) {
        if (entry.kind != QLatin1String("synthesis") || entry.refs.size() < 2)
            continue;
        RecentCluster cluster{.passages = {}, .when = _when(entry.at, saved, now), .hues = {}};
        for (const AnalysisActivityRef &ref : entry.refs)
            cluster.passages.push_back(_passage(ref));
        // Only the hues are kept. An entry without shares still gets three, from the padded
        // distribution.
        for (const ThemeShare &share : _distribution(entry))
            cluster.hues.push_back(share.hue);
        rows.push_back(std::move(cluster));
    }
    return rows;
}

} // namespace lectorio
