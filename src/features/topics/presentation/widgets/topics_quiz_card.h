#pragma once

// The topic quiz's card on the topics page: the day's proof-text teaser, the
// due and learned counts over the topic decks, and the way into a round.

#include "features/review/application/quiz_teaser.h"

#include <QList>
#include <QPointer>
#include <QWidget>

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
    TopicsQuizCard(QPointer<Router> router, BibleStudyStore &study, ReviewStore &review, QWidget *parent = nullptr);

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
