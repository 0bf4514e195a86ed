#pragma once

// The pointer feedback of the kit's cards, apart from how a card is drawn:
// lifted 3 px with a deeper shadow and a primary glow under a hovering mouse,
// sunk to 98 % with a close, faint shadow while pressed, a tap run once per
// completed press. A card drawn by an effect and a card painted whole both
// follow it.

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/shadow_caster.h"

#include <QObject>
#include <QRectF>
#include <QTransform>

#include <functional>

class QWidget;

namespace lectorio {

class AnimationController;

class CardPointerFeedback final : public QObject {
    Q_OBJECT
public:
    // Where on the surface the card's face lies; the whole widget when empty.
    using FaceSource = std::function<QRectF()>;

    CardPointerFeedback(QWidget *surface, std::function<void()> onTap, FaceSource face = {});

    [[nodiscard]] bool isHovered() const { return _hovered; }
    [[nodiscard]] bool isPressed() const { return _pressed; }
    [[nodiscard]] bool hasTap() const { return bool(_onTap); }
    // The shadows the pointer state calls for, and those shown at this moment.
    [[nodiscard]] QList<BoxShadow> targetShadows() const;
    [[nodiscard]] QList<BoxShadow> shownShadows() const;
    [[nodiscard]] double lift() const;
    [[nodiscard]] double scale() const;
    // Lifted, and scaled about the face's centre.
    [[nodiscard]] QTransform transformFor(const QRectF &face) const;
    // The face with the shadows shown now, lifted and scaled.
    [[nodiscard]] CastShape castShape(const QRectF &face, const CornerRadii &radii) const;
    // How far any shadow the card may show reaches beyond its face.
    [[nodiscard]] static QMarginsF reach();
    // How far the shadows of a card at rest reach beyond its face.
    [[nodiscard]] static QMarginsF restingReach();

    void setPressed(bool pressed);
    void setHovered(bool hovered);

Q_SIGNALS:
    // The shown shadows moved on.
    void shadowsChanged();
    void liftChanged(double lift);
    void scaleChanged(double scale);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startMotion();
    void follow();
    void hoverAt(const QPointF &at);
    [[nodiscard]] bool onFace(const QPointF &at) const;

    QWidget *_surface;
    std::function<void()> _onTap;
    FaceSource _face;
    AnimationController *_shadowBlend = nullptr;
    AnimationController *_lift = nullptr;
    AnimationController *_scale = nullptr;
    QList<BoxShadow> _fromShadows;
    QList<BoxShadow> _toShadows;
    bool _hovered = false;
    bool _pressed = false;
};

} // namespace lectorio
