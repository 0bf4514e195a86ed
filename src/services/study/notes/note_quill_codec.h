#pragma once

// Stored note content <-> the editor's rich-text document (a Delta: a JSON
// array of operations). Embed blocks travel as one "note_embed" insert each;
// a block the store could not read travels as a "note_unreadable" insert, so
// an edit elsewhere in the note keeps it.

#include "services/study/notes/note_document.h"
#include "utils/json.h"

#include <QString>

namespace lectorio {

// Always ends with a newline insert; blank content gives only that newline.
[[nodiscard]] Json quillDocumentFromContent(const QString &content);
// The empty string for a note without embeds and with only blank text.
[[nodiscard]] QString contentFromQuillDocument(const Json &delta);
// The insert of one operation of a delta; none unless the operation is an
// object holding one.
[[nodiscard]] const Json *quillInsertOf(const Json &op);

// Payload of a "note_embed" insert: "source", "ref", "label", "snapshot".
[[nodiscard]] QString encodeNoteEmbed(const NoteBlock &block);
// Never fails: an unreadable payload gives a bible embed with empty fields.
[[nodiscard]] NoteBlock decodeNoteEmbed(const QString &payload);

} // namespace lectorio
