/*
 * Paints the swatch's background and holds one child layout on top of it, picked by the style's
 * position. A configuration of the same style goes to the existing layout through setInputs, while
 * another style has the layout deleted and created again. Both paths warm the card's font first.
 * The constructor runs rebuild, so the setters can rely on a layout being there.
 */
#include "features/share_card/presentation/share_card.h"

#include "features/share_card/application/share_card_fonts.h"
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/presentation/styles/share_card_illuminated.h"
#include "features/share_card/presentation/styles/share_card_margin.h"
#include "features/share_card/presentation/styles/share_card_minimal.h"
#include "features/share_card/presentation/styles/share_card_parchment.h"
#include "features/share_card/presentation/styles/share_card_stained.h"
#include "features/share_card/presentation/styles/share_card_studio.h"
#include "theme/reading_font_style.h"

#include <QPainter>

namespace lectorio {

ShareCardLayoutView *shareCardLayoutFor(const ShareCardContent &content, const ShareCardConfig &config, QWidget *parent)
{
    // The cases are positions in shareCardStyles(), so reordering that table means renumbering
    // them. Stained is at position 3 and gets ShareCardStained; studio, at position 0, takes the
    // default.
    switch (shareCardStyleIndex(config.style)) {
    case 1: return new ShareCardParchment(content, config, parent);
    case 2: return new ShareCardMargin(content, config, parent);
    case 3: return new ShareCardStained(content, config, parent);
    case 4: return new ShareCardIlluminated(content, config, parent);
    case 5: return new ShareCardMinimal(content, config, parent);
    default: return new ShareCardStudio(content, config, parent);
    }
}

ShareCard::ShareCard(ShareCardContent content, ShareCardConfig config, QWidget *parent)
    : QWidget(parent), _content(std::move(content)), _config(std::move(config))
{
    setFixedSize(int(kShareCardSide), int(kShareCardSide));
    rebuild();
}

void ShareCard::setContent(ShareCardContent content)
{
    _content = std::move(content);
    _layout->setInputs(_content, _config);
}

void ShareCard::setConfig(ShareCardConfig config)
{
    // Compared before the next line overwrites the old configuration.
    const bool sameStyle = config.style == _config.style;
    _config = std::move(config);
    if (sameStyle) {
        warmCardFont();
        _layout->setInputs(_content, _config);
    } else {
        rebuild();
    }
    // The swatch may have changed, and its background is painted by this widget, not by the
    // layout.
    update();
}

void ShareCard::warmCardFont() const
{
    // Registered before a layout measures with it.
    const QString family = shareCardFont(_config.fontId).family;
    warmReadingFont(family, 400);
    warmReadingFont(family, 600);
}

void ShareCard::rebuild()
{
    warmCardFont();
    // Null on the first call, which delete accepts.
    delete _layout;
    _layout = shareCardLayoutFor(_content, _config, this);
    _layout->move(0, 0);
    // A child added to a parent that is already visible stays hidden until it is shown.
    _layout->show();
}

void ShareCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(shareCardSwatch(_config.swatchId).background));
}

} // namespace lectorio
