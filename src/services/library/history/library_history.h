#pragma once

// The built-in history of the people, creeds and hymns behind the app's
// content: its records, the six eras of the timeline, the lookups the
// history views share and the daily choice of a featured entry.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

enum class HistoryKind { person, creed, hymn };

[[nodiscard]] QString historyKindName(HistoryKind kind);

struct HistoryEvent final {
    qint64 year = 0;
    bool circa = false;
    QString text;

    // "c. 1517" when approximate, else "1517".
    [[nodiscard]] QString yearLabel() const;
    friend bool operator==(const HistoryEvent &, const HistoryEvent &) = default;
};

struct HistorySource final {
    QString title;
    QString url;
    friend bool operator==(const HistorySource &, const HistorySource &) = default;
};

struct HistoryEntry final {
    HistoryKind kind = HistoryKind::person;
    QString id;
    QString name;
    bool isPerson = false;
    QString summary;
    qint64 anchor = 0;
    QString period;
    std::optional<QString> commentary;
    std::optional<QString> letters;
    std::optional<QString> lettersAuthor;
    std::optional<QString> portrait;
    QString abbreviation;
    QString documentKind;
    QString tradition;
    QString author;
    QList<HistoryEvent> events;
    QList<HistorySource> sources;

    // "/library/history/<kind>/<id as a URI component>".
    [[nodiscard]] QString route() const;
    [[nodiscard]] QString caption() const;
    [[nodiscard]] QString authorShort() const;
    [[nodiscard]] QString initials() const;
    friend bool operator==(const HistoryEntry &, const HistoryEntry &) = default;
};

// "Commentary", "Letters", both joined with " · ", or "".
[[nodiscard]] QString shelvesOf(const HistoryEntry &entry);

struct HistoryEra final {
    QString id;
    QString name;
    QString shortLabel;
    QString span;
    QString tagline;
    qint64 fromYear = 0;
    qint64 toYear = 0;
    friend bool operator==(const HistoryEra &, const HistoryEra &) = default;
};

[[nodiscard]] const QList<HistoryEra> &historyEras();
// The era of that id; "early" for an unknown or absent id.
[[nodiscard]] const HistoryEra &eraById(const std::optional<QString> &id);
// The era holding the year; the nearest end era outside -9999..9999.
[[nodiscard]] const HistoryEra &eraOfYear(qint64 year);
[[nodiscard]] QString timelineRoute(const HistoryEra &era);

// Confession ids kept off the creeds shelf.
[[nodiscard]] const QStringList &hiddenCreedIds();

struct LibraryHistory final {
    QList<HistoryEntry> peopleShelf;
    QList<HistoryEntry> creedShelf;
    QList<HistoryEntry> hymnShelf;

    [[nodiscard]] const QList<HistoryEntry> &shelf(HistoryKind kind) const;
    [[nodiscard]] std::optional<HistoryEntry> find(HistoryKind kind, const QString &id) const;
    [[nodiscard]] std::optional<HistoryEntry> forCommentary(const QString &authorId) const;
    // People living within 45 years of the entry's anchor, nearest first.
    [[nodiscard]] QList<HistoryEntry> contemporaries(const HistoryEntry &entry, int limit = 8) const;
    [[nodiscard]] QList<HistoryEntry> inEra(const HistoryEra &era, HistoryKind kind) const;
    // People, creeds and hymns of the era added up.
    [[nodiscard]] int countInEra(const HistoryEra &era) const;
    [[nodiscard]] bool isEmpty() const;
    friend bool operator==(const LibraryHistory &, const LibraryHistory &) = default;
};

// The entries of one history file's text; an unreadable file gives none.
[[nodiscard]] QList<HistoryEntry> parseHistory(HistoryKind kind, const QString &text);

// People with four or more events, then creeds with three or more, by id.
[[nodiscard]] QList<HistoryEntry> featuredPool(const LibraryHistory &history);
[[nodiscard]] std::optional<HistoryEntry> featuredHistory(const LibraryHistory &history, const QDate &date);
// `count` events spread from the first to the last (all when there are fewer).
[[nodiscard]] QList<HistoryEvent> keyEvents(const HistoryEntry &entry, int count);

// The portraits for a shelf tile: people with a portrait by year; of four or
// more, the first, the middle and the last.
[[nodiscard]] QList<HistoryEntry> spreadFaces(const QList<HistoryEntry> &entries);

} // namespace lectorio
