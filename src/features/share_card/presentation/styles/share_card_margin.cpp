/*
 * Builds a card face with the reference turned sideways in a left rail, a thin vertical rule
 * beside it and the text to the right. The constructor calls refresh(), and arrange() places the
 * pieces: rail and rule first, then the foot, whose measured height decides how much room the text
 * gets. The rail fits its line by scaling it, while the text block first picks a font size from
 * the text's length. The coordinates are card units counted from the top left corner.
 */
#include "features/share_card/presentation/styles/share_card_margin.h"

#include "features/share_card/application/share_card_drop_cap.h"
#include "features/share_card/application/share_card_fonts.h"
#include "features/share_card/presentation/styles/share_card_body.h"
#include "features/share_card/presentation/styles/share_card_trim.h"

#include <QPainter>

namespace lectorio {

namespace {

// ShareCardMarginRail::size() repeats this 62 as a literal in the header, so the two must change
// together.
constexpr double kMarginRailWidth = 62;
constexpr double kMarginRailEnds = 12;
constexpr double kMarginPadding = 24;
constexpr double kMarginMeasureWidth = 250;

} // namespace

ShareCardMarginRail::ShareCardMarginRail(const ShareCardContent &content, const ShareCardSwatch &swatch,
                                         double height)
    : _height(height)
{
    // Wrapping is off and the width is huge, so a long reference stays on one line and is made to
    // fit by the scale below.
    _line = std::make_shared<ShareCardTextBlock>(
        QList<ShareCardTextRun>{{content.referenceLine().toUpper(), shareCardTrim(shareCardColour(swatch.accent), 10, 3.2)}},
        ShareCardTextOptions{.width = 1e5, .exactWidth = false, .align = Qt::AlignLeft, .wrap = false});
    _scale = shareCardFitScale(_line->size(), QSizeF(height - 2 * kMarginRailEnds, kMarginRailWidth));
}

void ShareCardMarginRail::paint(QPainter &painter, QPointF topLeft) const
{
    painter.save();
    // The origin moves to the rail's centre before the turn and the scale, so both act about that
    // point and the line stays centred at any scale.
    painter.translate(topLeft + QPointF(kMarginRailWidth / 2, _height / 2));
    painter.rotate(-90);
    painter.scale(_scale, _scale);
    const QSizeF line = _line->size();
    _line->paint(painter, QPointF(-line.width() / 2, -line.height() / 2));
    painter.restore();
}

double ShareCardMarginMeasure::sizeFor(qsizetype length)
{
    static constexpr ShareCardSizeStep steps[] = {{100, 22}, {180, 19}, {280, 16.5}, {420, 14.5}, {560, 12.5}, {720, 11}};
    return shareCardSizeByLength(length, steps, 9.5);
}

ShareCardMarginMeasure::ShareCardMarginMeasure(const ShareCardContent &content, const ShareCardConfig &config,
                                               const ShareCardSwatch &swatch, double width)
{
    if (content.lexeme) {
        setInner(shareCardWordBody(content, config, swatch, width, 20));
        return;
    }
    const QString text = content.text.trimmed();
    if (text.isEmpty())
        return;
    // The size follows the trimmed text in UTF-16 units, so outer spaces don't make the text
    // smaller. The two returns above leave _fontSize at 0.
    _fontSize = sizeFor(text.size());
    const double lineHeight = isBlackletter(shareCardFont(config.fontId).family) ? 1.5 : 1.4;
    const ShareCardDropCap cap = splitDropCap(text);
    // The initial and any lead before it are set at one and a half times the text size, so 22
    // gives 33. A text with nothing after the initial gets this run alone.
    QList<ShareCardTextRun> runs{{cap.lead + cap.initial,
                                  {shareCardTextFont(config.fontId, 1.5 * _fontSize, 600), shareCardColour(swatch.accent),
                                   lineHeight}}};
    if (!cap.rest.isEmpty())
        runs.push_back(
            {cap.rest, {shareCardTextFont(config.fontId, _fontSize), shareCardColour(swatch.ink), lineHeight}});
    setInner(std::make_shared<ShareCardTextBlock>(std::move(runs), ShareCardTextOptions{.width = width}));
}

ShareCardMargin::ShareCardMargin(ShareCardContent content, ShareCardConfig config, QWidget *parent)
    : ShareCardLayoutView(std::move(content), std::move(config), parent)
{
    // During the base constructor a virtual call would not reach this class's arrange(), so
    // refresh() waits for this body.
    refresh();
}

void ShareCardMargin::arrange()
{
    const ShareCardSwatch &swatch = this->swatch();
    const double top = kMarginPadding;
    const double height = kShareCardSide - 2 * kMarginPadding;
    place(std::make_shared<ShareCardMarginRail>(content(), swatch, height), QPointF(0, top));
    place(std::make_shared<ShareCardRule>(QSizeF(0.8, height), shareCardColour(swatch.accent, 0.34).rgba()),
          QPointF(kMarginRailWidth, top));

    // The text side starts at 62 + 0.8 + 24 = 86.8, clear of the rail and its rule.
    const QRectF rest(QPointF(kMarginRailWidth + 0.8 + 24, top + 4), QPointF(kShareCardSide - 24, top + height));
    auto foot = std::make_shared<ShareCardColumn>(ShareCardColumn::Align::end);
    if (content().lexeme && !content().lexeme->source.isEmpty()) {
        foot->add(std::make_shared<ShareCardTextBlock>(
            QList<ShareCardTextRun>{{content().lexeme->source.toUpper(),
                                     shareCardTrim(shareCardColour(swatch.ink, 0.62), 7.5, 1.8, 500)}},
            ShareCardTextOptions{.width = rest.width(), .exactWidth = false, .align = Qt::AlignRight, .wrap = false}));
        foot->gap(5);
    }
    foot->add(std::make_shared<ShareCardWordmark>(swatch, 7.5, ShareCardAlign::left, rest.width()));
    const QSizeF footSize = foot->size();
    // The foot has no fixed width, so it is as wide as its widest piece and must be measured
    // before its right edge can be set.
    place(foot, QPointF(rest.right() - footSize.width(), rest.bottom() - footSize.height()));

    const QRectF textArea(rest.topLeft(), QPointF(rest.right(), rest.bottom() - footSize.height()));
    auto measure = std::make_shared<ShareCardMarginMeasure>(content(), config(), swatch, kMarginMeasureWidth);
    placeTextColumn(textArea, ShareCardAlign::left, measure->isEmpty() ? nullptr : measure,
                    ShareCardColumn::Align::start);
}

} // namespace lectorio
