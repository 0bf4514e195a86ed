#pragma once

// What the six layouts share: the 360 square they fill, the pieces they
// place on it and the grounds drawn beneath them.

#include "features/share_card/application/share_card_config.h"
#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/presentation/styles/share_card_ground.h"
#include "features/share_card/presentation/styles/share_card_piece.h"
#include "features/share_card/presentation/styles/share_card_shared.h"

#include <QWidget>

namespace lectorio {

inline constexpr double kShareCardSide = 360;

class ShareCardLayoutView : public QWidget {
    Q_OBJECT
public:
    ShareCardLayoutView(ShareCardContent content, ShareCardConfig config, QWidget *parent = nullptr);

    // New inputs: the pieces are placed again; a ground keeps its drawing
    // unless its swatch or variant changed.
    void setInputs(ShareCardContent content, ShareCardConfig config);

    [[nodiscard]] const ShareCardContent &content() const { return _content; }
    [[nodiscard]] const ShareCardConfig &config() const { return _config; }
    [[nodiscard]] const ShareCardSwatch &swatch() const { return shareCardSwatch(_config.swatchId); }
    [[nodiscard]] const QList<ShareCardPlacement> &placements() const { return _placements; }
    // Every text on the card, in placing order.
    [[nodiscard]] QStringList shownTexts() const;
    // The main text (or a word card's body) as placed, and its scale.
    [[nodiscard]] const ShareCardPiece *mainText() const { return _mainText.get(); }
    [[nodiscard]] double mainTextScale() const { return _mainTextScale; }
    // Where the eyebrow stands; empty when none shows.
    [[nodiscard]] QRectF eyebrowRect() const { return _eyebrowRect; }
    // The drawn ground beneath the pieces (none on plain layouts).
    [[nodiscard]] const ShareCardPaintedLayer &ground() const { return _ground; }

protected:
    // Places the pieces on the square.
    virtual void arrange() = 0;
    // The ground's painter for the current inputs, and where it paints.
    [[nodiscard]] virtual std::unique_ptr<ShareCardGroundPainter> groundPainter() const { return nullptr; }
    [[nodiscard]] virtual QRectF groundArea() const { return {0, 0, kShareCardSide, kShareCardSide}; }
    // Hands further painters (ornaments) their inputs.
    virtual void updatePainters() {}
    // Arranges for the current inputs; each layout calls it once it is built.
    void refresh();

    void place(ShareCardPiecePtr piece, QPointF at);
    // Eyebrow over main text, the text shrunk to the height the eyebrow
    // leaves, the two centred vertically in `area` and aligned across it.
    void placeTextColumn(const QRectF &area, ShareCardAlign align, ShareCardPiecePtr mainText,
                         ShareCardColumn::Align across);
    // For layouts that place their main text themselves.
    void noteMainText(ShareCardPiecePtr mainText, double scale);
    [[nodiscard]] ShareCardPiecePtr eyebrow(ShareCardAlign align, double width) const;

    void paintEvent(QPaintEvent *event) override;

private:
    ShareCardContent _content;
    ShareCardConfig _config;
    QList<ShareCardPlacement> _placements;
    ShareCardPiecePtr _mainText;
    double _mainTextScale = 1;
    QRectF _eyebrowRect;
    ShareCardPaintedLayer _ground;
};

} // namespace lectorio
