#pragma once

// A round ask-the-assistant button for screen headers: a sparkle in an
// accent that stays legible on the given background, in a ring of it.

#include "shared/widgets/buttons/painted_icon_button.h"

namespace lectorio {

class AssistantCircleButton final : public PaintedIconButton {
    Q_OBJECT
public:
    AssistantCircleButton(std::function<void()> onPressed, const QColor &background, int size, const QString &tooltip,
                          QWidget *parent = nullptr);
};

} // namespace lectorio
