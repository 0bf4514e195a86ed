#pragma once

// "Your Topics": the user's own topics as cards, or the "Make it yours" card.

#include "models/study/topic.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class TopicsYourTopics final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 132;
    static constexpr int kStripCardWidth = 176;
    static constexpr int kGridCellMaxWidth = 260;

    // On the desktop the cards form a grid whose columns follow its own width; narrow, a
    // sideways strip reaching `side` px into the page's margins, its cards starting at the column.
    TopicsYourTopics(const QList<Topic> &topics, bool desktop, std::function<void(const Topic &)> onOpen,
                     std::function<void()> onNew, int side = 0, QWidget *parent = nullptr);
};

} // namespace lectorio
