#pragma once

// The verses of a word study as cards: the reference above the verse with
// the word's forms in bold, and a closing line once all are shown. A tap on
// a card opens that verse.

#include "models/word_study/word_study_occurrence.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class WordStudyVerseText;

class WordStudyExamplesList final : public QWidget {
    Q_OBJECT
public:
    WordStudyExamplesList(const QList<WordStudyOccurrence> &shown, int filteredCount, bool morePending,
                          std::function<void(const WordStudyOccurrence &)> onVerse, QWidget *parent = nullptr);

    [[nodiscard]] const QList<QWidget *> &cards() const { return _cards; }
    // The verse text of a card, and the runs of it drawn in bold (the word's forms).
    [[nodiscard]] QString cardText(int index) const;
    [[nodiscard]] QStringList cardEmphasis(int index) const;
    // Its cards' own hints: a hint measured through the column would lay every
    // verse out at the hint's width, which the list is never shown at.
    [[nodiscard]] QSize sizeHint() const override;

private:
    [[nodiscard]] const WordStudyVerseText *_cardVerse(int index) const;

    QList<QWidget *> _cards;
};

} // namespace lectorio
