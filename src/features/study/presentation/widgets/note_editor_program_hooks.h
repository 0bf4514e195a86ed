#pragma once

// What other features build for the note editor, handed in by the
// composition root: the pickers of the insert sheet and the word map of a
// saved analysis. Unset, the editor offers none of them.

#include "models/hymns/hymn.h"
#include "models/letters/letter.h"
#include "services/study/notes/note_document.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class Router;

struct NoteEditorProgramHooks {
    // The letter picker pushed on the router, under the subtitle; none when cancelled.
    std::function<QCoro::Task<std::optional<Letter>>(QPointer<Router> router, QString subtitle)> pickLetter;
    // The hymn picker pushed on the router, under the subtitle; none when cancelled.
    std::function<QCoro::Task<std::optional<Hymn>>(QPointer<Router> router, QString subtitle)> pickHymn;
    // The block's label over its map, in a sheet above the whole window.
    std::function<QCoro::Task<>(QPointer<QWidget> context, NoteBlock block, QPointer<Router> router)>
        showStoredAnalysis;
};
void setNoteEditorProgramHooks(NoteEditorProgramHooks hooks);
[[nodiscard]] const NoteEditorProgramHooks &noteEditorProgramHooks();

} // namespace lectorio
