#pragma once

#include "features/lexeme_analysis/application/lexeme_occurrence.h"
#include "services/lexicon/parsed_morphology.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

class LexiconFinderIndex;

// A content word that stands near a lexeme, and how often.
struct Collocate final {
    QString strong;
    QString lemma;           // the finder's lemma, else the number
    QString transliteration; // else empty
    QString gloss;           // else empty
    MorphPos pos = MorphPos::other;
    int count = 0;
    friend bool operator==(const Collocate &, const Collocate &) = default;
};

// The commonest nouns, verbs and adjectives within five words of a lexeme.
struct CollocationField final {
    static constexpr int kMaxCollocates = 12;
    static constexpr int kReach = 5;

    QList<Collocate> collocates; // nouns, verbs, adjectives; each by count
    int total = 0;               // distinct collocates before the cut

    [[nodiscard]] bool isCapped() const { return collocates.size() < total; }
    [[nodiscard]] std::optional<QString> capNote() const;
    [[nodiscard]] int maxCount() const;
};

struct LexemeCollocation final {
    [[nodiscard]] static CollocationField build(const LexiconFinderIndex &finder,
                                                const QList<LexemeOccurrence> &occurrences, const QString &strong);
};

} // namespace lectorio
