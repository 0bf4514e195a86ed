#pragma once

// A saved passage of the user's studies on a topic's page: its reference and
// the start of its text; a tap opens the study.

#include "models/study/bible_passage.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class TopicPassageCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRadius = 12;

    TopicPassageCard(const BiblePassage &passage, std::function<void()> onTap, QWidget *parent = nullptr);
};

} // namespace lectorio
