/*
 * Turns links and passages into radar plans. Each plan counts everything, takes its axes from
 * those overall counts, counts the charted topic's share in the same way, and divides both series
 * by one common maximum so that they can be compared. The counts carry an order list beside the
 * numbers, because ties between axes are settled by which key came first.
 */
#include "features/analytics/application/study_radar_counts.h"

#include "features/analytics/application/reference_type_display.h"

#include <QSet>

namespace lectorio {

// A count of 0 marks a type not met before, so order receives each type once; changing counts
// without add() would break that.
void ReferenceTypeCounts::add(ReferenceType type)
{
    int &count = counts[std::size_t(type)];
    if (count == 0)
        order.push_back(type);
    ++count;
}

void BookCounts::add(const QString &bookId)
{
    auto it = counts.find(bookId);
    if (it == counts.end()) {
        order.push_back(bookId);
        counts.insert(bookId, 1);
    } else {
        ++*it;
    }
}

ReferenceTypeCounts countByType(const QList<ReferenceLink> &links)
{
    ReferenceTypeCounts counts;
    for (const ReferenceLink &link : links)
        counts.add(link.type);
    return counts;
}

// A link whose two ends both carry the topic is still taken once. A passage missing from the map
// carries no topic.
QList<ReferenceLink> referencesForTopic(const QList<ReferenceLink> &links, const PassageTopicMap &passageTopics,
                                        const QString &topicId)
{
    const auto carries = [&](const QString &passageId) {
        const auto it = passageTopics.constFind(passageId);
        return it != passageTopics.cend() && it->contains(topicId);
    };
    QList<ReferenceLink> out;
    for (const ReferenceLink &link : links)
        if (carries(link.fromPassageId) || carries(link.toPassageId))
            out.push_back(link);
    return out;
}

// "_" wins when both separators occur: "gen_1-3" gives "gen", and "1-john_3" gives "1-john". An id
// with neither is returned whole.
QString passageBookId(const QString &passageId)
{
    const QChar separator = passageId.contains(u'_') ? u'_' : u'-';
    return passageId.section(separator, 0, 0);
}

namespace {

// The stable sort needs `order` as its start to settle ties. The cut comes after it, so a frequent
// key met late still gets an axis.
template <typename Key, typename Counts> QList<Key> mostCountedKeys(const QList<Key> &order, const Counts &counts)
{
    QList<Key> keys = order;
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const Key &a, const Key &b) { return counts.count(a) > counts.count(b); });
    if (keys.size() > kRadarAxisLimit)
        keys.resize(kRadarAxisLimit);
    return keys;
}

// The scale must not be 0. The cast keeps the fraction: 3 of 12 gives 0.25, not 0.
template <typename Key, typename Counts> QList<double> scaledCounts(const QList<Key> &keys, const Counts &counts, int scale)
{
    QList<double> values;
    values.reserve(keys.size());
    for (const Key &key : keys)
        values.push_back(double(counts.count(key)) / scale);
    return values;
}

} // namespace

BookCounts countByBook(const QList<BiblePassage> &passages, const BibleIndex &kjv)
{
    QSet<QString> known;
    for (const BibleBookMeta &book : kjv.books)
        known.insert(book.id);
    BookCounts counts;
    for (const BiblePassage &passage : passages) {
        const QString book = passageBookId(passage.id);
        if (known.contains(book))
            counts.add(book);
    }
    return counts;
}

QList<ReferenceType> radarAxisTypes(const ReferenceTypeCounts &overall) { return mostCountedKeys(overall.order, overall); }

QStringList topBooks(const BookCounts &counts) { return mostCountedKeys(counts.order, counts); }

// "Genesis" has exactly 7 characters and stays whole; "Leviticus" becomes "Levitic…". An id the
// index does not hold is cut in the same way.
QString labelForBook(const QString &bookId, const BibleIndex &kjv)
{
    QString name = bookId;
    for (const BibleBookMeta &book : kjv.books)
        if (book.id == bookId) {
            name = book.name;
            break;
        }
    constexpr int kLabelLength = 7;
    return name.size() > kLabelLength ? name.left(kLabelLength) + QStringLiteral("…") : name;
}

QList<Topic> topicsByPassageCount(const QList<Topic> &topics)
{
    QList<Topic> sorted = topics;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Topic &a, const Topic &b) { return a.passageCount > b.passageCount; });
    return sorted;
}

// Returns the first match by id, so the result is the current record. An empty list clears the
// selection, and a missing or outdated id is replaced by the first topic's.
std::optional<Topic> chartedTopic(const QList<Topic> &sorted, std::optional<QString> &selectedId)
{
    if (sorted.isEmpty()) {
        selectedId.reset();
        return std::nullopt;
    }
    if (selectedId)
        for (const Topic &topic : sorted)
            if (topic.id == *selectedId)
                return topic;
    selectedId = sorted.first().id;
    return sorted.first();
}

RadarPlan planReferenceTypeRadar(const QList<ReferenceLink> &links, const PassageTopicMap &passageTopics,
                                 const std::optional<Topic> &charted)
{
    const ReferenceTypeCounts overall = countByType(links);
    const QList<ReferenceType> axes = radarAxisTypes(overall);
    std::optional<ReferenceTypeCounts> topic;
    if (charted)
        topic = countByType(referencesForTopic(links, passageTopics, charted->id));
    // The minimum of 1 covers an empty link list, where the largest count is 0 and the division
    // would fail.
    const int scale = std::max(1, maxCountForTypes(axes, {&overall, topic ? &*topic : nullptr}));
    RadarPlan plan;
    for (ReferenceType type : axes)
        plan.labels.push_back(referenceTypeDisplayLabel(type));
    plan.overall = scaledCounts(axes, overall, scale);
    // Without a charted topic plan.topic stays unset, which differs from a topic with no links,
    // whose values are all 0.
    if (topic)
        plan.topic = scaledCounts(axes, *topic, scale);
    return plan;
}

RadarPlan planTopicCoverage(const QList<BiblePassage> &passages, const QList<BiblePassage> &topicPassages,
                            const BibleIndex &kjv)
{
    const BookCounts overall = countByBook(passages, kjv);
    const BookCounts topic = countByBook(topicPassages, kjv);
    const QStringList axes = topBooks(overall);
    // topicPassages is a separate list and need not be part of passages, so its counts go into the
    // maximum too. With highest counts of 10 and 4, the peaks are 1.0 and 0.4. Books found only in
    // topicPassages get no axis.
    const int scale = std::max(1, maxCountForTypes(axes, {&overall, &topic}));
    RadarPlan plan;
    for (const QString &book : axes)
        plan.labels.push_back(labelForBook(book, kjv));
    plan.overall = scaledCounts(axes, overall, scale);
    plan.topic = scaledCounts(axes, topic, scale);
    return plan;
}

} // namespace lectorio
