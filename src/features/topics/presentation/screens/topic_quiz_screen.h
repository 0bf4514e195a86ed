#pragma once

// The topic quiz on "/topics/quiz": rounds of at most 8 proof-text cards of a
// seeded choice of doctrines, or of one topic, graded through the review store.

#include "features/review/application/review_card.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "features/topics/application/topic_quiz_questions.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class BibleStudyStore;
class KitText;
class QuizRoundProgress;
class ReviewStore;
class Router;
class TranslationStore;

class TopicQuizScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kContentMaxWidth = 820;
    static inline const QString kFailed = QStringLiteral("Unable to load this quiz.");
    static inline const QString kNoBackbone = QStringLiteral("Nothing to quiz yet — the topic backbone is not installed.");
    static inline const QString kTooFew =
        QStringLiteral("Nothing to quiz here yet — the confessions cite too few proof-texts for this topic.");
    static inline const QString kDefaultTitle = QStringLiteral("Proof-texts of the Reformed confessions");

    struct Hooks {
        // The verse text in a translation; the Bible service's by default.
        std::function<QCoro::Task<QString>(TopicVerseRef ref, QString translationId)> verseText;
        // A fresh seed below 2^30; the system generator by default.
        std::function<quint64()> freshSeed;
    };

    TopicQuizScreen(Router &router, BibleStudyStore &study, ReviewStore &review, TranslationStore &translations,
                    std::optional<QString> topicId, Hooks hooks = {}, QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] const QList<ReviewCard> &round() const { return _round; }
    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] int rightCount() const { return _right; }
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] QWidget *body() const { return _body; }
    [[nodiscard]] QuizRoundProgress *progress() const { return _progress; }
    [[nodiscard]] const QList<ReviewCard> &cards() const { return _cards; }

    void startRound();

private:
    static QCoro::Task<> load(QPointer<TopicQuizScreen> self);
    static QCoro::Task<> dealRound(QPointer<TopicQuizScreen> self);
    static QCoro::Task<> grade(QPointer<TopicQuizScreen> self, ReviewCard card, bool right);
    QCoro::Task<TopicQuizQuestion> questionFor(ReviewCard card);
    void showBody();
    [[nodiscard]] QString translationId();

    QPointer<Router> _router;
    QPointer<BibleStudyStore> _study;
    QPointer<ReviewStore> _review;
    QPointer<TranslationStore> _translations;
    std::optional<QString> _topicId;
    Hooks _hooks;
    TopicQuizPool _pool;
    QHash<QString, TopicQuizItem> _items;
    QList<ReviewCard> _cards;
    QList<ReviewCard> _round;
    QHash<QString, TopicQuizQuestion> _questions;
    int _index = 0;
    int _right = 0;
    quint64 _seed = 0;
    bool _loading = true;
    bool _failed = false;
    QString _title;
    std::optional<QString> _translationId;
    QVBoxLayout *_column;
    KitText *_titleLine;
    QuizRoundProgress *_progress = nullptr;
    QWidget *_body = nullptr;
};

} // namespace lectorio
