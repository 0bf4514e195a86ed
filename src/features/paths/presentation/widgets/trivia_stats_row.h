#pragma once

// The hub's three stat tiles (answered, right, missed) and its strip of
// achievement badges.

#include "features/paths/application/trivia_progress.h"
#include "features/paths/application/trivia_walk.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class TriviaStatsRow final : public QWidget {
    Q_OBJECT
public:
    TriviaStatsRow(const TriviaStats &stats, int missed, std::function<void()> onMissed, QWidget *parent = nullptr);
    // "value|label" per tile, in order.
    [[nodiscard]] QStringList tileTexts() const { return _texts; }
    // The missed tile, which taps only with a missed question.
    [[nodiscard]] QWidget *missedTile() const { return _missed; }

private:
    QWidget *_tile(const QString &value, const QString &label, std::function<void()> onTap);
    QStringList _texts;
    QWidget *_missed = nullptr;
};

class TriviaAchievementStrip final : public QWidget {
    Q_OBJECT
public:
    explicit TriviaAchievementStrip(QList<TriviaAchievement> achievements, QWidget *parent = nullptr);
    [[nodiscard]] QList<QWidget *> badges() const { return _badges; }

private:
    QWidget *_badge(const TriviaAchievement &achievement);
    QList<QWidget *> _badges;
};

} // namespace lectorio
