#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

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

// One remark of a commentator on a verse.
struct CommentaryCompactEntry final {
    QString t;
    // The work the remark is taken from.
    std::optional<QString> w;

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

    friend bool operator==(const CommentaryEntry &, const CommentaryEntry &) = default;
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
    Books entries;

    // Fails with JsonError on a missing or wrongly typed key at any level.
    [[nodiscard]] static CommentaryCompactIndex fromJson(const Json &json);

    // The chapters of a book asked by any of its names; null when the index has none.
    [[nodiscard]] const Chapters *chaptersOf(const QString &bookName) const;

    // The remarks on one verse, ready for display; empty when there are none.
    [[nodiscard]] QList<CommentaryEntry> entriesAt(const QString &bookName, int chapter, int verse) const;

    friend bool operator==(const CommentaryCompactIndex &, const CommentaryCompactIndex &) = default;
};

} // namespace lectorio
