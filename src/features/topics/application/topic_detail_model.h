#pragma once

// What a topic's page derives from its data: the curated lists merged with the
// stored AI scan's findings, the stale-scan test, the tab layout and paging.

#include "features/topics/application/topic_scan_result.h"
#include "models/letters/letter_scripture_ref.h"
#include "models/study/topic.h"
#include "models/topics/topic_scripture.h"
#include "models/topics/topic_summaries.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

enum class TopicRelatedTab { letters, hymns, scripture, notes, connections };

// The curated items, then every scan item not among them, in the scan's order.
[[nodiscard]] QList<TopicLetterSummary> mergedTopicLetters(const QList<TopicLetterSummary> &curated,
                                                           const QList<TopicLetterSummary> &scanned);
[[nodiscard]] QList<TopicHymnSummary> mergedTopicHymns(const QList<TopicHymnSummary> &curated,
                                                       const QList<TopicHymnSummary> &scanned);
// The ids of the scan's letter or hymn matches (none without a result).
[[nodiscard]] QSet<QString> scanMatchIds(const QList<TopicScanContentMatch> &matches);
// The verses the Scripture tab counts: all but the confessional ones.
[[nodiscard]] int topicScriptureCount(const TopicScriptureSources &merged);
// The topic's verses in Scripture, confessional ones included: what the Topic Map counts.
[[nodiscard]] int topicVerseCount(const TopicScriptureSources &merged);
// The topic's verses, then the user's studies of it when there are any: "106 verses · 2 studies".
[[nodiscard]] QString topicVerseCountText(int verses, int studies);
// Whether the topic's name or description changed since the scan (white space around them ignored).
[[nodiscard]] bool topicScanIsStale(const std::optional<TopicScanResult> &result, const Topic &topic);
// The stored "#RRGGBB" as opaque ARGB; none when it is not one.
[[nodiscard]] std::optional<quint32> topicColorOf(const QString &stored);
// The catalogue's references made by one of the letters, in catalogue order.
[[nodiscard]] QList<LetterScriptureRef> topicChartRefs(const QList<LetterScriptureRef> &catalogue,
                                                       const QSet<QString> &letterIds);
// "Matched by AI", with how the match attests the topic.
[[nodiscard]] QString aiMatchedText(const std::optional<QString> &attestationKind);

// Rows of tab segments at a width: one from 560, else two.
[[nodiscard]] int topicTabRowsAt(int width);
// Grid columns at a width: 3 from 1100, 2 from 720, else 1.
[[nodiscard]] int topicGridColumnsAt(int width);

// Reveals a long tab 25 items at a time, each time a scroll ends near the bottom.
class TopicTabPaging final {
public:
    static constexpr int kPage = 25;
    static constexpr int kNearEnd = 600;

    [[nodiscard]] int visibleCount() const { return _visible; }
    void reset();
    // True when another page was revealed.
    bool onScroll(double position, double maxExtent, bool scrollEnded, int total);

private:
    int _visible = kPage;
    bool _armed = true;
};

} // namespace lectorio
