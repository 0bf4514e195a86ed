/*
 * Ranks the verses of a scope and decides which carry a tag. build loads the index and passes it
 * to landscapeOf, which runs in passes: collect one highlight per verse, derive the maxima and the
 * median, tag, sort by score, then trim the tags and lift one gem into view. The passes depend on
 * each other in that order, since tags need the figures of the whole scope and the trimming needs
 * the ranking.
 */
#include "features/insights/application/verse_landscape.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Provenances compare by their enum values, so the order of the enumerators decides which links
// come first. Links equal in both provenance and topic id keep the order the index gave them.
QList<VerseTopicLink> sortedLinks(QList<VerseTopicLink> links)
{
    std::stable_sort(links.begin(), links.end(), [](const VerseTopicLink &a, const VerseTopicLink &b) {
        if (a.provenance() != b.provenance())
            return int(a.provenance()) < int(b.provenance());
        return a.topicId < b.topicId;
    });
    return links;
}

bool hasFirmLink(const VerseHighlight &highlight)
{
    return std::any_of(highlight.topics.begin(), highlight.topics.end(),
                       [](const VerseTopicLink &link) { return link.provenance() != TopicProvenance::inferred; });
}

// The tags are relative to the scope, above a fixed weight floor. With a maximum of 10 and a
// median of 6, a firmly linked verse is a gem at up to floor(3.6) = 3 commentators, and a verse is
// most commented from 9 upward; 4 to 8 get no tag. A scope whose maximum is below
// kGemMinimumMaximum has no gems.
VerseTag tagOf(const VerseHighlight &highlight, int maxCommentators, int median)
{
    if (highlight.weight < VerseLandscapeService::kTagWeight)
        return VerseTag::none;
    if (hasFirmLink(highlight) && maxCommentators >= VerseLandscapeService::kGemMinimumMaximum &&
        highlight.commentators <= int(std::floor(median * 0.6)))
        return VerseTag::hiddenGem;
    if (double(highlight.commentators) >= maxCommentators * 0.9)
        return VerseTag::mostCommented;
    return VerseTag::none;
}

QCoro::Task<BookInsightsIndex> landscapeIndexOf(QString bookId)
{
    QCoro::Task<BookInsightsIndex> load = BookInsightsIndex::load(bookId);
    co_return co_await std::move(load);
}

} // namespace

QString verseTagLabel(VerseTag tag)
{
    switch (tag) {
    case VerseTag::mostCommented:
        return QStringLiteral("Most commented");
    case VerseTag::hiddenGem:
        return QStringLiteral("Hidden gem");
    case VerseTag::none:
        break;
    }
    return {};
}

