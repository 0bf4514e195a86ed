/*
 * Prepares and answers what the hymns tab shows. HymnIndex::from condenses a library into lookup
 * tables, and matchingHymns filters and orders that same library through them by position. The
 * remaining functions are independent helpers that change the filter, word labels, group hymns by
 * tradition or choose the featured row. That row prefers recently played hymns and otherwise uses
 * daily windows that depend only on the pool, the date and a fixed seed, so a given day repeats
 * its picks.
 */
#include "features/hymns/application/hymns_tab_index.h"

#include "constants/letter_traditions.h"
#include "data/default_topics.h"
#include "features/letters/application/letters_topics.h"
#include "models/hymns/author_traditions.h"
#include "services/daily/daily_verse_shuffle.h"

#include <QUrl>

#include <algorithm>
#include <numeric>

namespace lectorio {

namespace {

constexpr int kHymnRailTopics = 14;
constexpr int kFeaturedHymnCount = 6;
constexpr int kDailyWindowSize = 6;
constexpr qint64 kReformedSeed = 24304;
constexpr qint64 kOtherSeed = 2021;
// Fields never hold it, so a query cannot match across two of them.
constexpr QChar kHymnFieldSeparator(0x1F);

QString lowerOrEmpty(const std::optional<QString> &text) { return text ? text->toLower() : QString(); }

} // namespace

HymnIndex HymnIndex::from(const HymnLibrary &library)
{
    HymnIndex index;
    // A hymn's traditions come from two sides, the hymnals it appears in and its author, and are
    // merged in one set per hymn id. Appearances carry only a hymnal's short code, so this table
    // leads from the code to the tradition.
    QHash<QString, QString> traditionByHymnal;
    for (const HymnalSource &source : library.sources)
        traditionByHymnal.insert(source.shortCode, source.tradition);
    QHash<QString, QSet<QString>> sets;
    for (const HymnalAppearance &appearance : library.appearances) {
        // Empty addresses do not count as recordings, and neither does an appearance's general
        // audioUrl.
        if ((appearance.audioUrlPiano && !appearance.audioUrlPiano->isEmpty())
            || (appearance.audioUrlOrgan && !appearance.audioUrlOrgan->isEmpty()))
            index._playable.insert(appearance.hymnId);
        // A short code without a source, an empty tradition and "unknown" add nothing.
        const auto tradition = traditionByHymnal.constFind(appearance.hymnalShortCode);
        if (tradition != traditionByHymnal.constEnd() && !tradition->isEmpty() && *tradition != QLatin1String("unknown"))
            sets[appearance.hymnId].insert(*tradition);
    }
    index._searchKeys.reserve(library.hymns.size());
    index._lowerTitles.reserve(library.hymns.size());
    // Many hymns share an author: each author's traditions are looked up once.
    QHash<QString, QStringList> traditionsByAuthor;
    // Each pass appends exactly one title and one search key. Skipping a hymn here would shift
    // every later position against library.hymns.
    for (const Hymn &hymn : library.hymns) {
        const QString author = hymn.author.value_or(QString());
        // Hymns without an author and those with an empty one share the entry under the empty key.
        auto known = traditionsByAuthor.constFind(author);
        if (known == traditionsByAuthor.constEnd())
            known = traditionsByAuthor.insert(author, authorTraditions(hymn.author));
        for (const QString &tradition : *known)
            sets[hymn.id].insert(tradition);
        const QString title = hymn.title.toLower();
        index._lowerTitles.append(title);
        // With the title "Light" and the author "Lee", the query "light lee" finds nothing, since
        // the separator and not a blank stands between them.
        index._searchKeys.append(title + kHymnFieldSeparator + lowerOrEmpty(hymn.author) + kHymnFieldSeparator
                                 + lowerOrEmpty(hymn.firstLine) + kHymnFieldSeparator + lowerOrEmpty(hymn.meter));
    }
    QSet<QString> all;
    for (auto it = sets.cbegin(); it != sets.cend(); ++it) {
        // Hash sets have no dependable order, so both the per-hymn lists and the overall list are
        // sorted.
        QStringList sorted(it->cbegin(), it->cend());
        std::sort(sorted.begin(), sorted.end());
        index._traditions.insert(it.key(), sorted);
        all.unite(*it);
    }
    index._allTraditions = QStringList(all.cbegin(), all.cend());
    std::sort(index._allTraditions.begin(), index._allTraditions.end());
    return index;
}

QList<Hymn> matchingHymns(const HymnLibrary &library, const HymnIndex &index, const HymnsTabFilter &filter,
                          const QHash<QString, QStringList> &topicsByHymn)
{
    // Positions are collected instead of hymns because the index is addressed by library position;
    // this also lets the sort move plain numbers. The filters combine with "and", and an empty one
    // lets everything through.
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < library.hymns.size(); ++i) {
        const Hymn &hymn = library.hymns.at(i);
        if (!index.isPlayable(hymn.id))
            continue;
        if (!filter.query.isEmpty() && !index.searchKey(i).contains(filter.query))
            continue;
        if (!filter.kinds.isEmpty() && !filter.kinds.contains(hymn.kind))
            continue;
        if (!filter.traditions.isEmpty()) {
            const QStringList traditions = index.traditionsFor(hymn.id);
            // One shared tradition is enough. A hymn without traditions fails as soon as this
            // filter is set.
            if (std::none_of(traditions.cbegin(), traditions.cend(),
                             [&filter](const QString &name) { return filter.traditions.contains(name); }))
                continue;
        }
        if (filter.topic) {
            const auto topics = topicsByHymn.constFind(hymn.id);
            if (topics == topicsByHymn.constEnd() || !topics->contains(*filter.topic))
                continue;
        }
        positions.append(i);
    }
    // Equal titles keep their library order. The comparison goes by character code, not by the
    // rules of a language.
    std::stable_sort(positions.begin(), positions.end(), [&index](qsizetype a, qsizetype b) {
        return QString::compare(index.lowerTitle(a), index.lowerTitle(b)) < 0;
    });
    QList<Hymn> matches;
    matches.reserve(positions.size());
    for (const qsizetype position : positions)
        matches.append(library.hymns.at(position));
    return matches;
}

