#pragma once

// The streak in the devotional header: the animated flame, or until it
// loads a small chip with a flame icon and the count.

#include <QWidget>

namespace lectorio {

class StreakFireRive;

class DevotionalStreakChips final : public QWidget {
    Q_OBJECT
public:
    DevotionalStreakChips(int streak, double flameSize, QWidget *parent = nullptr);

    [[nodiscard]] StreakFireRive *flame() const { return _flame; }

private:
    StreakFireRive *_flame;
};

// The rounded chip behind the flame icon and the count.
class DevotionalStaticStreakChip final : public QWidget {
    Q_OBJECT
public:
    explicit DevotionalStaticStreakChip(int streak, QWidget *parent = nullptr);

    [[nodiscard]] int streak() const { return _streak; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _streak;
};

} // namespace lectorio
