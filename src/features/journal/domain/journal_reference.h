#pragma once

// The passages of a processed sermon, read from its reference envelope (the
// entry's `references`), or of a note, read from its document's Bible embeds.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// Declaration order matters: the references tab groups by it.
enum class ReferenceKind { quoted, referenced, turnTo, suggested, other };

struct JournalReference final {
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    int verseEnd = 0;
    QString label;
    // A note embed's verse text; empty for envelope items.
    QString snapshot;
    ReferenceKind kind = ReferenceKind::other;
    QString gloss;
    std::optional<int> timestamp;

    // "john|3|16|16": references of one key are one passage.
    [[nodiscard]] QString key() const;
    // The label without its last " (…)" suffix ("John 3:16 (KJV)" is "John 3:16").
    [[nodiscard]] QString shortLabel() const;
    // The short label without its chapter and verses ("1 John 4:7-8" is "1 John").
    [[nodiscard]] QString bookName() const;
    // The gloss, else the snapshot.
    [[nodiscard]] QString detail() const;
    [[nodiscard]] QString timestampLabel() const;

    // {"mainText", "items", then "citations", "words", "topics" when not
    // empty}, every object written with all the keys it came with; none when
    // the four lists are all empty, whatever the main text.
    [[nodiscard]] static std::optional<QString> encodeEnvelope(const QString &mainText, const QList<Json> &references,
                                                               const QList<Json> &citations, const QList<Json> &topics,
                                                               const QList<Json> &words);
    // The Bible embeds of a note document, first of each passage kept. An
    // embed whose values have the wrong JSON types throws JsonError.
    [[nodiscard]] static QList<JournalReference> fromNoteContent(const std::optional<QString> &content);

    friend bool operator==(const JournalReference &, const JournalReference &) = default;

private:
    friend struct JournalReferenceSet;
    // None when "ref" is no reference; a value of the wrong type throws JsonError.
    [[nodiscard]] static std::optional<JournalReference> _fromItem(const Json &item);
};

struct JournalReferenceSet final {
    QList<JournalReference> items;
    std::optional<JournalReference> main;

    // The envelope's set when it reads and has an item, else the note
    // content's passages without a main reference.
    [[nodiscard]] static JournalReferenceSet forEntry(const std::optional<QString> &content,
                                                      const std::optional<QString> &references);

    friend bool operator==(const JournalReferenceSet &, const JournalReferenceSet &) = default;

private:
    // None for a missing, broken or wrongly typed envelope.
    [[nodiscard]] static std::optional<JournalReferenceSet> _fromEnvelope(const std::optional<QString> &references);
};

} // namespace lectorio
