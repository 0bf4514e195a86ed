#pragma once

// Embed blocks of commentary comments, letters and hymns.

#include "services/study/notes/note_document.h"
#include "models/commentary/commentary.h"
#include "models/hymns/hymn.h"
#include "models/letters/letter.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class LetterBodySource;

// `bookLabel` names the verse's book as the caller showed it ("John").
[[nodiscard]] NoteBlock resolveCommentaryEmbed(const CommentaryEntry &entry, const QString &bookLabel);
// Never fails: without a body the snapshot stays empty. The source must
// outlive the call (the program passes its letter data service).
QCoro::Task<NoteBlock> resolveLetterEmbed(Letter letter, LetterBodySource &bodies);
[[nodiscard]] NoteBlock resolveHymnEmbed(const Hymn &hymn);

} // namespace lectorio
