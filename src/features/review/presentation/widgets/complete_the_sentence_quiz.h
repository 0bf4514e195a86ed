#pragma once

// One review card asked as a sentence with a blank: the user flies a word
// tile into the blank, checks, hears the answer sound, sees the result bar,
// may ask "Why?", and continues. The view never grades: `onAnswered` gets
// the result once and the host grades the card and shows the next question
// in a fresh view.

#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"
#include "features/review/presentation/widgets/quiz_why_sheet.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class AnimationController;
class QuizFlyingWord;
class QuizResultBar;
class QuizSentenceView;
class QuizSfx;
class QuizWordTile;
class QuizPushButton;

struct CompleteTheSentenceQuizOptions final {
    // Prepared by the host; else built from the card's answer, seeded by the
    // card id and the day.
    std::optional<SentenceExercise> exercise;
    // "Finish" in place of "Continue".
    bool isLast = false;
    // On the bottom edge of the screen: side insets of 20.
    bool docked = false;
    // Where the why sheet's rows lead.
    QuizWhyHost why;
    // The answer sounds; QuizSfx::instance() when absent.
    QuizSfx *sounds = nullptr;
    // The day of the seed; today when invalid.
    QDate day;
};

class CompleteTheSentenceQuiz final : public QWidget {
    Q_OBJECT
public:
    enum class State { empty, flying, filled, checked };

    static constexpr int kRevealMs = 260;
    static constexpr int kFlightDelayMs = 150;

    CompleteTheSentenceQuiz(ReviewCard card, std::function<void(bool right)> onAnswered,
                            CompleteTheSentenceQuizOptions options = {}, QWidget *parent = nullptr);

    // The exercise asked; none shows the fallback.
    [[nodiscard]] const std::optional<SentenceExercise> &exercise() const { return _exercise; }
    [[nodiscard]] State state() const;
    [[nodiscard]] const std::optional<QString> &selectedWord() const { return _selected; }
    [[nodiscard]] const std::optional<QString> &wordInFlight() const { return _inFlight; }
    [[nodiscard]] bool isRevealing() const { return _revealing; }
    // A word is in the blank or on its way there: "Check" takes it.
    [[nodiscard]] bool canCheck() const;
    [[nodiscard]] bool isRight() const;

    [[nodiscard]] QList<QuizWordTile *> tiles() const { return _tiles; }
    [[nodiscard]] QuizWordTile *tileFor(const QString &word) const;
    [[nodiscard]] QuizSentenceView *sentence() const { return _sentence; }
    [[nodiscard]] QScrollArea *sentenceScroll() const { return _scroll; }
    [[nodiscard]] QuizPushButton *checkButton() const { return _check; }
    [[nodiscard]] QuizResultBar *resultBar() const { return _result; }
    [[nodiscard]] QWidget *fallback() const { return _fallback; }

    // A tap on a tile, or on the filled blank with its own word.
    void chooseWord(const QString &word);
    void check();
    // Opens the why sheet over the view.
    void openWhy();

private:
    void buildQuestion();
    void buildFooter();
    void takeKeys(QWidget *button);
    void refreshLooks();
    [[nodiscard]] bool blankInView() const;
    void fly(const QString &word);
    void flyNow(const QString &word, int delayMs);
    // The word on its way to the blank arrives at once: the scroll and the flight only show its way.
    void settleChoice();
    [[nodiscard]] std::optional<QRectF> rectInHost(QWidget *widget, const QRectF &local, QWidget *host) const;
    void answer();

    ReviewCard _card;
    std::function<void(bool)> _onAnswered;
    CompleteTheSentenceQuizOptions _options;
    std::optional<SentenceExercise> _exercise;
    std::optional<QString> _selected;
    std::optional<QString> _inFlight;
    // The word in flight goes to the blank, not back to its tile.
    bool _flyingToBlank = false;
    bool _checked = false;
    bool _revealing = false;
    bool _answered = false;
    QString _revealWord;

    QVBoxLayout *_column = nullptr;
    QScrollArea *_scroll = nullptr;
    QuizSentenceView *_sentence = nullptr;
    QList<QuizWordTile *> _tiles;
    QWidget *_footer = nullptr;
    QuizPushButton *_check = nullptr;
    QuizResultBar *_result = nullptr;
    QWidget *_fallback = nullptr;
    AnimationController *_reveal = nullptr;
    QPointer<QuizFlyingWord> _flight;
};

} // namespace lectorio