void toggleHymnTradition(HymnsTabFilter &filter, const QString &tradition)
{
    // Must be read before the clear. With "reformed" chosen, "lutheran" leaves only "lutheran",
    // while "reformed" again leaves nothing.
    const bool selected = filter.traditions.contains(tradition);
    filter.traditions.clear();
    if (!selected)
        filter.traditions.insert(tradition);
}

void toggleHymnKind(HymnsTabFilter &filter, HymnKind kind)
{
    // remove reports whether the kind was there, so a failed removal means it has to be added.
    // Several kinds can be chosen together, unlike traditions.
    if (!filter.kinds.remove(kind))
        filter.kinds.insert(kind);
}

QString hymnTraditionLabel(const QString &tradition)
{
    if (tradition.isEmpty())
        return {};
    QStringList parts = tradition.split(QLatin1Char('_'));
    // Doubled or outer underscores produce empty parts, which have no first character to raise;
    // they stay and show up as extra blanks after the join.
    for (QString &part : parts)
        if (!part.isEmpty())
            part[0] = part.at(0).toUpper();
    return parts.join(QLatin1Char(' '));
}

QString hymnKindLabel(HymnKind kind)
{
    switch (kind) {
    case HymnKind::psalm: return QStringLiteral("Psalm");
    case HymnKind::canticle: return QStringLiteral("Canticle");
    case HymnKind::doxology: return QStringLiteral("Doxology");
    // Leaves the switch for the shared return, which also serves any value without a case of its
    // own.
    case HymnKind::hymn: break;
    }
    return QStringLiteral("Hymn");
}

QString hymnMetaLine(const Hymn &hymn)
{
    QStringList parts;
    if (hymn.author && !hymn.author->isEmpty())
        parts.append(*hymn.author);
    if (hymn.yearWritten)
        parts.append(QString::number(*hymn.yearWritten));
    if (hymn.meter && !hymn.meter->isEmpty())
        parts.append(QStringLiteral("Meter ") + *hymn.meter);
    return parts.join(QStringLiteral(" · "));
}

QString hymnTopicNameFor(const QString &topicId)
{
    const std::optional<Topic> topic = letterTopicById(topicId);
    return topic ? topic->name : topicId;
}

QList<Topic> hymnRailTopics(const QHash<QString, QStringList> &topicsByHymn)
{
    QList<Topic> topics;
    // Relies on orderedLetterTopicCounts yielding only ids that letterTopicById knows, as the
    // result is dereferenced directly.
    for (const LetterTopicCount &entry : orderedLetterTopicCounts(topicsByHymn).mid(0, kHymnRailTopics))
        topics.append(*letterTopicById(entry.topicId));
    return topics;
}

QList<Hymn> dailyHymnWindow(const QList<Hymn> &pool, qint64 dayIndex, qint64 seed)
{
    if (pool.isEmpty())
        return {};
    // Sorting a copy by id makes the window independent of the order in which the caller lists the
    // pool.
    QList<Hymn> sorted = pool;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Hymn &a, const Hymn &b) { return QString::compare(a.id, b.id) < 0; });
    const qsizetype size = std::min<qsizetype>(sorted.size(), kDailyWindowSize);
    QList<Hymn> window;
    QSet<int> taken;
    // Each run of pool-size steps visits every index, so this ends within two runs.
    for (qint64 k = 0; window.size() < size; ++k) {
        // Each day starts where the previous day's nominal steps end: with a window of 6, day 10
        // starts at step 60 and day 11 at 66. A pool of 8 on day 1 takes steps 6 and 7 from one
        // run and goes on into the next, where an index may repeat; the set skips it and k moves
        // further. A pool of 6 or fewer is shown whole, in the day's order.
        const int at = shuffledIndexForStep(dayIndex * size + k, seed, sorted.size());
        if (!taken.contains(at)) {
            taken.insert(at);
            window.append(sorted.at(at));
        }
    }
    return window;
}