QString VerseHighlight::reference() const
{
    return QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

const VerseLandscape &VerseLandscape::empty()
{
    static const VerseLandscape none;
    return none;
}

VerseLandscapeService &VerseLandscapeService::instance()
{
    static VerseLandscapeService service;
    return service;
}

QCoro::Task<VerseLandscape> VerseLandscapeService::build(VerseCommentatorCount commentatorCount, InsightsScope scope,
                                                         std::optional<VerseExists> verseExists)
{
    QCoro::Task<BookInsightsIndex> load = landscapeIndexOf(scope.bookId());
    const BookInsightsIndex index = co_await std::move(load);
    co_return landscapeOf(index, scope, commentatorCount, verseExists);
}

VerseLandscape VerseLandscapeService::landscapeOf(const BookInsightsIndex &index, const InsightsScope &scope,
                                                  const VerseCommentatorCount &commentatorCount,
                                                  const std::optional<VerseExists> &verseExists)
{
    QList<VerseHighlight> highlights;
    int dropped = 0;
    for (const ChapterVerse &place : index.verses(scope.chapter())) {
        // Both the optional and the function inside it must be set before a verse can be dropped;
        // otherwise the index's verses are all kept.
        if (verseExists && *verseExists && !(*verseExists)(place.chapter, place.verse)) {
            ++dropped;
            continue;
        }
        VerseHighlight highlight{.chapter = place.chapter, .verse = place.verse};
        highlight.topics = sortedLinks(index.linksFor(place.chapter, place.verse));
        highlight.centuries = index.commentary.centuriesIn(place.chapter, place.verse);
        int indexed = 0;
        // The count under century 0, the undated commentators, is part of this sum too.
        for (const auto &[century, count] : highlight.centuries)
            indexed += count;
        const int installed = commentatorCount ? commentatorCount(place.chapter, place.verse) : 0;
        // The larger count, not the sum, so an author known to both sources does not count twice:
        // 5 indexed and 3 installed give 5.
        highlight.commentators = std::max(indexed, installed);
        for (const VerseTopicLink &link : highlight.topics)
            highlight.weight += link.weight();
        highlights.push_back(std::move(highlight));
    }
    if (dropped > 0)
        qDebug().noquote() << QStringLiteral("VerseLandscape: dropped %1 reference(s) in %2 pointing at verses the "
                                             "translation does not have")
                                  .arg(dropped)
                                  .arg(scope.bookId());
    if (highlights.isEmpty())
        return VerseLandscape::empty();
    int maxCommentators = 0;
    double maxWeight = 0;
    QList<int> counts;
    for (const VerseHighlight &highlight : highlights) {
        maxCommentators = std::max(maxCommentators, highlight.commentators);
        maxWeight = std::max(maxWeight, highlight.weight);
        counts.push_back(highlight.commentators);
    }
    // Verses without commentators and without weight leave nothing to rank by. Past this point one
    // of the two maxima may still be zero, which is why score tests each before dividing.
    if (maxCommentators == 0 && maxWeight == 0)
        return VerseLandscape::empty();
    std::sort(counts.begin(), counts.end());
    // For an even number of verses this takes the upper of the two middle values: 1, 2, 4, 8 gives
    // 4. The list is not empty here, so the index is valid.
    const int median = counts[counts.size() / 2];
    for (VerseHighlight &highlight : highlights)
        highlight.tag = tagOf(highlight, maxCommentators, median);

    // Each half is a share of the scope's maximum, so commentators and topic weight count alike.
    // With maxima of 10 and 4, a verse with 5 commentators and weight 3 scores 0.5 + 0.75 = 1.25.
    const auto score = [maxCommentators, maxWeight](const VerseHighlight &highlight) {
        return (maxCommentators > 0 ? double(highlight.commentators) / maxCommentators : 0.0) +
               (maxWeight > 0 ? highlight.weight / maxWeight : 0.0);
    };
    // Equal scores fall back to chapter and verse, so ties read in book order.
    std::stable_sort(highlights.begin(), highlights.end(), [&score](const VerseHighlight &a, const VerseHighlight &b) {
        const double left = score(a);
        const double right = score(b);
        if (left != right)
            return left > right;
        if (a.chapter != b.chapter)
            return a.chapter < b.chapter;
        return a.verse < b.verse;
    });
    // Runs after the sort, so the tags that survive belong to the best ranked verses. The counter
    // moves only on tagged verses; from the fourth on the tag is cleared but the verse keeps its
    // place.
    int kept = 0;
    for (VerseHighlight &highlight : highlights)
        if (highlight.tag == VerseTag::mostCommented && ++kept > kMostCommentedKept)
            highlight.tag = VerseTag::none;

    // A gem has few commentators and so tends to rank low. The best ranked one, if it lies outside
    // the window, moves to the window's last place: from position 11 to position 5 with a window
    // of 6, pushing the verses between back by one. Other gems stay where they are.
    const int window = std::min<int>(kWindow, int(highlights.size()));
    const auto gem = std::find_if(highlights.begin(), highlights.end(),
                                  [](const VerseHighlight &highlight) { return highlight.tag == VerseTag::hiddenGem; });
    if (gem != highlights.end() && gem - highlights.begin() >= window) {
        // Copied out first, because erasing invalidates the iterator.
        VerseHighlight moved = *gem;
        highlights.erase(gem);
        highlights.insert(window - 1, std::move(moved));
    }
    VerseLandscape landscape;
    // A single verse beyond the window is shown at once instead of being left alone behind it: 7
    // verses show 7, while 8 show 6. This reads the size, so it must come before the list is moved
    // away.
    landscape.initialVisible = highlights.size() == window + 1 ? int(highlights.size()) : window;
    landscape.commentatorTotal = std::max(maxCommentators, index.commentary.total);
    landscape.highlights = std::move(highlights);
    return landscape;
}

} // namespace lectorio
