#pragma once

// The topic quiz's card on the topics page: the day's proof-text teaser, the
// due and learned counts over the topic decks, and the way into a round. The
// counts and the button show at once; the teaser fills its part of the card
// when it lands, the rest of the card kept as it is.

#include "features/review/application/quiz_teaser.h"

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
    using TeaserLoad = std::function<QCoro::Task<std::optional<QuizTeaser>>()>;

    TopicsQuizCard(QPointer<Router> router, BibleStudyStore &study, ReviewStore &review, TeaserLoad teaser = {},
                   QWidget *parent = nullptr);

    [[nodiscard]] QuizTeaserCard *card() const { return _card; }
    [[nodiscard]] const std::optional<QuizTeaser> &teaser() const { return _teaser; }

private:
    void rebuild();

    QPointer<Router> _router;
    QPointer<ReviewStore> _review;
    std::optional<QuizTeaser> _teaser;
    AnimatedHeightBox *_box;
    QuizTeaserCard *_card = nullptr;
};

} // namespace lectorio
