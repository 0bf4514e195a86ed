#pragma once

// The AI readings of a lexeme as the word-study screens show them: its
// history across four eras, a comparison of pinned words and the reading of
// one chart. Read leniently from the answer's JSON: keys of another type are
// ignored, entries without their text are dropped.

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

struct LexemeHistoryEra final {
    QString era; // "classical", "septuagint", "nt" or "reception"
    bool beyondCorpus = false;
    QString text;
    QStringList refs;
    friend bool operator==(const LexemeHistoryEra &, const LexemeHistoryEra &) = default;
};

struct LexemeHistoryInsight final {
    // The four eras in the order the timeline draws them.
    static const QStringList &eraOrder();

    QList<LexemeHistoryEra> eras;
    QString summary;

    [[nodiscard]] bool isEmpty() const { return eras.isEmpty(); }
    [[nodiscard]] static LexemeHistoryInsight fromJson(const Json &map);
    friend bool operator==(const LexemeHistoryInsight &, const LexemeHistoryInsight &) = default;
};

struct LexemeCompareWord final {
    QString lemma;
    QString line;
    friend bool operator==(const LexemeCompareWord &, const LexemeCompareWord &) = default;
};

struct LexemeCompareInsight final {
    QList<LexemeCompareWord> words;
    QString divergence;
    QString keyPassageRef;
    QString keyPassageNote;

    [[nodiscard]] bool isEmpty() const { return words.isEmpty() && divergence.isEmpty(); }
    [[nodiscard]] static LexemeCompareInsight fromJson(const Json &map);
    friend bool operator==(const LexemeCompareInsight &, const LexemeCompareInsight &) = default;
};

struct LexemeChartInsight final {
    QString headline;
    QStringList points;
    QString caution;

    [[nodiscard]] bool isEmpty() const { return headline.isEmpty() && points.isEmpty(); }
    [[nodiscard]] static LexemeChartInsight fromJson(const Json &map);
    friend bool operator==(const LexemeChartInsight &, const LexemeChartInsight &) = default;
};

} // namespace lectorio
