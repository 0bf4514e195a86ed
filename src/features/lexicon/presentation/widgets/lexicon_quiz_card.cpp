/*
 * Shows the quiz invitation in two stages. The constructor lays out a hidden label and an empty
 * box and starts the teaser load without waiting for it; the load's callback stores the answer,
 * builds the card into the box and then emits teaserSettled. Changes in the review store refresh
 * the counts at either stage.
 */
#include "features/lexicon/presentation/widgets/lexicon_quiz_card.h"

#include "features/lexicon/application/lexicon_quiz_teaser.h"
#include "features/lexicon/presentation/widgets/lexicon_landing_cards.h"
#include "features/review/application/quiz_progress.h"
#include "features/review/application/quiz_teaser_load.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/layout/box_layouts.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace lectorio {

LexiconQuizCard::LexiconQuizCard(QPointer<Router> router, ReviewStore &review, Hooks hooks, QWidget *parent)
    : QWidget(parent), _router(std::move(router)), _review(&review),
      _box(new AnimatedHeightBox(std::chrono::milliseconds(250)))
{
    setObjectName(QStringLiteral("LexiconQuizCard"));
    auto *layout = flushColumn(this, 0);
    _label = new LexiconSectionLabel(QStringLiteral("Test your knowledge"));
    layout->addWidget(_label);
    layout->addWidget(_box);
    connect(&review, &ReviewStore::changed, this, &LexiconQuizCard::showProgress);
    _progress = readProgress();
    _label->setVisible(false);
    // An empty hook falls back to the daily loader, so a caller passes one just to replace the
    // source.
    if (!hooks.teaser)
        hooks.teaser = [] { return loadLexiconQuizTeaser(); };
    QPointer<LexiconQuizCard> self(this);
    startDetached(loadQuizTeaserFor(self, std::move(hooks.teaser), [self](std::optional<QuizTeaser> teaser) {
        self->_teaser = std::move(teaser);
        // Teaser and flag are set before build() and the signal, so a listener finds the accessors
        // and the card already filled.
        self->_teaserAnswered = true;
        self->build();
        Q_EMIT self->teaserSettled();
    }));
}

QuizProgress LexiconQuizCard::readProgress() const
{
    // Due counts are measured against the current time, so the same states can give a different
    // result later. If the store is gone, the counts are default ones.
    return _review ? quizProgress(_review->statesWithPrefix(QStringLiteral("lexicon:")), QDateTime::currentDateTime())
                   : QuizProgress{};
}

void LexiconQuizCard::showProgress()
{
    // Before the card exists the new counts are just stored.
    _progress = readProgress();
    if (_card)
        _card->setProgress(_progress.due, _progress.learned);
}

void LexiconQuizCard::build()
{
    // Time may have passed since the constructor read the counts, so they are read again. The card
    // is built even when _teaser is empty.
    _progress = readProgress();
    _label->setVisible(true);
    QPointer<Router> router = _router;
    _card = new QuizTeaserCard({.title = kTitle,
                                .subtitle = kSubtitle,
                                .onGo =
                                    [router] {
                                        if (router)
                                            router->push(QStringLiteral("/lexicon/quiz"));
                                    },
                                .teaser = _teaser,
                                .roundSize = 8,
                                .detail = std::nullopt,
                                .due = _progress.due,
                                .learned = _progress.learned,
                                .compact = false});
    _box->setChild(_card);
}

} // namespace lectorio
