/*
 * Lays out a framed card with the wordmark at the head, a colophon at the foot and the text
 * centred in the space between. On each refresh the base view asks for the frame painter, then
 * updatePainters() feeds the ornament layers, and arrange() builds new pieces around them. The
 * colophon shares those layers with the view, so their cached drawings outlive the pieces that
 * paint them.
 */
#include "features/share_card/presentation/styles/share_card_illuminated.h"

#include "features/share_card/application/share_card_drop_cap.h"
#include "features/share_card/application/share_card_fonts.h"
#include "features/share_card/presentation/styles/share_card_body.h"
#include "features/share_card/presentation/styles/share_card_ornaments.h"
#include "features/share_card/presentation/styles/share_card_reference.h"
#include "features/share_card/presentation/styles/share_card_trim.h"

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kIlluminatedFrameInset = 18;
constexpr double kIlluminatedPadding = 20;
// Equals the width inside frame and padding, 360 - 2 * (18 + 20) = 284. Change it together with
// the two insets above, or the text no longer matches the inner area.
constexpr double kIlluminatedTextWidth = 284;
constexpr double kColophonGap = 10;

// The frame is drawn in this area and arrange() insets the contents from it, so both move
// together. It runs from 18 to 342 on both axes.
QRectF illuminatedFrameArea()
{
    return QRectF(0, 0, kShareCardSide, kShareCardSide)
        .adjusted(kIlluminatedFrameInset, kIlluminatedFrameInset, -kIlluminatedFrameInset, -kIlluminatedFrameInset);
}

} // namespace

double ShareCardIlluminatedText::sizeFor(qsizetype length)
{
    // Sizes fall as lengths rise. The constructor passes the trimmed QString size, which counts
    // UTF-16 units, so a character outside the basic plane counts as two.
    static constexpr ShareCardSizeStep steps[] = {{100, 20}, {180, 17}, {300, 15}, {420, 13}, {560, 11.5}, {720, 10.5}};
    return shareCardSizeByLength(length, steps, 9.5);
}

ShareCardIlluminatedText::ShareCardIlluminatedText(const ShareCardContent &content, const ShareCardConfig &config,
                                                   const ShareCardSwatch &swatch, double width)
{
    // Word cards bypass the size table and the initial, and fontSize() stays 0.
    if (content.lexeme) {
        setInner(shareCardWordBody(content, config, swatch, width, 19));
        return;
    }
    const QString text = content.text.trimmed();
    // Blank text leaves the piece without an inner one; arrange() checks isEmpty() and then passes
    // no main text on.
    if (text.isEmpty())
        return;
    // Every measure of the initial scales with this size: at 20 the square is 42 wide, the gap
    // after it 8.4 and the letter 26.4.
    const double a = _fontSize = sizeFor(text.size());
    const ShareCardTextStyle plain{shareCardTextFont(config.fontId, a), shareCardColour(swatch.ink), 1.44};
    const ShareCardDropCap cap = splitDropCap(text);
    QList<ShareCardTextRun> runs;
    if (!cap.lead.isEmpty())
        runs.push_back({cap.lead, plain});
    // The box stands before the rest; a lone initial still needs a run to stand before.
    runs.push_back({cap.rest.isEmpty() ? QStringLiteral("\u200B") : cap.rest, plain});
    // The index is taken after all runs are added, so it names the last one: 1 when a lead comes
    // before the initial, otherwise 0. Adding a run after the rest would move the box.
    ShareCardInlineBox box{.beforeRun = runs.size() - 1,
                           .side = 2.1 * a,
                           .gapAfter = 0.42 * a,
                           .fill = shareCardColour(swatch.accent),
                           .text = cap.initial.toUpper(),
                           .textStyle = {shareCardTextFont(config.fontId, 1.32 * a, 600),
                                         shareCardColour(swatch.background), 1.0}};
    setInner(std::make_shared<ShareCardTextBlock>(std::move(runs), ShareCardTextOptions{.width = width},
                                                  std::move(box)));
}

double ShareCardColophon::boxSide(int variant) { return variant == 4 ? 22 : 16; }

