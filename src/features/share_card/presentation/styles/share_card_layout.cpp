/*
 * Holds a card's inputs and turns them into a list of placed pieces, which paintEvent() draws over
 * an optional ground. refresh() clears the earlier results, sets the painters and then lets the
 * subclass fill the list through arrange(). Painting only reads that state, so changed inputs have
 * to pass through refresh() to show.
 */
#include "features/share_card/presentation/styles/share_card_layout.h"
#include "shared/widgets/effects/smooth_painter.h"

#include <QPainter>

namespace lectorio {

ShareCardLayoutView::ShareCardLayoutView(ShareCardContent content, ShareCardConfig config, QWidget *parent)
    : QWidget(parent), _content(std::move(content)), _config(std::move(config))
{
    // The base does not call refresh() here: arrange() is pure virtual and the derived part does
    // not exist yet.
    setFixedSize(int(kShareCardSide), int(kShareCardSide));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShareCardLayoutView::setInputs(ShareCardContent content, ShareCardConfig config)
{
    _content = std::move(content);
    _config = std::move(config);
    refresh();
    update();
}

void ShareCardLayoutView::refresh()
{
    // Everything arrange() fills is reset first; place() only appends, so old pieces would
    // otherwise stay on the card.
    _placements.clear();
    _mainText.reset();
    _mainTextScale = 1;
    _eyebrowRect = {};
    if (auto painter = groundPainter())
        _ground.setPainter(std::move(painter));
    updatePainters();
    arrange();
}

QStringList ShareCardLayoutView::shownTexts() const
{
    QStringList all;
    for (const ShareCardPlacement &placement : _placements)
        all += placement.piece->texts();
    return all;
}

void ShareCardLayoutView::place(ShareCardPiecePtr piece, QPointF at)
{
    // Null pieces are skipped, so the list holds only pieces that can be painted without a check.
    if (piece)
        _placements.push_back({std::move(piece), at, 1.0});
}

void ShareCardLayoutView::noteMainText(ShareCardPiecePtr mainText, double scale)
{
    // Only records the piece for the getters; a layout must also place it for it to be drawn.
    _mainText = std::move(mainText);
    _mainTextScale = scale;
}

ShareCardPiecePtr ShareCardLayoutView::eyebrow(ShareCardAlign align, double width) const
{
    auto piece = std::make_shared<ShareCardEyebrow>(_content, swatch(), align, width);
    // An empty eyebrow becomes null, so callers can test the pointer before reserving height.
    if (piece->isEmpty())
        return nullptr;
    return piece;
}

void ShareCardLayoutView::placeTextColumn(const QRectF &area, ShareCardAlign align, ShareCardPiecePtr mainText,
                                          ShareCardColumn::Align across)
{
    const ShareCardPiecePtr top = eyebrow(align, area.width());
    const double eyebrowHeight = top ? top->size().height() : 0;
    auto column = std::make_shared<ShareCardColumn>(across, area.width());
    column->add(top);
    if (mainText) {
        // The eyebrow keeps its size and the main text alone is scaled: in an area 250 high, an
        // eyebrow of 30 leaves it 220.
        const double scale = shareCardFitScale(mainText->size(), QSizeF(area.width(), area.height() - eyebrowHeight));
        column->add(std::make_shared<ShareCardScaled>(mainText, scale));
        noteMainText(std::move(mainText), scale);
    }
    if (column->isEmpty())
        return;
    // Measured after scaling, so the whole column is centred: one 120 high in an area of 200
    // starts 40 below its top.
    const double height = column->size().height();
    const QPointF at(area.left(), area.top() + (area.height() - height) / 2);
    if (top) {
        double x = at.x();
        // Repeats the column's centring to find the eyebrow: 100 wide in an area of 284, it starts
        // 92 from the left.
        if (across == ShareCardColumn::Align::centre)
            x += (area.width() - top->size().width()) / 2;
        _eyebrowRect = QRectF(QPointF(x, at.y()), top->size());
    }
    place(std::move(column), at);
}

void ShareCardLayoutView::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    _ground.paint(painter, groundArea());
    for (const ShareCardPlacement &placement : _placements) {
        // Saved around each piece so that its pen, clip or transform does not reach the next.
        painter.save();
        placement.piece->paint(painter, placement.at);
        painter.restore();
    }
}

} // namespace lectorio
