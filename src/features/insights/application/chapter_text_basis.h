#pragma once

// A chapter's translators' notes on its text basis, verse by verse, and which
// of them name the Septuagint or the Dead Sea Scrolls against the Masoretic
// Text.

#include "models/bible/text_basis_note.h"

#include <QList>
#include <QSet>
#include <QString>

namespace lectorio {

class BsbTextBasis;

struct VerseTextBasis {
    int verse = 0;
    // Never empty.
    QList<TextBasisNote> notes;
};

struct ChapterTextBasis {
    // In the order of the verses it was built for; verses without notes left out.
    QList<VerseTextBasis> notes;

    [[nodiscard]] bool isEmpty() const { return notes.isEmpty(); }
    // The note sources present, in order of first appearance.
    [[nodiscard]] QList<TextBasisSource> sources() const;
    [[nodiscard]] int count() const;
    // The verses, in the basis's order, with a note naming the witness
    // ("LXX" or "DSS") against the Masoretic Text.
    [[nodiscard]] QList<int> versesAgainstMt(const QString &witness) const;

    // The notes each set holds for every verse, the sets' order kept.
    [[nodiscard]] static ChapterTextBasis of(const QList<const BsbTextBasis *> &noteSets, const QString &bookId,
                                             int chapter, const QList<int> &verses);
};

// Of "LXX" and "DSS", those the note names as read against the Masoretic
// Text: every 1902 note names the Septuagint; otherwise a departs note's
// `follows`, and each clause of the note outside italics and parentheses that
// does not begin by naming the Masoretic Text itself.
[[nodiscard]] QSet<QString> witnessesAgainstMt(const TextBasisNote &note);

} // namespace lectorio
