#pragma once

#include "features/share_card/presentation/styles/share_card_ground.h"
#include "features/share_card/presentation/styles/share_card_layout.h"

#include <QImage>

namespace lectorio {

struct ShareCardParchmentSpot {
    QPointF centre;
    double radius = 0;
};

// Faint ruled lines, 26 soft spots of the accent and a vignette in ink.
class ShareCardParchmentPainter final : public ShareCardGroundPainter {
public:
    explicit ShareCardParchmentPainter(ShareCardSwatch swatch) : _swatch(std::move(swatch)) {}

    // The same 26 spots on every render, from the seed 20250908.
    [[nodiscard]] static QList<ShareCardParchmentSpot> spots(QSizeF size);
    // The blurred spots of a swatch, made once per swatch id.
    [[nodiscard]] static QImage spotLayer(const ShareCardSwatch &swatch);
    [[nodiscard]] static int spotLayersMade();
    static void forgetSpotLayers();

    void paint(QPainter &painter, QSizeF size) const override;
    [[nodiscard]] bool shouldRepaint(const ShareCardGroundPainter &old) const override;

private:
    ShareCardSwatch _swatch;
};

// The wordmark at the head, the text centred, a short rule and the reference at the foot.
class ShareCardParchment final : public ShareCardLayoutView {
    Q_OBJECT
public:
    ShareCardParchment(ShareCardContent content, ShareCardConfig config, QWidget *parent = nullptr);

protected:
    void arrange() override;
    [[nodiscard]] std::unique_ptr<ShareCardGroundPainter> groundPainter() const override;
};

} // namespace lectorio
