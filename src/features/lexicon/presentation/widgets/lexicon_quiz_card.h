#pragma once

// The vocabulary quiz's invitation on the lexicon home: today's sample
// question, the due and learned counts of the lexicon cards, and the way
// into a round.

#include "features/review/application/quiz_progress.h"
#include "features/review/application/quiz_teaser.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimatedHeightBox;
class QuizTeaserCard;
class ReviewStore;
class Router;

class LexiconQuizCard final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Greek & Hebrew words");
    static inline const QString kSubtitle = QStringLiteral("Match words to their meanings, and spot them in the verses.");

    struct Hooks {
        // Today's teaser; the lexicon's daily one by default.
        std::function<QCoro::Task<std::optional<QuizTeaser>>()> teaser;
    };

    LexiconQuizCard(QPointer<Router> router, ReviewStore &review, Hooks hooks = {}, QWidget *parent = nullptr);

    [[nodiscard]] QuizTeaserCard *card() const { return _card; }
    [[nodiscard]] const std::optional<QuizTeaser> &teaser() const { return _teaser; }
    // The due and learned lexicon cards the card shows.
    [[nodiscard]] const QuizProgress &progress() const { return _progress; }

private:
    void rebuild();

    QPointer<Router> _router;
    QPointer<ReviewStore> _review;
    std::optional<QuizTeaser> _teaser;
    QuizProgress _progress;
    AnimatedHeightBox *_box;
    QuizTeaserCard *_card = nullptr;
};

} // namespace lectorio
