#pragma once

#include "shared/widgets/effects/stained_glass_band.h"
#include "theme/bible_theme_palette.h"

#include <QWidget>

namespace lectorio {

// The glass over a round palette swatch: the palette's pattern at 90 %
// inside the circle, darkened toward the centre. A palette that is not
// stained glass shows nothing and takes no space.
class StainedGlassSwatchOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit StainedGlassSwatchOverlay(const BibleThemePalette &palette, QWidget *parent = nullptr);

    [[nodiscard]] bool showsGlass() const { return _painter.has_value(); }
    // The pattern: seed = the sum of the id's UTF-16 code units; no tint for a mixed palette.
    [[nodiscard]] const std::optional<StainedGlassPainter> &pattern() const { return _painter; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<StainedGlassPainter> _painter;
    QPixmap _picture;
};

} // namespace lectorio
