#pragma once

// The editor's Image button: the platform file picker, then the checked copy
// and its embed.

#include "services/study/notes/note_document.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// None when the picker is cancelled. Throws NoteImageBlockedException when
// the picture is refused or cannot be checked (no backend session included);
// a failed write passes to the caller.
QCoro::Task<std::optional<NoteBlock>> pickNoteImageEmbed(QPointer<QWidget> context);

} // namespace lectorio
