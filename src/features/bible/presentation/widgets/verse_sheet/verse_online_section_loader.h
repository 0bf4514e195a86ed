#pragma once

#include <QWidget>

namespace lectorio {

// The small centred ring (22 px, stroke 2) the verse sheet's online sections show while they load.
class OnlineSectionLoader final : public QWidget {
    Q_OBJECT
public:
    explicit OnlineSectionLoader(QWidget *parent = nullptr);
};

} // namespace lectorio
