#pragma once

// A sermon's quiz tab: without a stored quiz, a message that offers to make
// one from the transcript ("Generate quiz"); with one, the player: one
// question at a time, right and wrong shown in green and red with the why,
// then the score and a retake in a fresh order.

#include "features/journal/application/journal_quiz_round.h"
#include "features/journal/domain/journal_entry.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class JournalStateButton;
class JournalStore;

inline const QColor kJournalQuizRight = QColor(0x34, 0xC7, 0x59);
inline const QColor kJournalQuizWrong = QColor(0xE5, 0x48, 0x4D);

class JournalQuizOptionTile final : public TapSurface {
    Q_OBJECT
public:
    enum class Mark { none, right, wrong };
    JournalQuizOptionTile(QString text, Mark mark, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] Mark mark() const { return _mark; }
    [[nodiscard]] QColor tone() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool) override { update(); }

private:
    QString _text;
    Mark _mark;
};

class JournalQuizWhyPanel final : public QWidget {
    Q_OBJECT
public:
    JournalQuizWhyPanel(const JournalQuizQuestion &question, bool right, QWidget *parent = nullptr);
    [[nodiscard]] QStringList shownTexts() const { return _texts; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _hue;
    QStringList _texts;
};

class JournalQuizResults final : public QWidget {
    Q_OBJECT
public:
    JournalQuizResults(int score, int questions, std::function<void()> onRetake, QWidget *parent = nullptr);
    [[nodiscard]] QString scoreText() const { return _score; }
    [[nodiscard]] QString line() const { return _line; }
    [[nodiscard]] JournalStateButton *retakeButton() const { return _retake; }

private:
    QString _score;
    QString _line;
    JournalStateButton *_retake;
};

class JournalQuizPlayer final : public QWidget {
    Q_OBJECT
public:
    explicit JournalQuizPlayer(JournalQuiz quiz, QWidget *parent = nullptr);

    [[nodiscard]] const JournalQuizRound &round() const { return _round; }
    [[nodiscard]] QString headerText() const;
    // The option tiles in the order shown; empty once finished.
    [[nodiscard]] const QList<JournalQuizOptionTile *> &tiles() const { return _tiles; }
    [[nodiscard]] JournalQuizWhyPanel *whyPanel() const { return _why; }
    // "Next" or "See results" after a pick; null before.
    [[nodiscard]] JournalStateButton *nextButton() const { return _next; }
    [[nodiscard]] JournalQuizResults *results() const { return _results; }

private:
    void build();
    void buildRound();
    void pick(int option);

    JournalQuizRound _round;
    QWidget *_content = nullptr;
    QList<JournalQuizOptionTile *> _tiles;
    JournalQuizWhyPanel *_why = nullptr;
    JournalStateButton *_next = nullptr;
    JournalQuizResults *_results = nullptr;
    QString _header;
};

class JournalQuizView final : public QWidget {
    Q_OBJECT
public:
    JournalQuizView(QPointer<JournalStore> store, JournalEntry entry, QWidget *parent = nullptr);

    // The entry as stored now: a new quiz passes to the player.
    void setEntry(const JournalEntry &entry);

    [[nodiscard]] bool isGenerating() const { return _generating; }
    [[nodiscard]] const std::optional<QString> &errorText() const { return _error; }
    // The message's title ("Quiz yourself", "Writing your quiz…", "Quiz unavailable here"); empty with the player.
    [[nodiscard]] QString messageTitle() const { return _title; }
    [[nodiscard]] JournalStateButton *generateButton() const { return _generate; }
    [[nodiscard]] JournalQuizPlayer *player() const { return _player; }

    QCoro::Task<> generate();

private:
    void build();
    QWidget *buildMessage(const QString &icon, const QString &title, const QString &text, bool action);

    QPointer<JournalStore> _store;
    JournalEntry _entry;
    bool _generating = false;
    std::optional<QString> _error;
    QString _title;
    QWidget *_content = nullptr;
    JournalStateButton *_generate = nullptr;
    JournalQuizPlayer *_player = nullptr;
    std::optional<QString> _shownQuiz;
};

} // namespace lectorio
