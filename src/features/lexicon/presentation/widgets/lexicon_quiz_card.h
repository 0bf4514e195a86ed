#pragma once

// The vocabulary quiz's invitation on the lexicon home: today's sample
// question, the due and learned counts of the lexicon cards, and the way
// into a round. The card is built once today's teaser answered (nothing
// until then), so its button is not built again under a press when it lands;
// new counts show in the built card in place.

#include "features/review/application/quiz_progress.h"
#include "features/review/application/quiz_teaser_load.h"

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

    // Today's teaser; the lexicon's daily one by default.
    using TeaserLoad = QuizTeaserLoad;
    struct Hooks {
        TeaserLoad teaser;
    };

    LexiconQuizCard(QPointer<Router> router, ReviewStore &review, Hooks hooks = {}, QWidget *parent = nullptr);

    [[nodiscard]] QuizTeaserCard *card() const { return _card; }
    [[nodiscard]] const std::optional<QuizTeaser> &teaser() const { return _teaser; }
    // Whether today's teaser answered (none, when there is none or it failed).
    [[nodiscard]] bool teaserAnswered() const { return _teaserAnswered; }
    // The due and learned lexicon cards the card shows.
    [[nodiscard]] const QuizProgress &progress() const { return _progress; }

Q_SIGNALS:
    // Today's teaser answered and the card is built.
    void teaserSettled();

private:
    void build();
    // New counts shown in the built card in place, so a control under a press stays.
    void showProgress();
    [[nodiscard]] QuizProgress readProgress() const;

    QPointer<Router> _router;
    QPointer<ReviewStore> _review;
    std::optional<QuizTeaser> _teaser;
    bool _teaserAnswered = false;
    QuizProgress _progress;
    QWidget *_label;
    AnimatedHeightBox *_box;
    QuizTeaserCard *_card = nullptr;
};

} // namespace lectorio
