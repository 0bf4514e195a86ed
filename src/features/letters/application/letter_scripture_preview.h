#pragma once

// What the letter's Scripture preview shows, and where "Open In Bible" goes.

#include "models/letters/letter_scripture_ref.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleJsonService;

inline const QString kLetterPreviewMissingBook = QStringLiteral(
    "This translation does not include that book. Open the reference in the Bible to switch context.");
inline const QString kLetterPreviewTooLong = QStringLiteral(
    "This reference spans more than a single in-card verse preview. Open it in the Bible for the full passage.");
inline const QString kLetterPreviewEmpty = QStringLiteral("Open this passage in the Bible.");

// The verses joined by blanks, one of the fixed texts, or empty when none was read.
QCoro::Task<QString> loadLetterScripturePreview(BibleJsonService &text, LetterScriptureRef ref, QString translationId);
// "/bible?book=…&chapter=…&translation=…", with the start verse and a landing flash when there is one.
[[nodiscard]] QString letterScriptureBibleLocation(const LetterScriptureRef &ref, const QString &translationId);

} // namespace lectorio
