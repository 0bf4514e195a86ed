#pragma once

// One round of a sermon's quiz as the player plays it: the question shown,
// the pick, the score and the attempt, with each question's options in an
// order seeded by its index and the attempt, so a retake reorders them and
// reopening the entry starts from the first attempt's order again.

#include "features/journal/domain/journal_quiz.h"

#include <QList>

#include <optional>

namespace lectorio {

// The shown order of each question's options: a seeded Fisher–Yates, seed i + 7919 × attempt.
[[nodiscard]] QList<QList<int>> journalQuizOptionOrders(const JournalQuiz &quiz, int attempt);

// "Perfect — well remembered.", "Solid recall. …" from 60 %, "Worth another listen — …" below.
[[nodiscard]] QString journalQuizResultLine(int score, int questions);

class JournalQuizRound final {
public:
    explicit JournalQuizRound(JournalQuiz quiz);

    [[nodiscard]] const JournalQuiz &quiz() const { return _quiz; }
    [[nodiscard]] int current() const { return _current; }
    [[nodiscard]] const JournalQuizQuestion &question() const { return _quiz.questions.at(_current); }
    // Option indices in the order their tiles stand.
    [[nodiscard]] const QList<int> &order() const { return _orders.at(_current); }
    [[nodiscard]] std::optional<int> picked() const { return _picked; }
    [[nodiscard]] int score() const { return _score; }
    [[nodiscard]] int attempt() const { return _attempt; }
    [[nodiscard]] bool finished() const { return _finished; }
    [[nodiscard]] bool isLast() const { return _current + 1 >= _quiz.questions.size(); }
    // "Question 2 of 5".
    [[nodiscard]] QString header() const;

    // The option's index (not its tile's place); false once this question has a pick.
    bool pick(int option);
    // The next question, or the results after the last.
    void next();
    void retake();

private:
    void _shuffle() { _orders = journalQuizOptionOrders(_quiz, _attempt); }

    JournalQuiz _quiz;
    QList<QList<int>> _orders;
    int _current = 0;
    std::optional<int> _picked;
    int _score = 0;
    int _attempt = 0;
    bool _finished = false;
};

} // namespace lectorio
