#pragma once

// The sheet that greets a banked day: the flame with the streak, a line of
// encouragement, the week strip and one button that closes it.

#include "services/devotional/progress/devotional_streak_models.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class AnimationController;
class DevotionalStreakStore;
class StreakFireRive;

// The sheet's panel; onClose runs from the × and the button.
class DevotionalStreakCelebration final : public QWidget {
    Q_OBJECT
public:
    DevotionalStreakCelebration(QList<DevotionalDayMark> weekMarks, int streak, std::function<void()> onClose,
                                QWidget *parent = nullptr);

    // "1 Day Streak", "3 Daily Streak".
    [[nodiscard]] static QString title(int streak);
    [[nodiscard]] StreakFireRive *flame() const { return _flame; }
    [[nodiscard]] double flameScale() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StreakFireRive *_flame = nullptr;
    AnimationController *_scaleIn = nullptr;
};

// The full-width amber button with dark text.
class DevotionalCelebrationButton final : public TapSurface {
    Q_OBJECT
public:
    DevotionalCelebrationButton(QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

// Callers pass the streak store's week marks and current streak; completes
// when the sheet closes, however it closes.
QCoro::Task<> showDevotionalStreakCelebration(QPointer<QWidget> context, QList<DevotionalDayMark> weekMarks,
                                              int streak);

// The celebration of a day a step of the caller's banked, noted in the store so
// that the home screen's return celebration does not show it again that day.
QCoro::Task<> celebrateBankedDay(QPointer<QWidget> context, QPointer<DevotionalStreakStore> streak);

} // namespace lectorio
