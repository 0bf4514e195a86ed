#pragma once

// The box under a revealed trivia question: right or the answer, the
// explanation, and a Read button that loads the question's verses once.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;

namespace lectorio {

class KitText;
class LoadingRing;

// Verse number and text.
using TriviaVerses = QList<QPair<int, QString>>;
using TriviaVerseLoader = std::function<QCoro::Task<TriviaVerses>()>;

class TriviaAnswerPanel final : public QWidget {
    Q_OBJECT
public:
    struct Content {
        bool correct = false;
        QString answer;
        QString explanation;
        QString reference;
        TriviaVerseLoader loadVerses;
    };

    enum class VerseState { notRequested, loading, loaded, failed };

    explicit TriviaAnswerPanel(Content content, QWidget *parent = nullptr);

    [[nodiscard]] QString headline() const;
    [[nodiscard]] QAbstractButton *readButton() const { return _read; }
    [[nodiscard]] VerseState verseState() const { return _state; }
    // The shown verses paragraph or failure text; empty before the verses are asked for.
    [[nodiscard]] QString versesText() const;
    [[nodiscard]] bool showsExplanation() const { return _explanation != nullptr; }

Q_SIGNALS:
    void versesSettled();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _requestVerses();
    void _showVerses(std::optional<TriviaVerses> verses);
    static QCoro::Task<> _load(QPointer<TriviaAnswerPanel> self, TriviaVerseLoader loader);

    Content _content;
    QAbstractButton *_read;
    KitText *_explanation = nullptr;
    LoadingRing *_spinner = nullptr;
    QLabel *_verses = nullptr;
    VerseState _state = VerseState::notRequested;
};

} // namespace lectorio
