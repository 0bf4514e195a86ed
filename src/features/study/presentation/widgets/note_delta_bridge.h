#pragma once

// The editor's QTextDocument and the note's Delta, one position for one
// position: an embed is one object character, a line's "\n" is the end of a
// block. Attributes live on the formats as the JSON they arrived as, so
// values the editor does not draw are written back unchanged.

#include "utils/json.h"

#include <QString>
#include <QTextFormat>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace lectorio {

struct NoteTextStyles;

inline constexpr int kNoteEmbedObjectType = QTextFormat::UserObject + 1;
// QString properties holding JSON.
inline constexpr int kNoteInlineAttributes = QTextFormat::UserProperty + 1; // character formats
inline constexpr int kNoteLineAttributes = QTextFormat::UserProperty + 2;   // block formats
inline constexpr int kNoteEmbedInsert = QTextFormat::UserProperty + 3;      // the embed's insert object

// Line-scoped attribute names; every other attribute is inline.
[[nodiscard]] bool isNoteLineAttribute(const std::string &name);

// Replaces the document's content with the operations (not undoable).
void loadDeltaIntoDocument(QTextDocument &document, const Json &delta, const NoteTextStyles &styles);
// The whole document, adjacent inserts of equal attributes merged.
[[nodiscard]] Json deltaFromDocument(const QTextDocument &document);
// The characters from `from` to `to` (a copied range), as Delta.
[[nodiscard]] Json deltaFromRange(const QTextDocument &document, int from, int to);
// Inserts operations at the cursor; the last line's attributes stay the cursor line's.
void insertDeltaAt(QTextCursor &cursor, const Json &delta, const NoteTextStyles &styles);
// Inserts an embed's object character at the cursor.
void insertEmbedAt(QTextCursor &cursor, const Json &insert, const NoteTextStyles &styles);

// Plain text as Delta counts it: an embed is one character, each line ends in "\n".
[[nodiscard]] QString notePlainText(const QTextDocument &document);

[[nodiscard]] Json noteInlineAttributes(const QTextFormat &format);
[[nodiscard]] Json noteLineAttributes(const QTextBlock &block);
// Sets a block's line attributes and redraws its look (list, header, quote).
void setNoteLineAttributes(QTextCursor &cursor, const QTextBlock &block, Json attributes, const NoteTextStyles &styles);
// Sets the inline attributes of [from, to) through `change` on each run's attributes.
void changeNoteInlineAttributes(QTextDocument &document, int from, int to, const std::function<void(Json &)> &change,
                                const NoteTextStyles &styles);
// Redraws every run's look after the styles changed (reading font).
void restyleNoteDocument(QTextDocument &document, const NoteTextStyles &styles);

} // namespace lectorio
