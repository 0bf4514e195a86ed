#pragma once

// The devotional header's pills: "Streak" when the screen has a stats
// action, and always "Customize".

#include <QWidget>

#include <functional>

namespace lectorio {

class DevotionalHeaderActions final : public QWidget {
    Q_OBJECT
public:
    // An empty onStreak leaves the "Streak" pill out.
    DevotionalHeaderActions(std::function<void()> onStreak, std::function<void()> onCustomize,
                            QWidget *parent = nullptr);
};

} // namespace lectorio