ShareCardColophon::ShareCardColophon(const ShareCardContent &content, const ShareCardSwatch &swatch, int variant,
                                     double width, std::shared_ptr<const ShareCardOrnamentPair> ornaments)
    : _ornaments(std::move(ornaments)), _box(boxSide(variant))
{
    // Built in the body because _box is declared after _reference and would still be unset in the
    // initialiser list. A width of 284 leaves the reference 232 beside boxes of 16, or 220 beside
    // boxes of 22; the floor of 1 keeps the width positive on very narrow cards.
    _reference = std::make_shared<ShareCardReference>(content, swatch, 9.5, ShareCardAlign::centre,
                                                      std::max(1.0, width - 2 * (_box + kColophonGap)));
}

QSizeF ShareCardColophon::size() const
{
    // Both sides reserve the same box and gap, so centring the colophon also centres the
    // reference.
    const QSizeF reference = _reference->size();
    return {reference.width() + 2 * (_box + kColophonGap), std::max(_box, reference.height())};
}

void ShareCardColophon::paint(QPainter &painter, QPointF topLeft) const
{
    const QSizeF all = size();
    const QSizeF reference = _reference->size();
    // Boxes and reference are each centred on the taller of the two: a reference 12 high beside
    // boxes of 16 starts 2 lower than they do.
    const double boxTop = topLeft.y() + (all.height() - _box) / 2;
    _ornaments->left.paint(painter, QRectF(topLeft.x(), boxTop, _box, _box));
    _reference->paint(painter, QPointF(topLeft.x() + _box + kColophonGap, topLeft.y() + (all.height() - reference.height()) / 2));
    _ornaments->right.paint(painter, QRectF(topLeft.x() + all.width() - _box, boxTop, _box, _box));
}

ShareCardIlluminated::ShareCardIlluminated(ShareCardContent content, ShareCardConfig config, QWidget *parent)
    : ShareCardLayoutView(std::move(content), std::move(config), parent)
{
    // Called here and not in the base constructor, where virtual calls would not yet reach the
    // overrides of this class.
    refresh();
}

std::unique_ptr<ShareCardGroundPainter> ShareCardIlluminated::groundPainter() const
{
    return std::make_unique<BorderRulePainter>(swatch());
}

QRectF ShareCardIlluminated::groundArea() const { return illuminatedFrameArea(); }

void ShareCardIlluminated::updatePainters()
{
    // Each layer owns its painter, so two equal ones are made. The variant must be the one
    // arrange() gives the colophon, since that sets the size of the boxes.
    _ornaments->left.setPainter(std::make_unique<OrnamentPainter>(swatch(), config().safeVariant()));
    _ornaments->right.setPainter(std::make_unique<OrnamentPainter>(swatch(), config().safeVariant()));
}

void ShareCardIlluminated::arrange()
{
    const QRectF inner =
        illuminatedFrameArea().adjusted(kIlluminatedPadding, kIlluminatedPadding, -kIlluminatedPadding, -kIlluminatedPadding);
    const ShareCardSwatch &swatch = this->swatch();
    auto wordmark = std::make_shared<ShareCardWordmark>(swatch, 8, ShareCardAlign::centre, inner.width());
    place(wordmark, QPointF(inner.center().x() - wordmark->size().width() / 2, inner.top()));

    // Replaced on every arrangement, so a pointer taken from colophon() should not be kept across
    // setInputs().
    _colophon = std::make_shared<ShareCardColophon>(content(), swatch, config().safeVariant(), inner.width(), _ornaments);
    const QSizeF colophon = _colophon->size();
    const double colophonTop = inner.bottom() - colophon.height();
    place(_colophon, QPointF(inner.center().x() - colophon.width() / 2, colophonTop));

    const QRectF textArea(QPointF(inner.left(), inner.top() + wordmark->size().height()),
                          QPointF(inner.right(), colophonTop - 18));
    auto text = std::make_shared<ShareCardIlluminatedText>(content(), config(), swatch, kIlluminatedTextWidth);
    // A null main text still lets the eyebrow stand alone in the area.
    placeTextColumn(textArea, ShareCardAlign::centre, text->isEmpty() ? nullptr : text,
                    ShareCardColumn::Align::centre);
}

} // namespace lectorio
