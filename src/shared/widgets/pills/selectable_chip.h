#pragma once

// A label that a tap selects: the kit's one chip for filter chips, choice
// pills and tabs. What tells them apart is the look its owner hands in.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QFont>

#include <chrono>
#include <limits>
#include <optional>

namespace lectorio {

class AnimationController;

// A palette colour, read when painted so that a theme change shows at once.
using ChipColour = QColor (*)();

// How a chip paints in one of its two states; a missing colour paints nothing.
struct ChipFace {
    ChipColour fill = nullptr;
    ChipColour outline = nullptr;
    double outlineWidth = 1.0;
    ChipColour ink = nullptr;
    // The highlight laid over the chip while it is pressed.
    ChipColour pressInk = nullptr;
};

struct ChipLook {
    enum class Sizing {
        fitsLabel,    // as wide as its label, in the owner's layout
        fixedToLabel, // fixed at the label's size
        stretches,    // as wide as the layout makes it, the label elided to fit
    };
    // Where the press highlight lies: inside the outline under its stroke, over
    // the stroke on the same shape, or over the whole box.
    enum class Press { none, underOutline, overOutline, overBox };
    // A bar under the label of the selected chip, which then sits at the top.
    struct Underline {
        double gap = 0;
        double thickness = 0;
        double radius = 0;
    };

    QFont font;
    // The selected chip's font, which also measures the width; the font when empty.
    std::optional<QFont> selectedFont;
    int height = 32;
    // Beside the label; in a stretching chip, the room the elided label keeps free.
    double padding = 12;
    double maxLabelWidth = std::numeric_limits<double>::infinity();
    int minimumWidth = 0;
    Sizing sizing = Sizing::fitsLabel;
    // The width a stretching chip asks for; none when negative.
    int stretchWidth = -1;
    // From the widget's edge to the box the shape fills; an outline runs inside the box.
    double margin = 0;
    // The corner radius; a pill's half height when empty.
    std::optional<double> radius;
    ChipFace idle;
    ChipFace selected;
    Press press = Press::none;
    double pressAlpha = 0;
    // Zero jumps; otherwise the highlight and the selection ease over these times.
    std::chrono::milliseconds pressEase{0};
    std::chrono::milliseconds selectEase{0};
    // Centred, or from the leading edge after the padding and any dot or icon.
    bool centred = true;
    std::optional<Underline> underline;
    // A dot or an icon before the label, and the gap after it.
    double leadSize = 0;
    double leadGap = 0;
};

class SelectableChip final : public TapSurface {
    Q_OBJECT
public:
    SelectableChip(QString label, bool selected, std::function<void()> onTap, ChipLook look,
                   QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    // Eases to the new state where the look has a selection time.
    void setSelected(bool selected);
    void present(QString label, bool selected);
    void setLeadingDot(QColor colour);
    [[nodiscard]] const std::optional<QColor> &leadingDot() const { return _dot; }
    void setLeadingIcon(QString icon);
    // Assistive technology hears the label (after the prefix), a button, and the selection.
    void announce(QString prefix = {});
    // The press highlight's share now: it eases in on a press and out on the release.
    [[nodiscard]] double pressHighlight() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool pressed) override;

private:
    [[nodiscard]] double selection() const;
    [[nodiscard]] const QFont &fontFor(bool selected) const;
    [[nodiscard]] double leadWidth() const;
    void refreshAnnouncement();
    void applySizing();

    QString _label;
    bool _selected;
    const ChipLook _look;
    std::optional<QColor> _dot;
    std::optional<QString> _icon;
    std::optional<QString> _announcedPrefix;
    AnimationController *_press = nullptr;
    AnimationController *_selection = nullptr;
};

} // namespace lectorio
