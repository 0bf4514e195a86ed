#pragma once

// What the hymns tab knows of one library, built once per load: each hymn's
// traditions, the playable hymns, and the lower-cased fields its search and
// title order read; the matching over it, the tab's filters and labels.

#include "models/hymns/hymn_library.h"
#include "models/study/topic.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace lectorio {

class HymnIndex final {
public:
    [[nodiscard]] static HymnIndex from(const HymnLibrary &library);

    // Sorted; empty when the hymn has none.
    [[nodiscard]] QStringList traditionsFor(const QString &hymnId) const { return _traditions.value(hymnId); }
    [[nodiscard]] const QStringList &allTraditions() const { return _allTraditions; }
    [[nodiscard]] bool hasAudioData() const { return !_playable.isEmpty(); }
    // Without any piano or organ recording in the library every hymn plays.
    [[nodiscard]] bool isPlayable(const QString &hymnId) const { return !hasAudioData() || _playable.contains(hymnId); }
    // Title, author, first line and meter in lower case, by library position.
    [[nodiscard]] const QString &searchKey(qsizetype position) const { return _searchKeys.at(position); }
    [[nodiscard]] const QString &lowerTitle(qsizetype position) const { return _lowerTitles.at(position); }

private:
    QHash<QString, QStringList> _traditions;
    QStringList _allTraditions;
    QSet<QString> _playable;
    QStringList _searchKeys;
    QStringList _lowerTitles;
};

inline size_t qHash(HymnKind kind, size_t seed = 0) { return ::qHash(int(kind), seed); }

struct HymnsTabFilter {
    QString query; // trimmed, lower case
    QSet<QString> traditions; // at most one
    QSet<HymnKind> kinds;
    std::optional<QString> topic;

    [[nodiscard]] int activeCount() const { return int(traditions.size() + kinds.size()); }
    [[nodiscard]] bool isEmpty() const { return query.isEmpty() && traditions.isEmpty() && kinds.isEmpty() && !topic; }
};

// The playable hymns passing the search, kinds, tradition and topic, by title
// in lower case; the library must be the one the index was built from.
[[nodiscard]] QList<Hymn> matchingHymns(const HymnLibrary &library, const HymnIndex &index, const HymnsTabFilter &filter,
                                        const QHash<QString, QStringList> &topicsByHymn);
// The same tradition again clears the choice; another replaces it.
void toggleHymnTradition(HymnsTabFilter &filter, const QString &tradition);
void toggleHymnKind(HymnsTabFilter &filter, HymnKind kind);

// "church_of_england" → "Church Of England"; "" stays "".
[[nodiscard]] QString hymnTraditionLabel(const QString &tradition);
[[nodiscard]] QString hymnKindLabel(HymnKind kind);
// Author, year written and "Meter " with the meter, joined by " · ".
[[nodiscard]] QString hymnMetaLine(const Hymn &hymn);
// The built-in topic's name, else the id.
[[nodiscard]] QString hymnTopicNameFor(const QString &topicId);

// The built-in topics the hymns carry, most hymns first, at most 14.
[[nodiscard]] QList<Topic> hymnRailTopics(const QHash<QString, QStringList> &topicsByHymn);

using HymnTraditionsOf = std::function<QStringList(const Hymn &)>;

// The day's picks: Reformed, Reformed, other, … (at most 6), never a hymn of a Catholic tradition.
[[nodiscard]] QList<Hymn> featuredHymns(const QList<Hymn> &hymns, const HymnTraditionsOf &traditionsOf,
                                        const QDate &today = QDate::currentDate());
// At most 6 distinct hymns of the pool for the day, walking a seeded permutation of the pool by id.
[[nodiscard]] QList<Hymn> dailyHymnWindow(const QList<Hymn> &pool, qint64 dayIndex, qint64 seed);

struct HymnsFeatured {
    QList<Hymn> hymns; // at most 6
    bool recent = false;
};
// At least two recent ids naming playable hymns are "Recently Played"; else the day's picks.
[[nodiscard]] HymnsFeatured hymnsFeaturedFor(const QList<Hymn> &playable, const QStringList &recentIds,
                                             const HymnTraditionsOf &traditionsOf,
                                             const QDate &today = QDate::currentDate());

// One group per tradition, largest first and catholic ones last; none below two traditions.
[[nodiscard]] QList<std::pair<QString, QList<Hymn>>> hymnTraditionGroups(const QList<Hymn> &hymns,
                                                                         const HymnTraditionsOf &traditionsOf);

// "512 B", "2.0 KB", "5.0 MB".
[[nodiscard]] QString formatHymnalSize(qint64 bytes);
// A cover or background address fit to fetch: http or https only.
[[nodiscard]] bool isWebPictureAddress(const std::optional<QString> &address);

} // namespace lectorio
