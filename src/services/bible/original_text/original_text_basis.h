#pragma once

// What the text-basis note of the original text panel says: its title, the
// witnesses its notes name and the italic runs of a note's text.

#include "services/bible/original_text/lexicon_markup.h"
#include "models/bible/text_basis_note.h"

#include <QList>
#include <QString>

namespace lectorio {

// Any note departs from the Masoretic Text.
[[nodiscard]] bool basisNotesDepart(const QList<TextBasisNote> &notes);
[[nodiscard]] QString basisNoteTitle(const QList<TextBasisNote> &notes);
// "MT Masoretic Text · LXX Septuagint" for the witnesses the notes name as whole words; empty for none.
[[nodiscard]] QString basisWitnessKey(const QList<TextBasisNote> &notes);
// The text in runs, the parts inside "<i>" and "</i>" in italics; other tags stay as they are.
[[nodiscard]] QList<LexiconTextSpan> italicSpans(const QString &text);

} // namespace lectorio
