#pragma once

// One slot of the Analyze passage picker: a caption over the passage's label
// (or a hint while empty), a dashed outline while empty and a solid border
// once filled (the anchor's in its red), and a remove badge at its top-right
// corner when the slot can be emptied.

#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class TapSurface;

inline constexpr QRgb kAnalyzeAnchorInk = 0xFFB33A2E;
inline constexpr QRgb kAnalyzeHintInk = 0xFFA6ADBA;

struct AnalyzeRefPillSpec {
    QString caption;              // may be empty
    std::optional<QString> label; // none: an empty slot
    std::function<void()> onTap;
    std::function<void()> onRemove;    // no badge without it
    std::function<void()> onLongPress; // optional
    bool isAnchor = false;
    std::optional<QString> hint; // an empty slot's line; "Tap to select" when none
    bool compact = false;
};

class AnalyzeRefPill final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRadius = 15;
    static constexpr int kLongPressMs = 500;
    static constexpr int kBadgeSide = 19;
    // The badge's touch area: 13 around it, reaching 7 past the slot's top and
    // right edges; the slot keeps the part inside it.
    static constexpr int kBadgeTouch = kBadgeSide + 2 * 13 - 7;

    explicit AnalyzeRefPill(AnalyzeRefPillSpec spec, QWidget *parent = nullptr);

    [[nodiscard]] const AnalyzeRefPillSpec &spec() const { return _spec; }
    [[nodiscard]] bool isEmptySlot() const { return !_spec.label; }
    // The line shown under the caption: the label, else the hint.
    [[nodiscard]] QString mainLine() const;
    [[nodiscard]] bool showsDashedOutline() const { return isEmptySlot(); }
    // The solid border's width (none while empty) and colour.
    [[nodiscard]] double borderWidth() const;
    [[nodiscard]] QColor borderColour() const;
    [[nodiscard]] QColor accentColour() const;
    [[nodiscard]] TapSurface *removeBadge() const { return _badge; }
    // The badge's circle, in the slot's coordinates.
    [[nodiscard]] QRectF badgeCircle() const;
    [[nodiscard]] bool isPressed() const { return _pressed; }
    void longPress();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] int verticalPadding() const { return _spec.compact ? 7 : 9; }
    void setPressed(bool pressed);

    AnalyzeRefPillSpec _spec;
    TapSurface *_badge = nullptr;
    QTimer _hold;
    bool _pressed = false;
    bool _held = false;
};

} // namespace lectorio
