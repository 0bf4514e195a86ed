#pragma once

// The confession quiz's teaser card, on the tab and (compact, labelled with
// its section) in the reader, where it keeps the day's teaser per document.

#include "features/confessions/application/confession_quiz.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class QuizTeaserCard;
class ReviewStore;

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
    ConfessionsQuizCard *_quiz = nullptr;
};

} // namespace lectorio
