#pragma once

// A journal entry's content as its reading view shows it: flat lines of
// styled spans (paragraphs, bullets, headings) with the Bible embeds between.

#include "services/study/notes/note_document.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

enum class NoteReaderLineKind { paragraph, bullet, heading };

struct NoteReaderSpan final {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const NoteReaderSpan &, const NoteReaderSpan &) = default;
};

struct NoteReaderItem final {
    // `paragraph` for an embed.
    NoteReaderLineKind kind = NoteReaderLineKind::paragraph;
    // Empty for an embed.
    QList<NoteReaderSpan> spans;
    std::optional<NoteBlock> embed;

    [[nodiscard]] QString text() const;

    friend bool operator==(const NoteReaderItem &, const NoteReaderItem &) = default;
};

// A line whose text is all bold and at most this long once trimmed reads as a heading.
inline constexpr qsizetype kNoteReaderHeadingMaxLength = 80;

// Empty for no, empty or blank content; text that is no note document reads
// as plain lines.
[[nodiscard]] QList<NoteReaderItem> buildNoteReaderItems(const std::optional<QString> &content);

} // namespace lectorio
