#pragma once

// The editor's Image button: the platform file picker, then the checked copy
// and its embed.

#include "services/study/notes/note_document.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// A picture larger than this is not read: far more than any photo of a page.
inline constexpr qint64 kMaxPickedImageBytes = 40LL * 1024 * 1024;

// None when the picker is cancelled. Throws NoteImageBlockedException when
// the picture is refused or cannot be checked (no backend session included);
// a failed write passes to the caller.
QCoro::Task<std::optional<NoteBlock>> pickNoteImageEmbed(QPointer<QWidget> context);

// Tests answer instead of the dialog; empty restores it.
void setNoteImagePickerForTesting(std::function<std::optional<QString>()> choosePath);

} // namespace lectorio
