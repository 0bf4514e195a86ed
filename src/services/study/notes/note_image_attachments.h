#pragma once

// Pictures in notes: a checked copy in the program's "note_images" folder and
// an image embed that names it. The file stays on this device; other devices
// see the embed without its picture.

#include "services/study/notes/note_document.h"
#include "utils/json.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BackendClient;

[[nodiscard]] QString noteImagesDir();

// Checks the picked bytes, stores what was checked as
// "note-img-<epoch µs>.<ext>" and gives the embed (label: the picked name).
// Throws NoteImageBlockedException before anything is written when the
// picture is refused; a failed write throws std::runtime_error.
QCoro::Task<NoteBlock> attachNoteImage(BackendClient &client, QByteArray bytes, QString pickedName);

// The stored copy an image embed's ref names, found by its file name inside
// the note_images folder; none for any other path, name or address.
[[nodiscard]] std::optional<QString> noteImageFile(const Json &ref);

} // namespace lectorio
