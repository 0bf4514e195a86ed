#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// A note anchored to verses through its appearances rather than to a saved passage.
struct VerseNote final {
    QString id;
    QString title;
    // The note document as JSON text.
    QString content;
    QStringList topicIds;
    qint64 createdAt = 0;
    // None for a note never edited.
    std::optional<qint64> updatedAt;

    struct Changes {
        std::optional<QString> title;
        std::optional<QString> content;
        std::optional<QStringList> topicIds;
        std::optional<qint64> updatedAt;
    };
    // Fields not given keep their value; id and createdAt always do.
    [[nodiscard]] VerseNote copyWith(const Changes &changes) const;

    [[nodiscard]] static VerseNote fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const VerseNote &, const VerseNote &) = default;
};

// One verse address; usable as a key of QSet and QHash.
struct VerseRef final {
    QString bookId;
    int chapter = 0;
    int verse = 0;

    [[nodiscard]] static VerseRef fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const VerseRef &, const VerseRef &) = default;
};

[[nodiscard]] size_t qHash(const VerseRef &ref, size_t seed = 0) noexcept;

// One place where a verse note shows: the note is shown at each listed verse.
struct VerseNoteAppearance final {
    QString id;
    QString noteId;
    QList<VerseRef> verses;
    qint64 createdAt = 0;

    [[nodiscard]] static VerseNoteAppearance fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const VerseNoteAppearance &, const VerseNoteAppearance &) = default;
};

} // namespace lectorio
