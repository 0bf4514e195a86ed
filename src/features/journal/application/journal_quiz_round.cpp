/*
 * Plays one quiz from first question to results: a pick locks the question, next() moves on only
 * after a pick, and retake() starts over with new option orders.
 */
#include "features/journal/application/journal_quiz_round.h"

#include "utils/seeded_random.h"

namespace lectorio {

QList<QList<int>> journalQuizOptionOrders(const JournalQuiz &quiz, int attempt)
{
    QList<QList<int>> orders;
    for (qsizetype i = 0; i < quiz.questions.size(); ++i) {
        QList<int> order;
        for (int option = 0; option < quiz.questions[i].options.size(); ++option)
            order.append(option);
        // The third question (i = 2) on attempt 1 gets seed 2 + 7919 = 7921. The wide step keeps
        // seeds of different attempts apart for quizzes of up to 7919 questions.
        SeededRandom random(quint64(i) + 7919ULL * quint64(attempt));
        seededShuffle(order, random);
        orders.append(order);
    }
    return orders;
}

QString journalQuizResultLine(int score, int questions)
{
    if (score == questions)
        return QStringLiteral("Perfect \u2014 well remembered.");
    // The 60 % limit in whole numbers: 3 of 5 gives 15 < 15, which is false, so it counts as
    // solid; 2 of 5 gives 10 < 15.
    if (5 * score < 3 * questions)
        return QStringLiteral("Worth another listen \u2014 then try again.");
    return QStringLiteral("Solid recall. Review the ones you missed.");
}

JournalQuizRound::JournalQuizRound(JournalQuiz quiz) : _quiz(std::move(quiz)) { _shuffle(); }

QString JournalQuizRound::header() const
{
    return QStringLiteral("Question %1 of %2").arg(_current + 1).arg(_quiz.questions.size());
}

bool JournalQuizRound::pick(int option)
{
    if (_picked || _finished)
        return false;
    _picked = option;
    if (option == question().answer)
        ++_score;
    return true;
}

void JournalQuizRound::next()
{
    if (!_picked)
        return;
    if (isLast()) {
        _finished = true;
        return;
    }
    ++_current;
    _picked.reset();
}

void JournalQuizRound::retake()
{
    // Counted up before _shuffle(), which seeds from _attempt.
    ++_attempt;
    _shuffle();
    _current = 0;
    _picked.reset();
    _score = 0;
    _finished = false;
}

} // namespace lectorio