QList<Hymn> featuredHymns(const QList<Hymn> &hymns, const HymnTraditionsOf &traditionsOf, const QDate &today)
{
    QList<Hymn> reformed;
    QList<Hymn> other;
    for (const Hymn &hymn : hymns) {
        const QStringList traditions = traditionsOf(hymn);
        bool catholic = false;
        bool isReformed = false;
        for (const QString &tradition : traditions) {
            catholic = catholic || isCatholicTradition(tradition.toLower());
            isReformed = isReformed || tradition.toLower() == QLatin1String("reformed");
        }
        // One Catholic tradition excludes the hymn even if it is also Reformed. Hymns with no
        // tradition go to the other pool.
        if (catholic)
            continue;
        (isReformed ? reformed : other).append(hymn);
    }
    const qint64 day = dailyRotationDayIndex(today);
    const QList<Hymn> reformedWindow = dailyHymnWindow(reformed, day, kReformedSeed);
    const QList<Hymn> otherWindow = dailyHymnWindow(other, day, kOtherSeed);
    QList<Hymn> picks;
    qsizetype nextReformed = 0;
    qsizetype nextOther = 0;
    while (picks.size() < kFeaturedHymnCount
           && (nextReformed < reformedWindow.size() || nextOther < otherWindow.size())) {
        // Slots 2 and 5 go to the other pool, giving four Reformed and two others when both
        // suffice. When one window runs out the other fills its slots; the loop condition
        // guarantees that the else branch still has a hymn to take.
        const bool otherTurn = picks.size() % 3 == 2 && nextOther < otherWindow.size();
        if (!otherTurn && nextReformed < reformedWindow.size())
            picks.append(reformedWindow.at(nextReformed++));
        else
            picks.append(otherWindow.at(nextOther++));
    }
    return picks;
}

HymnsFeatured hymnsFeaturedFor(const QList<Hymn> &playable, const QStringList &recentIds,
                               const HymnTraditionsOf &traditionsOf, const QDate &today)
{
    QHash<QString, qsizetype> byId;
    for (qsizetype i = 0; i < playable.size(); ++i)
        byId.insert(playable.at(i).id, i);
    QList<Hymn> recent;
    // Keeps the order of the recent ids and drops those that are not playable. Three ids with one
    // unplayable still make two and count as recent; a single one falls back to the day's picks.
    for (const QString &id : recentIds)
        if (const auto found = byId.constFind(id); found != byId.constEnd())
            recent.append(playable.at(*found));
    if (recent.size() >= 2)
        return {recent.mid(0, kFeaturedHymnCount), true};
    return {featuredHymns(playable, traditionsOf, today).mid(0, kFeaturedHymnCount), false};
}

QList<std::pair<QString, QList<Hymn>>> hymnTraditionGroups(const QList<Hymn> &hymns, const HymnTraditionsOf &traditionsOf)
{
    QHash<QString, QList<Hymn>> groups;
    // Records first-seen order, which the hash does not keep, so that the stable sort leaves
    // equally large groups in a repeatable order. A hymn with two traditions appears in both
    // groups.
    QStringList names;
    for (const Hymn &hymn : hymns)
        for (const QString &tradition : traditionsOf(hymn)) {
            if (!groups.contains(tradition))
                names.append(tradition);
            groups[tradition].append(hymn);
        }
    std::stable_sort(names.begin(), names.end(),
                     [&groups](const QString &a, const QString &b) { return groups.value(a).size() > groups.value(b).size(); });
    // Has to follow the size sort, which would otherwise mix the Catholic groups back in.
    names = catholicTraditionsLast(names);
    if (names.size() < 2)
        return {};
    QList<std::pair<QString, QList<Hymn>>> ordered;
    for (const QString &name : names)
        ordered.append({name, groups.value(name)});
    return ordered;
}

QString formatHymnalSize(qint64 bytes)
{
    // The unit is chosen before rounding: 1023 gives "1023 B", 1024 gives "1.0 KB", and 1048575
    // still gives "1024.0 KB".
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes >= 1048576)
        return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

bool isWebPictureAddress(const std::optional<QString> &address)
{
    if (!address || address->trimmed().isEmpty())
        return false;
    // A relative path has an empty scheme and is refused, as are file and data addresses.
    const QString scheme = QUrl(address->trimmed()).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace lectorio
