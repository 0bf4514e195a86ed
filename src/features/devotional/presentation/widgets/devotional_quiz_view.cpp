/*
 * Runs a quiz round from loading to summary. The constructor shows the loading state and starts
 * _load, which stores the round and redraws; each answer then goes through _grade, which advances
 * the index and redraws until the round is used up. _show rebuilds the progress row and body from
 * _loading, _round and _index, so those must be updated before it is called. Both coroutines are
 * static and hold the view weakly, because it may be destroyed while they wait.
 */
#include "features/devotional/presentation/widgets/devotional_quiz_view.h"

#include "features/devotional/application/devotional_telemetry.h"
#include "features/devotional/presentation/widgets/devotional_quiz_summary.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_body.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "utils/async.h"

#include <QDebug>
#include <QVBoxLayout>

namespace lectorio {

DevotionalQuizView::DevotionalQuizView(DevotionalQuizMember member, std::function<void()> onCompleted,
                                       DevotionalQuizGrading grading, QWidget *parent)
    : QWidget(parent), _member(std::move(member)), _onCompleted(std::move(onCompleted)), _grading(std::move(grading))
{
    setObjectName(QStringLiteral("DevotionalQuizView"));
    // Both defaults are settled here, so later code can use the store and the callback without
    // choosing again.
    if (!_grading.review)
        _grading.review = &ReviewStore::instance();
    if (!_grading.recorded)
        _grading.recorded = [](bool right) { DevotionalTelemetry::instance().quizGraded(right); };
    _column = flushColumn(this, 0);
    // The loading body must be in place first, since _load may finish without suspending and then
    // calls _show itself.
    _show();
    startDetached(_load(QPointer<DevotionalQuizView>(this)));
}

// The cast gives null for any other kind of body, such as the summary.
CompleteTheSentenceQuiz *DevotionalQuizView::question() const
{
    return qobject_cast<CompleteTheSentenceQuiz *>(_body);
}

QCoro::Task<> DevotionalQuizView::_load(QPointer<DevotionalQuizView> self)
{
    std::optional<QList<DevotionalQuizQuestion>> round;
    try {
        // The view is touched before the first suspension only; after the co_await it may be gone,
        // so self is tested before any further use.
        QCoro::Task<QList<DevotionalQuizQuestion>> building = self->_member.build();
        round = co_await std::move(building);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[DevotionalQuiz] round not built:")
                             << describeException(std::current_exception());
        // A failed build leaves no round, so _show counts 0 cards and passes on the member's empty
        // text instead of a question.
        round.reset();
    }
    if (!self)
        co_return;
    self->_round = std::move(round);
    self->_loading = false;
    self->_show();
}

QCoro::Task<> DevotionalQuizView::_grade(QPointer<DevotionalQuizView> self, QPointer<ReviewStore> review,
                                         std::function<void(bool)> recorded, QString cardId, bool right)
{
    // Grading and recording come before the check on the view, so an answer still counts when the
    // view is closed during the wait. If the store has gone, only the recording is done.
    if (review)
        co_await review->grade(cardId, right);
    recorded(right);
    if (!self)
        co_return;
    if (right)
        ++self->_correct;
    // A wrong answer advances too; a missed card isn't asked again within this round.
    ++self->_index;
    self->_show();
    // With three cards the last answer moves the index from 2 to 3 and ends the round. The summary
    // is already shown when the callback runs, and nothing touches the view afterwards, so the
    // callback may delete it. An empty or failed round never gets here.
    if (self->_round && self->_index >= self->_round->size() && !self->_completed) {
        self->_completed = true;
        if (self->_onCompleted)
            self->_onCompleted();
    }
}

void DevotionalQuizView::_show()
{
    // The old question may still be on the call stack, as its answer callback starts _grade, which
    // can reach this point without suspending. Deleting it on the spot would pull it from under
    // its own callback.
    discardWidgetLater(_body);
    discardWidgetLater(_progressRow);
    _body = nullptr;
    _progressRow = nullptr;
    _progress = nullptr;
    const int count = _round ? int(_round->size()) : 0;
    // Once the index equals the count, the progress row is left out and the summary has the column
    // to itself.
    if (!_loading && _index < count) {
        _progressRow = new QWidget;
        auto *row = new QVBoxLayout(_progressRow);
        row->setContentsMargins(0, 0, 0, 16);
        _progress = new QuizRoundProgress(count, _index);
        row->addWidget(_progress);
        _column->addWidget(_progressRow);
    }
    const QuizRoundBodyState state{
        .loading = _loading, .emptyMessage = _member.emptyText, .roundSize = count, .position = _index};
    QPointer<DevotionalQuizView> self(this);
    _body = quizRoundBody(
        state,
        [this, self] {
            const DevotionalQuizQuestion &current = _round->at(_index);
            CompleteTheSentenceQuizOptions options;
            options.exercise = current.exercise;
            options.isLast = _index == _round->size() - 1;
            // The id, store and recorder are copied into the callback so that grading needs
            // nothing from the view or its round.
            const QString cardId = current.card.id;
            QPointer<ReviewStore> review = _grading.review;
            auto *question = new CompleteTheSentenceQuiz(
                current.shown,
                [self, review, recorded = _grading.recorded, cardId](bool right) {
                    startDetached(_grade(self, review, recorded, cardId, right));
                },
                std::move(options));
            // Every card starts fresh.
            question->setObjectName(cardId + QStringLiteral("#devotional"));
            return question;
        },
        [this]() -> QWidget * { return new DevotionalQuizSummary(_correct, int(_round->size()), _member.praise); });
    _column->addWidget(_body, 1);
}

} // namespace lectorio
