#pragma once

// The row above a path or trivia round: back, the round's title and the
// devotional streak chip, which opens the streak report.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class DevotionalStreakStore;
class KitText;
class TapSurface;

class QuizSessionTopRow final : public QWidget {
    Q_OBJECT
public:
    // With onScene the arrow and title are light, for a dark scene behind them.
    QuizSessionTopRow(QString title, int streak, std::function<void()> onBack, std::function<void()> onStreak,
                      bool onScene = false, QWidget *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] TapSurface *backButton() const { return _back; }
    [[nodiscard]] TapSurface *streakButton() const { return _streak; }
    // "Streak: 1 day", "Streak: 3 days".
    [[nodiscard]] static QString streakLabel(int streak);

private:
    KitText *_title;
    TapSurface *_back;
    TapSurface *_streak;
};

// The devotional streak report of level 1, as the paths screen's "Streak" opens it.
QCoro::Task<> showQuizStreakReport(QPointer<QWidget> context, const DevotionalStreakStore &streak);

} // namespace lectorio
