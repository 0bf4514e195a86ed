/*
 * Loads the day's teaser in the background and, once it has answered, builds the quiz card inside
 * a box that animates its height. Until then the widget holds only the empty box. Changes in the
 * review store update the counts of the built card in place; the card itself is not rebuilt for
 * them.
 */
#include "features/topics/presentation/widgets/topics_quiz_card.h"

#include "data/default_topics.h"
#include "features/review/application/quiz_progress.h"
#include "features/review/application/quiz_teaser_load.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "services/study/bible_study_store.h"
#include "features/topics/application/topic_locations.h"
#include "features/topics/application/topic_quiz_teaser.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/layout/box_layouts.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace lectorio {

TopicsQuizCard::TopicsQuizCard(QPointer<Router> router, BibleStudyStore &study, ReviewStore &review, TeaserLoad teaser,
                               QWidget *parent)
    : QWidget(parent), _router(std::move(router)), _review(&review),
      _box(new AnimatedHeightBox(std::chrono::milliseconds(250), this))
{
    setObjectName(QStringLiteral("TopicsQuizCard"));
    auto *layout = flushColumn(this);
    layout->addWidget(_box);
    connect(&review, &ReviewStore::changed, this, &TopicsQuizCard::showProgress);
    // Without a loader from the caller, the topics are copied into the closure now, so a later run
    // of it does not need the study store. An empty study falls back to the built-in topics.
    if (!teaser)
        teaser = [topics = study.topics().isEmpty() ? defaultTopics() : study.topics()] {
            return loadTopicQuizTeaser(topics);
        };
    QPointer<TopicsQuizCard> self(this);
    startDetached(loadQuizTeaserFor(self, std::move(teaser), [self](std::optional<QuizTeaser> teaser) {
        // The order matters: build reads _teaser, and the signal goes out last so that a directly
        // connected slot already finds the card and the answered flag.
        self->_teaser = std::move(teaser);
        self->_teaserAnswered = true;
        self->build();
        Q_EMIT self->teaserSettled();
    }));
}

QuizProgress TopicsQuizCard::progress() const
{
    // Only states whose key starts with "topic:" count. The due number is reckoned against the
    // current time at each call; a review store that is already gone gives empty progress.
    return _review ? quizProgress(_review->statesWithPrefix(QStringLiteral("topic:")), QDateTime::currentDateTime())
                   : QuizProgress{};
}

void TopicsQuizCard::showProgress()
{
    // A change that arrives before the teaser has answered can be dropped, because build reads the
    // progress afresh.
    if (!_card)
        return;
    const QuizProgress now = progress();
    _card->setProgress(now.due, now.learned);
}

void TopicsQuizCard::build()
{
    const QuizProgress progress = this->progress();
    QPointer<Router> router = _router;
    _card = new QuizTeaserCard({.title = QStringLiteral("Test your knowledge"),
                                .subtitle = QStringLiteral("Match doctrines to the passages the Reformed confessions cite for them."),
                                .onGo =
                                    [router] {
                                        // The card may outlive the router; the QPointer is then
                                        // null and the tap does nothing.
                                        if (router)
                                            router->push(topicQuizLocation());
                                    },
                                .teaser = _teaser,
                                .roundSize = 8,
                                .detail = QStringLiteral("45 doctrines"),
                                .due = progress.due,
                                .learned = progress.learned,
                                .compact = false});
    _box->setChild(_card);
}

} // namespace lectorio
