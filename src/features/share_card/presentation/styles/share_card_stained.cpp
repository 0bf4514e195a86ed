/*
 * Lays out a card with the wordmark centred at the head and a panel centred in the space under it.
 * arrange() measures the parts of fixed size first, gives the height left over to the body text as
 * a scale, and then wraps eyebrow, body and reference in the panel. The panel takes its height
 * from what it holds, so it is placed after its column is full.
 */
#include "features/share_card/presentation/styles/share_card_stained.h"

#include "features/share_card/presentation/styles/share_card_body.h"
#include "features/share_card/presentation/styles/share_card_glass.h"
#include "features/share_card/presentation/styles/share_card_reference.h"
#include "features/share_card/presentation/styles/share_card_trim.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {

namespace {

constexpr double kStainedPadding = 22;
const QMarginsF kStainedPanelPadding(20, 22, 20, 18);

} // namespace

ShareCardPanel::ShareCardPanel(ShareCardPiecePtr inner, double width, QMarginsF padding,
                               const ShareCardSwatch &swatch)
    : _inner(std::move(inner)), _width(width), _padding(padding),
      _fill(shareCardColour(swatch.background, 0.93)), _border(shareCardColour(swatch.accent, 0.55))
{
}

QSizeF ShareCardPanel::size() const
{
    // The width is the one given, whatever the inner piece measures; the height follows the inner
    // piece, so 100 of content with paddings of 22 and 18 makes 140.
    return {_width, _inner->size().height() + _padding.top() + _padding.bottom()};
}

void ShareCardPanel::paint(QPainter &painter, QPointF topLeft) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(topLeft, size());
    painter.setPen(Qt::NoPen);
    painter.setBrush(_fill);
    painter.drawRoundedRect(box, 4, 4);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(_border, 1));
    // A pen of width 1 reaches 0.5 to both sides of its path, so the path is drawn in by 0.5 to
    // keep the border inside the box. The radius drops from 4 to 3.5 to follow the same corner.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
    painter.restore();
    // Painted after restore(), so the panel's pen, brush and render hint do not carry over into
    // the inner piece.
    _inner->paint(painter, topLeft + QPointF(_padding.left(), _padding.top()));
}

ShareCardStained::ShareCardStained(ShareCardContent content, ShareCardConfig config, QWidget *parent)
    : ShareCardLayoutView(std::move(content), std::move(config), parent)
{
    // During the base constructor a virtual call would not reach this class's arrange() or
    // groundPainter(), so the refresh waits until here.
    refresh();
}

std::unique_ptr<ShareCardGroundPainter> ShareCardStained::groundPainter() const
{
    return std::make_unique<ShareCardGlassPainter>(swatch(), config().safeVariant());
}

void ShareCardStained::arrange()
{
    const QRectF inner = QRectF(0, 0, kShareCardSide, kShareCardSide)
                             .adjusted(kStainedPadding, kStainedPadding, -kStainedPadding, -kStainedPadding);
    const ShareCardSwatch &swatch = this->swatch();
    auto wordmark = std::make_shared<ShareCardWordmark>(swatch, 8, ShareCardAlign::centre, inner.width());
    place(wordmark, QPointF(inner.center().x() - wordmark->size().width() / 2, inner.top()));

    const QRectF textArea(QPointF(inner.left(), inner.top() + wordmark->size().height()),
                          QPointF(inner.right(), inner.bottom() - 12));
    const double panelInner = inner.width() - kStainedPanelPadding.left() - kStainedPanelPadding.right();
    auto reference = std::make_shared<ShareCardReference>(content(), swatch, 9, ShareCardAlign::centre, panelInner);
    const ShareCardPiecePtr top = eyebrow(ShareCardAlign::centre, panelInner);
    // All the height the body cannot have: 40 of padding, the eyebrow if there is one, the gap of
    // 16 and the reference. The 16 must match the column's gap below, or the body is fitted to the
    // wrong height.
    const double fixedHeight = kStainedPanelPadding.top() + kStainedPanelPadding.bottom() +
                               (top ? top->size().height() : 0) + 16 + reference->size().height();

    auto body = std::make_shared<ShareCardBody>(content(), config(), swatch,
                                                ShareCardBodySpec{.width = 276, .align = ShareCardAlign::centre,
                                                                  .baseSize = 19, .minSize = 0, .lineHeight = 1.46});
    // The body is laid out at its own width and then scaled as a whole, so its line breaks stay as
    // they are. The same scale goes to noteMainText().
    const double scale = shareCardFitScale(body->size(), QSizeF(panelInner, textArea.height() - fixedHeight));
    auto column = std::make_shared<ShareCardColumn>(ShareCardColumn::Align::centre, panelInner);
    column->add(top);
    column->add(std::make_shared<ShareCardScaled>(body, scale));
    column->gap(16);
    column->add(reference);
    auto panel = std::make_shared<ShareCardPanel>(column, inner.width(), kStainedPanelPadding, swatch);
    place(panel, QPointF(inner.left(), textArea.center().y() - panel->size().height() / 2));
    noteMainText(body, scale);
}

} // namespace lectorio
