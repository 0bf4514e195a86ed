#pragma once

// The pill buttons of the reply cards: the first of a card filled with the
// primary colour, the others outlined; an optional 14 px icon before the
// label. Never disabled.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>

namespace lectorio {

class AiChatCardButton final : public TapSurface {
    Q_OBJECT
public:
    AiChatCardButton(QString label, bool filled, QString icon, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isFilled() const { return _filled; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    bool _filled;
    QString _icon;
};

} // namespace lectorio
