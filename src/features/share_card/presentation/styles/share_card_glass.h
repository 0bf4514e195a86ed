#pragma once

// The stained-glass grounds: five patterns of panes, each filled with a tint
// between the swatch's background and accent and outlined in leading.

#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/presentation/styles/share_card_ground.h"

#include <QPainterPath>
#include <QWidget>

namespace lectorio {

struct ShareCardGlassPane {
    QPainterPath path;
    double tone = 0; // in [0, 1)
};

class ShareCardGlassPainter final : public ShareCardGroundPainter {
public:
    // 0 Rose, 1 Lancet, 2 Quatrefoil, 3 Chevron, 4 Diamond; anything else Diamond.
    ShareCardGlassPainter(ShareCardSwatch swatch, int variant) : _swatch(std::move(swatch)), _variant(variant) {}

    // The panes in painting order.
    [[nodiscard]] QList<ShareCardGlassPane> panes(QSizeF size) const;
    // The fill of a pane of that tone.
    [[nodiscard]] QColor tint(double tone) const;
    void paint(QPainter &painter, QSizeF size) const override;
    [[nodiscard]] bool shouldRepaint(const ShareCardGroundPainter &old) const override;

private:
    ShareCardSwatch _swatch;
    int _variant;
};

// A tile of the swatch's background with one pattern over it, as large as its parent makes it.
class ShareCardGlassChip final : public QWidget {
    Q_OBJECT
public:
    ShareCardGlassChip(const ShareCardSwatch &swatch, int variant, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShareCardSwatch _swatch;
    ShareCardPaintedLayer _glass;
};

[[nodiscard]] QWidget *shareCardGlassChip(const ShareCardSwatch &swatch, int variant, QWidget *parent = nullptr);

} // namespace lectorio
