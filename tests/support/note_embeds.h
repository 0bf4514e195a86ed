#pragma once

// Where a note editor draws its first embed card, for tests that press it.

#include "features/study/presentation/widgets/note_text_edit.h"

#include <QRectF>
#include <QTextDocument>

#include <optional>

namespace lectorio::test {

// None until the document holds an embed that is laid out.
inline std::optional<QRectF> firstEmbedRect(const NoteTextEdit &edit)
{
    for (int position = 0; position < edit.document()->characterCount(); ++position)
        if (const std::optional<QRectF> space = edit.embedRect(position))
            return space;
    return std::nullopt;
}

} // namespace lectorio::test
