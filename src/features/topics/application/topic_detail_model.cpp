/*
 * Holds the pure calculations behind a topic's page. Curated and scanned lists are merged and
 * counted, a stored scan is compared with the topic as it now reads, and counts, colours and match
 * kinds become display values. The functions keep no state; TopicTabPaging does, and it needs its
 * scroll events in order, because one event decides whether a later one may reveal more.
 */
#include "features/topics/application/topic_detail_model.h"

#include "services/study/study_list_filter.h"

#include <QRegularExpression>

namespace lectorio {
namespace {

// Curated items win: a scanned item whose id is already curated is dropped whole, not combined
// with it. Ids are compared with the curated list alone.
template <typename Summary>
QList<Summary> mergedById(const QList<Summary> &curated, const QList<Summary> &scanned)
{
    if (scanned.isEmpty())
        return curated;
    QSet<QString> ids;
    for (const Summary &item : curated)
        ids.insert(item.id);
    QList<Summary> merged = curated;
    for (const Summary &item : scanned)
        if (!ids.contains(item.id))
            merged.append(item);
    return merged;
}

} // namespace

QList<TopicLetterSummary> mergedTopicLetters(const QList<TopicLetterSummary> &curated,
                                             const QList<TopicLetterSummary> &scanned)
{
    return mergedById(curated, scanned);
}

QList<TopicHymnSummary> mergedTopicHymns(const QList<TopicHymnSummary> &curated, const QList<TopicHymnSummary> &scanned)
{
    return mergedById(curated, scanned);
}

QSet<QString> scanMatchIds(const QList<TopicScanContentMatch> &matches)
{
    QSet<QString> ids;
    for (const TopicScanContentMatch &match : matches)
        ids.insert(match.id);
    return ids;
}

int topicScriptureCount(const TopicScriptureSources &merged)
{
    return int(merged.cited.size() + merged.scanCited.size() + merged.aiTagged.size());
}

// Adds up list sizes without comparing verses, so a verse present in two buckets would count
// twice.
int topicVerseCount(const TopicScriptureSources &merged)
{
    return int(merged.confessional.size()) + topicScriptureCount(merged);
}

QString topicVerseCountText(int verses, int studies)
{
    const QString text = countedNoun(verses, QStringLiteral("verse"), QStringLiteral("verses"));
    if (studies <= 0)
        return text;
    return text + QStringLiteral(" \u00b7 ") + countedNoun(studies, QStringLiteral("study"), QStringLiteral("studies"));
}

bool topicScanIsStale(const std::optional<TopicScanResult> &result, const Topic &topic)
{
    if (!result)
        return false;
    // A missing description equals an empty one, so a topic without a description does not make a
    // scan with an empty definition stale.
    if (result->definition.trimmed() != topic.description.value_or(QString()).trimmed())
        return true;
    return result->topicName.trimmed() != topic.name.trimmed();
}

std::optional<quint32> topicColorOf(const QString &stored)
{
    static const QRegularExpression hexColour(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    // The check has to come before the conversion: toUInt gives 0 for text it can't parse, which
    // would pass for opaque black. "#336699" becomes 0xFF336699.
    if (!hexColour.match(stored).hasMatch())
        return std::nullopt;
    return 0xFF000000u | stored.mid(1).toUInt(nullptr, 16);
}

QList<LetterScriptureRef> topicChartRefs(const QList<LetterScriptureRef> &catalogue, const QSet<QString> &letterIds)
{
    QList<LetterScriptureRef> refs;
    for (const LetterScriptureRef &ref : catalogue)
        if (letterIds.contains(ref.letterId))
            refs.append(ref);
    return refs;
}

QString aiMatchedText(const std::optional<QString> &attestationKind)
{
    const QString base = QStringLiteral("Matched by AI");
    // An empty optional equals neither string, so a match without a kind falls through to the
    // plain text, as does an unknown kind.
    if (attestationKind == QStringLiteral("word"))
        return base + QStringLiteral(" \u00b7 uses the word");
    if (attestationKind == QStringLiteral("definition"))
        return base + QStringLiteral(" \u00b7 teaches the idea");
    return base;
}

int topicTabRowsAt(int width) { return width >= 560 ? 1 : 2; }

int topicGridColumnsAt(int width)
{
    if (width >= 1100)
        return 3;
    return width >= 720 ? 2 : 1;
}

void TopicTabPaging::reset()
{
    _visible = kPage;
    _armed = true;
}

bool TopicTabPaging::onScroll(double position, double maxExtent, bool scrollEnded, int total)
{
    // With a maxExtent of 2000 the zone starts at 1400. A list shorter than kNearEnd is near its
    // end from position 0.
    const bool nearEnd = position >= maxExtent - kNearEnd;
    if (!nearEnd) {
        // Leaving the zone is what allows the next page, so several scroll ends within it reveal
        // one page, not several.
        _armed = true;
        return false;
    }
    if (!scrollEnded || !_armed || _visible >= total)
        return false;
    _armed = false;
    // May pass the total: 60 items go 25, 50, 75. Callers must limit visibleCount() to the items
    // they have.
    _visible += kPage;
    return true;
}

} // namespace lectorio
