#pragma once

// The pieces every orbit card is made of: the kind header, the title, meta
// and body lines, and the outlined action button.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace lectorio {

class KitText;

// A dot in the colour and the label in capitals, bold and spaced, in the same colour.
[[nodiscard]] QWidget *orbitKindHeader(const QColor &colour, const QString &label, QWidget *parent = nullptr);
// A bold line in the text colour, larger than the body.
[[nodiscard]] KitText *orbitCardTitle(const QString &text, double size = 16, QWidget *parent = nullptr);
// A small line in the secondary text colour.
[[nodiscard]] KitText *orbitCardMeta(const QString &text, QWidget *parent = nullptr);
// A paragraph cut after `maxLines`; the quotation variant is larger and italic.
[[nodiscard]] KitText *orbitCardBody(const QString &text, int maxLines = 4, bool quotation = false,
                                     QWidget *parent = nullptr);

// An outlined stadium in the primary colour with its label.
class OrbitCardAction final : public TapSurface {
    Q_OBJECT
public:
    OrbitCardAction(QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

} // namespace lectorio
