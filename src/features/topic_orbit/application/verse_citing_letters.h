#pragma once

// The church letters that cite one verse: from the installed letter library
// and the hosted catalogue, each read within its own time limit, with the
// chosen letters' Scripture references and topics.

#include "models/letters/letter.h"
#include "models/letters/letter_scripture_ref.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace lectorio {

// How long each read of the verse orbit may take before its part is given up.
struct VerseOrbitLimits {
    std::chrono::milliseconds tableRead{8000};
    std::chrono::milliseconds letterLibrary{10000};
    std::chrono::milliseconds topicCandidates{10000};
};

struct VerseCitingLetters {
    QList<Letter> letters; // at most four, earliest first, one per author
    int total = 0;         // distinct letters citing the verse, before the choice
    QHash<QString, QList<LetterScriptureRef>> refsByLetter;
    QHash<QString, QSet<QString>> topicIdsByLetter;
};

// Earliest first (no year counts as 3000), the first letter of each author, four at most.
[[nodiscard]] QList<Letter> pickCitingLetters(QList<Letter> letters);

// Never fails: a read that fails or runs over its limit logs one
// "VerseOrbit: " line and leaves its part empty.
QCoro::Task<VerseCitingLetters> citingLettersFor(QString bookId, int chapter, int verse, VerseOrbitLimits limits = {});

} // namespace lectorio
