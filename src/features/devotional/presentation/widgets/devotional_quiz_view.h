#pragma once

// A devotional quiz step: the day's three cards one at a time under the
// round's progress, each graded into the review store, then the summary.
// The lexicon, topic and confession quizzes are members of this one view:
// they differ only in how their round is built and in their texts.

#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class CompleteTheSentenceQuiz;
class QuizRoundProgress;
class ReviewStore;

// One card of a round: the card graded, the card shown (a topic question may
// show another) and its prepared exercise.
struct DevotionalQuizQuestion {
    ReviewCard card;
    ReviewCard shown;
    std::optional<SentenceExercise> exercise;
};

struct DevotionalQuizMember {
    QString emptyText;
    QString praise;
    // Throws when the round cannot be built.
    std::function<QCoro::Task<QList<DevotionalQuizQuestion>>()> build;
};

struct DevotionalQuizGrading {
    // The process's store when null.
    ReviewStore *review = nullptr;
    // Each answer as graded; the devotional telemetry when empty.
    std::function<void(bool right)> recorded;
};

class DevotionalQuizView final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kLexiconEmpty =
        QStringLiteral("Nothing to quiz today — the Lexicon packs are not installed. Continue to the next step.");
    static inline const QString kTopicEmpty =
        QStringLiteral("Nothing to quiz today — the topic backbone is not installed. Continue to the next step.");
    static inline const QString kConfessionEmpty =
        QStringLiteral("Nothing to quiz today — the creed or confession is not installed. Continue to the next step.");
    static inline const QString kLexiconPraise = QStringLiteral("Every word placed.");
    static inline const QString kTopicPraise = QStringLiteral("Every proof-text placed.");
    static inline const QString kConfessionPraise = QStringLiteral("Every article placed.");

    DevotionalQuizView(DevotionalQuizMember member, std::function<void()> onCompleted,
                       DevotionalQuizGrading grading = {}, QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    // None while loading or when building failed.
    [[nodiscard]] const std::optional<QList<DevotionalQuizQuestion>> &round() const { return _round; }
    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] int correct() const { return _correct; }
    [[nodiscard]] bool completed() const { return _completed; }
    [[nodiscard]] QWidget *body() const { return _body; }
    [[nodiscard]] QuizRoundProgress *progress() const { return _progress; }
    // The current card's question; none outside a running round.
    [[nodiscard]] CompleteTheSentenceQuiz *question() const;

private:
    static QCoro::Task<> _load(QPointer<DevotionalQuizView> self);
    static QCoro::Task<> _grade(QPointer<DevotionalQuizView> self, QPointer<ReviewStore> review,
                                std::function<void(bool)> recorded, QString cardId, bool right);
    void _show();

    DevotionalQuizMember _member;
    std::function<void()> _onCompleted;
    DevotionalQuizGrading _grading;
    bool _loading = true;
    std::optional<QList<DevotionalQuizQuestion>> _round;
    int _index = 0;
    int _correct = 0;
    bool _completed = false;
    QVBoxLayout *_column;
    QuizRoundProgress *_progress = nullptr;
    QWidget *_progressRow = nullptr;
    QWidget *_body = nullptr;
};

} // namespace lectorio
