#pragma once

// One lexeme as an orbit map: the word in the centre, its commonest English
// renderings with a verse or two each, the other renderings folded into one
// node, the words of its peer group and the words that stand near it.

#include "features/lexicon/application/lexeme_chip.h"
#include "features/lexeme_analysis/application/lexeme_collocation.h"
#include "features/lexeme_analysis/application/lexeme_occurrence.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "models/word_study/word_rendering_stat.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct LexemeOrbitInputs final {
    QHash<QString, QString> bookNames; // book id to name
    QList<Collocate> collocates;
    QString gloss;
    QString headword;
    QList<LexemeOccurrence> verses; // the picked verses, English filled in
    QString peerGroupTitle;
    QList<LexemeChip> peerChips;
    int renderingTotal = 0;
    QList<WordRenderingStat> renderings;
    QString strong;
    std::optional<int> occurrences; // none without statistics
    QString transliteration;
};

// Laid out; the root id is "w".
[[nodiscard]] OrbitGraphPtr buildLexemeOrbitGraph(const LexemeOrbitInputs &inputs);

} // namespace lectorio
