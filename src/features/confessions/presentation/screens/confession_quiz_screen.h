#pragma once

// "/confessions/quiz": rounds of complete-the-sentence questions over one
// document's sections (or every document's), graded into the review store.

#include "features/review/application/review_card.h"
#include "models/confessions/confession_document.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class QuizRoundProgress;
class ReviewStore;
class Router;

class ConfessionQuizScreen final : public QWidget {
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<QList<ConfessionDocument>>()>;

    // No loader: the library's one document, or every document without `doc`.
    ConfessionQuizScreen(std::optional<QString> doc, Router &router, ReviewStore &review, Loader loader = {},
                         QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] bool hasFailed() const { return _failed; }
    [[nodiscard]] const QList<ReviewCard> &cards() const { return _cards; }
    [[nodiscard]] const QList<ReviewCard> &round() const { return _round; }
    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] int correct() const { return _correct; }
    [[nodiscard]] QString scopeTitle() const { return _scopeTitle; }
    [[nodiscard]] QWidget *body() const { return _body; }

    void _startRound();
    // What the exercise reports for the current card.
    void _answer(bool right);

private:
    static QCoro::Task<> _load(QPointer<ConfessionQuizScreen> self, Loader loader);
    static QCoro::Task<> _grade(QPointer<ConfessionQuizScreen> self, QString cardId, bool right);
    void _rebuild();

    std::optional<QString> _doc;
    QPointer<Router> _router;
    QPointer<ReviewStore> _review;
    QList<ReviewCard> _cards;
    QList<ReviewCard> _round;
    int _index = 0;
    int _correct = 0;
    quint32 _seed = 0;
    bool _loading = true;
    bool _failed = false;
    bool _grading = false;
    QString _scopeTitle;
    QVBoxLayout *_host;
    QWidget *_body = nullptr;
};

} // namespace lectorio
