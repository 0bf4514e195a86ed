/*
 * Lays out the verses of a word study in one column, built once in the constructor and not changed
 * afterwards. One card is made per occurrence in the order given, with the runs to embolden worked
 * out beforehand by a shared highlighter. The cards are also kept in _cards, and the text
 * accessors read a card back by its position there, so an index matches the place in the list
 * passed in.
 */
#include "features/word_study/presentation/widgets/word_study_examples_list.h"

#include "features/word_study/application/word_study_view_rules.h"
#include "features/word_study/presentation/widgets/word_study_example_card.h"
#include "features/word_study/presentation/widgets/word_study_verse_text.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

WordStudyExamplesList::WordStudyExamplesList(const QList<WordStudyOccurrence> &shown, int filteredCount,
                                             bool morePending, std::function<void(const WordStudyOccurrence &)> onVerse,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WordStudyExamplesList"));
    auto *column = flushColumn(this, 10);
    if (shown.isEmpty()) {
        column->addWidget(new KitText(QStringLiteral("No verses match the current filter."),
                                      {.font = kitFont(12), .colour = &AppColors::textMuted}));
        // With nothing shown _cards stays empty, so the accessors return empty values for every
        // index and no closing line is added.
        return;
    }
    VerseRunsHighlighter highlighter;
    for (const WordStudyOccurrence &occurrence : shown) {
        // The occurrence is captured by value because the tap can come long after this loop and
        // the caller's list are gone.
        auto *card = new WordStudyExampleCard(occurrence, highlighter.runs(occurrence.renderings, occurrence.text),
                                              [onVerse, occurrence] {
                                                  if (onVerse)
                                                      onVerse(occurrence);
                                              });
        column->addWidget(card);
        _cards.append(card);
    }
    // The closing line waits until no further verses are pending. Its number is that of the cards
    // built, not filteredCount: one card gives "Showing all 1 match.", three give "Showing all 3
    // matches."
    if (!morePending && filteredCount > 0) {
        const int count = int(_cards.size());
        column->addWidget(new KitText(QStringLiteral("Showing all %1 %2.")
                                          .arg(count)
                                          .arg(count == 1 ? QStringLiteral("match") : QStringLiteral("matches")),
                                      {.font = kitFont(12), .colour = &AppColors::textMuted}));
    }
}

QSize WordStudyExamplesList::sizeHint() const { return layout()->sizeHint(); }

const WordStudyVerseText *WordStudyExamplesList::_cardVerse(int index) const
{
    if (index < 0 || index >= _cards.size())
        return nullptr;
    // The downcast holds because the constructor appends nothing but WordStudyExampleCard objects.
    // The pointer refers to a part of the card and is valid only as long as that card.
    return &static_cast<const WordStudyExampleCard *>(_cards[index])->verse();
}

QString WordStudyExamplesList::cardText(int index) const
{
    const WordStudyVerseText *verse = _cardVerse(index);
    return verse ? verse->plainText() : QString();
}

QStringList WordStudyExamplesList::cardEmphasis(int index) const
{
    const WordStudyVerseText *verse = _cardVerse(index);
    return verse ? verse->emphasised() : QStringList();
}

} // namespace lectorio
