#pragma once

// The English words of one verse paired with the tagged Hebrew or Greek
// words behind them, by Strong's number.

#include "models/bible/text_basis_note.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

namespace lectorio {

class BibleJsonService;

struct AlignedEnglishToken final {
    QString text;
    bool isWord = false;
    // Absent when the verse map has none; empty when its value does not normalise.
    std::optional<QString> strong;
    friend bool operator==(const AlignedEnglishToken &, const AlignedEnglishToken &) = default;
};

struct AlignedOriginalToken final {
    QString surface;
    QString strong; // normalised, or empty
    QString morph;
    QString gloss;
    QString translit;
    bool joinsNext = false; // bound to the next word by a maqaf
    // No word of the text: the dictionary form of an English word's Strong's number.
    bool fromEnglish = false;
    friend bool operator==(const AlignedOriginalToken &, const AlignedOriginalToken &) = default;
};

// A Strong's number as a lexeme key ("H0430"), "H" assumed when it begins
// with "H", else "G"; empty when it is not one.
[[nodiscard]] QString normalizeAlignedStrong(const QString &value);

// Chapter and verse in the common numbering: converted from the Hebrew
// numbering of "wlc" and "aleppo" (the first verse of a split one), else as given.
[[nodiscard]] std::pair<int, int> commonVersePosition(const QString &translationId, const QString &bookId, int chapter,
                                                      int verse);

class OriginalTextAlignment final {
public:
    QString source;        // "kjv", "bsb" or "web"
    QString translationId; // as the caller passed it
    QList<AlignedEnglishToken> english;
    QList<AlignedOriginalToken> original;
    // The dictionary forms (Strong's headword and gloss) of the English's numbers
    // that no word of an untagged Greek text could be matched to.
    QList<AlignedOriginalToken> numbered;
    bool isHebrew = false;
    // The original words came without numbers of their own: those linked were linked by form.
    bool untagged = false;
    QList<TextBasisNote> basisNotes; // BSB notes of a Hebrew verse aligned through the BSB

    // Chapter and verse in the translation's numbering; none when the verse
    // cannot be aligned or a service failed.
    [[nodiscard]] static QCoro::Task<std::optional<OriginalTextAlignment>>
    load(BibleJsonService &text, QString bookId, int chapter, QString translationId, int verse);
    // The translation whose tagged study text carries the alignment.
    [[nodiscard]] static QString sourceFor(const QString &translationId);

    [[nodiscard]] QList<qsizetype> englishFor(const QString &strong) const;
    [[nodiscard]] QList<qsizetype> originalFor(const QString &strong) const;
    // The English shown comes from another translation than the one read.
    [[nodiscard]] bool englishIsStandIn() const { return source != translationId.toLower(); }

    friend bool operator==(const OriginalTextAlignment &, const OriginalTextAlignment &) = default;
};

} // namespace lectorio
