#pragma once

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <compare>
#include <memory>
#include <optional>

namespace lectorio {

// Keeps keys in the order they were first inserted, as the index file lists them.
template <typename Value> using OrderedTextMap = nlohmann::ordered_map<QString, Value>;

enum class CommentaryCategory { puritans, byzantineTheology, earlyFathers, externalWitnesses, westernTheology };

// Exact label match; every other label, the empty one included, is westernTheology.
[[nodiscard]] CommentaryCategory commentaryCategoryFromLabel(const QString &label);

// The name an index keys a book by: "Song of Solomon", "Songs" and
// "Canticles" are "Song of Songs", "Psalm" is "Psalms", "Wisdom" is "Wisdom
// of Solomon"; every other name as written. Applied on read and on every ask.
[[nodiscard]] QString commentaryBookKey(const QString &name);

// The last verse of a run of verses one remark speaks to, the remark being
// keyed at the run's first verse.
struct CommentaryRunEnd final {
    int chapter = 0;
    int verse = 0;

    friend bool operator==(const CommentaryRunEnd &, const CommentaryRunEnd &) = default;
    friend auto operator<=>(const CommentaryRunEnd &, const CommentaryRunEnd &) = default;
};

// A remark's text kept as UTF-8: the installed indexes hold some thousands of
// remarks, nearly all plain English, at half the size of a QString; read as
// a QString when a remark is made ready for display.
class CommentaryRemarkText final {
public:
    CommentaryRemarkText() = default;
    // Squeezed, as the conversion reserves three bytes a character.
    CommentaryRemarkText(const QString &text) : _utf8(text.toUtf8()) { _utf8.squeeze(); } // NOLINT: reads as the text it keeps
    operator QString() const { return QString::fromUtf8(_utf8); }        // NOLINT
    [[nodiscard]] bool contains(QLatin1Char character) const { return _utf8.contains(character.toLatin1()); }
    [[nodiscard]] const QByteArray &utf8() const { return _utf8; }

    friend bool operator==(const CommentaryRemarkText &, const CommentaryRemarkText &) = default;
    friend bool operator==(const CommentaryRemarkText &text, const QString &other) { return QString(text) == other; }

private:
    QByteArray _utf8;
};

// One remark of a commentator on a verse.
struct CommentaryCompactEntry final {
    CommentaryRemarkText t;
    // The work the remark is taken from.
    std::optional<QString> w;
    // "e": {"c": chapter, "v": verse}, when the remark covers the verses up to there.
    std::optional<CommentaryRunEnd> e;

    [[nodiscard]] static CommentaryCompactEntry fromJson(const Json &json);

    friend bool operator==(const CommentaryCompactEntry &, const CommentaryCompactEntry &) = default;
};

// One remark made ready for display.
struct CommentaryEntry final {
    // Commentary id, book name, chapter, verse and the remark's number from 1, joined by hyphens.
    QString id;
    CommentaryCategory category = CommentaryCategory::westernTheology;
    QString author;
    std::optional<QString> work;
    QString text;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    std::optional<QString> portraitPath;
    std::optional<QString> period;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    // The run's last verse when the remark covers more than its own verse.
    std::optional<CommentaryRunEnd> runEnd;
    // An excerpt of a work that is not on the device, fetched from the catalogue.
    bool readOnline = false;

    friend bool operator==(const CommentaryEntry &, const CommentaryEntry &) = default;
};

// "John 3:16", or the run it covers: "John 3:9–21", "Genesis 2:25–3:5".
[[nodiscard]] QString commentaryEntryReference(const CommentaryEntry &entry);
// The verses an entry covers after its chapter: "16", "9–21", or "25–3:5" across chapters.
[[nodiscard]] QString commentaryEntryVerses(const CommentaryEntry &entry);

class CommentaryBookLookup;

// The per-book lookups of an index, built from its entries on a book's first
// ask so that asking verse after verse does not walk the book each time. A
// copy starts without any; a move takes them along with the entries they
// point into. The cache is no part of the index's value.
class CommentaryLookupCache final {
public:
    CommentaryLookupCache();
    CommentaryLookupCache(const CommentaryLookupCache &);
    CommentaryLookupCache(CommentaryLookupCache &&) noexcept;
    // As for the entries, which cannot be copied over.
    CommentaryLookupCache &operator=(const CommentaryLookupCache &) = delete;
    CommentaryLookupCache &operator=(CommentaryLookupCache &&) noexcept;
    ~CommentaryLookupCache();

    // Built once per book key from that book's chapters; safe from several threads.
    [[nodiscard]] std::shared_ptr<const CommentaryBookLookup>
    of(const QString &bookKey, const OrderedTextMap<OrderedTextMap<QList<CommentaryCompactEntry>>> &chapters) const;

    friend bool operator==(const CommentaryLookupCache &, const CommentaryLookupCache &) { return true; }

private:
    struct State;
    std::unique_ptr<State> _state;
};

// The compact verse index of one installed commentary. Held in memory only:
// never stored with the study data or synced.
struct CommentaryCompactIndex final {
    using Verses = OrderedTextMap<QList<CommentaryCompactEntry>>;
    using Chapters = OrderedTextMap<Verses>;
    using Books = OrderedTextMap<Chapters>;

    QString id;
    QString categoryLabel;
    QString author;
    std::optional<QString> source;
    // Never read from the file: the commentary storage fills it from the manifest.
    std::optional<QString> sourceUrl;
    std::optional<QString> portraitPath;
    std::optional<QString> period;
    // Book name (normalised) -> chapter text -> verse text -> remarks, in file order.
    // Not changed once a verse has been asked of it (the lookups keep to it).
    Books entries;
    CommentaryLookupCache lookups;

    // Fails with JsonError on a missing or wrongly typed key at any level.
    [[nodiscard]] static CommentaryCompactIndex fromJson(const Json &json);

    // The chapters of a book asked by any of its names; null when the index has none.
    [[nodiscard]] const Chapters *chaptersOf(const QString &bookName) const;

    // The remarks on one verse, ready for display: those of the runs that
    // began earlier and still cover it, then those keyed at it; empty when
    // there are none.
    [[nodiscard]] QList<CommentaryEntry> entriesAt(const QString &bookName, int chapter, int verse) const;
    // The remark keyed at (chapter, verse) as the n-th there (from 1), ready for display.
    [[nodiscard]] CommentaryEntry entryOf(const QString &bookName, int chapter, int verse, int number,
                                          const CommentaryCompactEntry &remark) const;

    friend bool operator==(const CommentaryCompactIndex &, const CommentaryCompactIndex &) = default;
};

} // namespace lectorio
