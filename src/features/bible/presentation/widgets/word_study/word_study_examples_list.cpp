/*
 * Builds a column of tappable example verses for a word study, each a card with its reference over
 * the verse text with the renderings highlighted. All widgets are made once in the constructor
 * from the given occurrences, so another filter or page needs a new list. A tap hands the card's
 * own occurrence to the callback. The cards are also kept in order in a list, through which the
 * accessors read a card's text and emphasis back by index.
 */
#include "features/bible/presentation/widgets/word_study/word_study_examples_list.h"

#include "features/bible/application/word_study/word_study_view_rules.h"
#include "features/bible/presentation/widgets/word_study/word_study_verse_text.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kExampleCardRadius = 14;

} // namespace

WordStudyExamplesList::WordStudyExamplesList(const QList<WordStudyOccurrence> &shown, int filteredCount,
                                             bool morePending, std::function<void(const WordStudyOccurrence &)> onVerse,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WordStudyExamplesList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Returning here leaves the card list empty, so the accessors answer with empty values and no
    // closing line is added under the message.
    if (shown.isEmpty()) {
        column->addWidget(new KitText(QStringLiteral("No verses match the current filter."),
                                      {.font = kitFont(12), .colour = &AppColors::textMuted}));
        return;
    }
    for (const WordStudyOccurrence &occurrence : shown) {
        // The callback and the occurrence are captured by value, because the tap comes long after
        // the constructor's references have ended.
        auto *tap = new TapSurface([onVerse, occurrence] {
            if (onVerse)
                onVerse(occurrence);
        });
        tap->setObjectName(QStringLiteral("WordStudyExampleCard"));
        tap->setCursor(Qt::PointingHandCursor);
        auto *frame = new QVBoxLayout(tap);
        frame->setContentsMargins(0, 0, 0, 0);
        auto *card = new DecoratedBox([] { return gradientCardDecoration(kExampleCardRadius, {.shadow = false}); });
        frame->addWidget(card);
        auto *inner = new QVBoxLayout(card);
        inner->setContentsMargins(14, 12, 14, 12);
        inner->setSpacing(4);
        inner->addWidget(new KitText(occurrence.bookName + QLatin1Char(' ') + QString::number(occurrence.chapter) +
                                         QLatin1Char(':') + QString::number(occurrence.verse),
                                     {.font = kitFont(13, 600), .colour = &AppColors::primary, .wrap = false}));
        auto *text = new WordStudyVerseText(highlightedVerseRuns(occurrence.renderings, occurrence.text), kitFont(13));
        text->setObjectName(QStringLiteral("WordStudyExampleText"));
        // The verse text lets mouse events through, so a click on the words reaches the tap
        // surface beneath instead of stopping at the text.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(text);
        column->addWidget(tap);
        _cards.append(tap);
    }
    // The closing line waits until no further matches are pending. Its number is that of the cards
    // built here, not filteredCount: one card gives "Showing all 1 match.", three give "Showing
    // all 3 matches."
    if (!morePending && filteredCount > 0) {
        const int count = int(_cards.size());
        column->addWidget(new KitText(QStringLiteral("Showing all %1 %2.")
                                          .arg(count)
                                          .arg(count == 1 ? QStringLiteral("match") : QStringLiteral("matches")),
                                      {.font = kitFont(12), .colour = &AppColors::textMuted}));
    }
}

const WordStudyVerseText *WordStudyExamplesList::_cardVerse(int index) const
{
    // An index out of range yields null, which the callers turn into an empty string or list.
    if (index < 0 || index >= _cards.size())
        return nullptr;
    // The text is found by its object name, so this name must stay the same as the one set in the
    // constructor.
    return _cards[index]->findChild<WordStudyVerseText *>(QStringLiteral("WordStudyExampleText"));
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
