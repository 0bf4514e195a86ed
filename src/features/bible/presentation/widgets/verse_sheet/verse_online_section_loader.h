#pragma once

#include <QWidget>

namespace lectorio {

// Below the online sections' rows, for the shadows of their tap cards.
inline constexpr int kOnlineRowShadowRoom = 8;

// The small centred ring (22 px, stroke 2) the verse sheet's online sections show while they load.
class OnlineSectionLoader final : public QWidget {
    Q_OBJECT
public:
    explicit OnlineSectionLoader(QWidget *parent = nullptr);
};

} // namespace lectorio
