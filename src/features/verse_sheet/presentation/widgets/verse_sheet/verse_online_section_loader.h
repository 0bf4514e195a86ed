#pragma once

#include <QWidget>

namespace lectorio {

// Below the online sections' rows, for the shadows of their tap cards: what
// the section does not hold is cut off in a hard line, and 28 px take in all
// of the resting shadow that shows.
inline constexpr int kOnlineRowShadowRoom = 28;

// The small centred ring (22 px, stroke 2) the verse sheet's online sections show while they load.
class OnlineSectionLoader final : public QWidget {
    Q_OBJECT
public:
    explicit OnlineSectionLoader(QWidget *parent = nullptr);
};

} // namespace lectorio
