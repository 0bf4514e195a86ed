#pragma once

// The confession quiz's teaser card, on the tab and (compact, labelled with
// its section) in the reader, where it keeps the day's teaser per document.

#include "features/confessions/application/confession_quiz.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class QuizTeaserCard;
class ReviewStore;
struct QuizProgress;

// The due and learned cards of the teaser's round; none without a teaser or a store.
[[nodiscard]] QuizProgress confessionQuizProgress(const std::optional<ConfessionQuizTeaser> &teaser,
                                                  const ReviewStore *review, const QDateTime &now);

class ConfessionsQuizCard final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        std::function<void()> onStart;
        std::optional<ConfessionQuizTeaser> teaser;
        int due = 0;
        int learned = 0;
        bool reader = false;
    };
    explicit ConfessionsQuizCard(Inputs inputs, QWidget *parent = nullptr);
    [[nodiscard]] QuizTeaserCard *card() const { return _card; }
    // New counts, shown in place.
    void setProgress(const QuizProgress &progress);
    [[nodiscard]] static QString kickerFor(const ConfessionQuizTeaser &teaser, bool reader);

private:
    QuizTeaserCard *_card;
};

class ConfessionReaderQuizCard final : public QWidget {
    Q_OBJECT
public:
    ConfessionReaderQuizCard(ConfessionDocument document, std::function<void()> onStart, ReviewStore *review,
                             std::function<QDateTime()> now = {}, QWidget *parent = nullptr);

    [[nodiscard]] const std::optional<ConfessionQuizTeaser> &_teaserFor(const ConfessionDocument &document,
                                                                        const QDateTime &now);
    [[nodiscard]] QString cachedDayKey() const { return _dayKey; }
    [[nodiscard]] ConfessionsQuizCard *quizCard() const { return _quiz; }
    void rebuild();

private:
    ConfessionDocument _document;
    std::function<void()> _onStart;
    QPointer<ReviewStore> _review;
    std::function<QDateTime()> _now;
    std::optional<QString> _cachedId;
    QString _dayKey;
    std::optional<ConfessionQuizTeaser> _teaser;
    // The teaser the shown card was built for: another one builds the card anew.
    std::optional<QString> _shownId;
    ConfessionsQuizCard *_quiz = nullptr;
};

} // namespace lectorio
