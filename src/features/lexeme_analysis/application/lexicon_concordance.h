#pragma once

#include "features/lexeme_analysis/application/lexeme_occurrence.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// A page of a lexeme's concordance, named as the callers name it.
struct LexiconConcordanceQuery final {
    QString source; // "TAGNT" or "TAHOT"
    QString strongNumber; // normalised
    QStringList bookIds;  // in the order wanted
    QString translationId;
    int offset = 0;
    std::optional<int> limit; // none: everything from the offset
    bool withEnglish = true;
    // A book whose text carries no numbers lists the verses the word study counts.
    bool countedWhereUntagged = true;
};

// Every verse of the given books that holds a lexeme, read from the tagged
// text (or, in a book whose text carries no numbers, where the word study's
// counts find it), with the verse's English text. Keeps nothing.
class LexiconConcordance final {
public:
    [[nodiscard]] static LexiconConcordance &instance();

    // At most `limit` rows from row `offset` of the concordance, in book order.
    // A chapter whose English text cannot be read leaves its rows' English
    // empty (one warning per chapter); a tagged book that fails fails the call.
    QCoro::Task<QList<LexemeOccurrence>> load(LexiconConcordanceQuery query);
    // The number of verses of the books that hold the lexeme, found as `load` finds them.
    QCoro::Task<int> countRows(QStringList bookIds, QString source, QString strongNumber);

private:
    LexiconConcordance() = default;
};

} // namespace lectorio
