#pragma once

// The topic quiz's card on the topics page: the day's proof-text teaser, the
// due and learned counts over the topic decks, and the way into a round. The
// card is built once today's teaser answered (nothing until then), since the
// teaser stands above the button; new counts show in the built card in place.

#include "features/review/application/quiz_progress.h"
#include "features/review/application/quiz_teaser_load.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimatedHeightBox;
class BibleStudyStore;
class QuizTeaserCard;
class ReviewStore;
class Router;

class TopicsQuizCard final : public QWidget {
    Q_OBJECT
public:
    // Today's teaser; none: the one of the study's topics (the built-in ones without any).
    using TeaserLoad = QuizTeaserLoad;

    TopicsQuizCard(QPointer<Router> router, BibleStudyStore &study, ReviewStore &review, TeaserLoad teaser = {},
                   QWidget *parent = nullptr);

    [[nodiscard]] QuizTeaserCard *card() const { return _card; }
    [[nodiscard]] const std::optional<QuizTeaser> &teaser() const { return _teaser; }
    // Whether today's teaser answered (none, when there is none or it failed).
    [[nodiscard]] bool teaserAnswered() const { return _teaserAnswered; }

Q_SIGNALS:
    // Today's teaser answered and the card is built.
    void teaserSettled();

private:
    void build();
    void showProgress();
    [[nodiscard]] QuizProgress progress() const;

    QPointer<Router> _router;
    QPointer<ReviewStore> _review;
    std::optional<QuizTeaser> _teaser;
    bool _teaserAnswered = false;
    AnimatedHeightBox *_box;
    QuizTeaserCard *_card = nullptr;
};

} // namespace lectorio
