/*
 * Shows the choices for a card as titled rows of tiles. A tap passes a tile's index to its row,
 * which turns it into a changed copy of the configuration and reports that to the owner; the row
 * itself changes when the owner answers with setConfig. From there setChoices adjusts the number
 * of tiles, gives each a new face and marks the selected one. Faces are hidden child widgets that
 * the tile renders into an image, so it can clip them to its rounded corners and draw the border
 * on top.
 */
#include "features/share_card/presentation/share_card_control_row.h"

#include "features/share_card/application/share_card_fonts.h"
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/application/share_card_style.h"
#include "features/share_card/presentation/styles/share_card_glass.h"
#include "features/share_card/presentation/styles/share_card_ornaments.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace lectorio {

namespace {

constexpr double kChoiceTileRadius = 10;
constexpr std::chrono::milliseconds kChoiceBorderDuration{140};
constexpr double kColourDot = 12;
constexpr double kFontSampleSize = 17;
constexpr double kOrnamentInset = 9;

// A tile face drawn by a function.
class ShareCardPaintedFace final : public QWidget {
public:
    // The function is stored and runs at each paint, so whatever it captures must outlive the call
    // that built the face. The rows below capture by value for that reason.
    ShareCardPaintedFace(std::function<void(QPainter &, const QRectF &)> paint, QWidget *parent)
        : QWidget(parent), _paint(std::move(paint))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        _paint(painter, QRectF(rect()));
    }

private:
    std::function<void(QPainter &, const QRectF &)> _paint;
};

QColor choiceTileTextColour(bool selected) { return selected ? AppColors::text() : AppColors::textSecondary(); }

// The index of the first item `matches` accepts; 0 when none does.
template <class List, class Matches> int indexWhereOrFirst(const List &items, Matches matches)
{
    // Works on cbegin and cend, so the distance is the index: a match on the third item gives 2.
    // Falling back to 0 keeps one tile marked when a configuration names an unknown id.
    const auto found = std::find_if(items.cbegin(), items.cend(), matches);
    return found == items.cend() ? 0 : int(found - items.cbegin());
}

} // namespace

// A tile of fixed size that owns its face and its border animation. The border's value is 0 when
// idle and 1 when selected, and values in between occur while it animates.
ShareCardChoiceTile::ShareCardChoiceTile(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _onTap(std::move(onTap)), _border(new AnimationController(kChoiceBorderDuration, this))
{
    setFixedSize(ShareCardControlRow::kTileWidth, ShareCardControlRow::kTileHeight);
    setCursor(Qt::PointingHandCursor);
    // Each step of the animation repaints the tile, which reads the value in paintEvent.
    connect(_border, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void ShareCardChoiceTile::setFace(QWidget *face)
{
    // The tile owns its face and deletes the old one first, so the argument must be a new widget
    // and not the current face. It must not be null either, as it is used right below.
    delete _face;
    _face = face;
    // Drawn clipped by the tile, never on its own.
    _face->setParent(this);
    _face->setGeometry(rect());
    _face->hide();
    update();
}

void ShareCardChoiceTile::setSelected(bool selected, bool animate)
{
    _selected = selected;
    // Keeps the semantics in step at once, even while the border is still on its way.
    setSemanticsSelected(this, selected);
    if (animate)
        _border->animateTo(selected ? 1.0 : 0.0, kChoiceBorderDuration);
    else
        _border->setValue(selected ? 1.0 : 0.0);
}

bool ShareCardChoiceTile::isAnimating() const { return _border->isAnimating(); }

void ShareCardChoiceTile::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(rect()), kChoiceTileRadius, kChoiceTileRadius);
    if (_face) {
        const double ratio = devicePixelRatioF();
        // Sized in device pixels and then given the ratio, so the face is drawn in logical units
        // yet stays sharp: at ratio 2 the image has twice the tile's width and height in pixels.
        QImage face(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        face.setDevicePixelRatio(ratio);
        face.fill(Qt::transparent);
        // Rendering works on a hidden widget. With DrawChildren as the one flag, the face's window
        // background is left out, and areas the face does not paint stay transparent.
        _face->render(&face, QPoint(), QRegion(), QWidget::DrawChildren);
        // The clip is limited to the face; restoring drops it before the border is stroked.
        painter.save();
        painter.setClipPath(corners);
        painter.drawImage(QPointF(0, 0), face);
        painter.restore();
    }
    const double t = _border->value();
    QColor idle = AppColors::border();
    idle.setAlphaF(0.7f);
    const QColor active = AppColors::text();
    // Blends each channel in a straight line, alpha included. With an opaque text colour, the
    // alpha goes from 0.7 when idle through 0.85 at half way to 1 when selected.
    const QColor colour = QColor::fromRgbF(float(idle.redF() + (active.redF() - idle.redF()) * t),
                                           float(idle.greenF() + (active.greenF() - idle.greenF()) * t),
                                           float(idle.blueF() + (active.blueF() - idle.blueF()) * t),
                                           float(idle.alphaF() + (active.alphaF() - idle.alphaF()) * t));
    const double width = 1.0 + t;
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    // The stroke is centred on its path, so the path moves inwards by half the width and the outer
    // edge stays on the tile's edge. Idle, the width is 1, the inset 0.5 and the radius 9.5;
    // selected, they are 2, 1 and 9.
    const double half = width / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), kChoiceTileRadius - half,
                            kChoiceTileRadius - half);
}

void ShareCardChoiceTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that was pressed, even when the pointer has left it.
    // Testing the position lets a user cancel by dragging off the tile.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

// Sets up the header, with the title on the left and the chosen value on the right, above a
// horizontally scrolling strip. The strip has no tiles until setChoices is called.
ShareCardControlRow::ShareCardControlRow(QString label, std::function<void(int index)> onSelect, QWidget *parent)
    : QWidget(parent), _label(std::move(label)), _onSelect(std::move(onSelect))
{
    auto *column = flushColumn(this, 8);
    auto *header = flushRow(nullptr);
    _title = new KitText(_label.toUpper(), {.font = kitFont(11, 700, 1.6), .colour = &AppColors::textMuted, .wrap = false},
                         this);
    header->addWidget(_title);
    header->addStretch(1);
    QFont italic = kitFont(13);
    italic.setItalic(true);
    _value = new KitText(QString(), {.font = italic, .colour = &AppColors::textSecondary, .wrap = false,
                                     .alignment = Qt::AlignRight | Qt::AlignVCenter},
                         this);
    header->addWidget(_value);
    column->addLayout(header);

    auto *scroll = new QScrollArea(this);
    auto *strip = new QWidget;
    _strip = flushRow(strip, kTileGap);
    // This stretch stays the last item: tiles are inserted before it by index, and it pushes them
    // to the left.
    _strip->addStretch(1);
    makePlainHorizontalStrip(*scroll, strip);
    // The area fills what it holds; the page shows through instead.
    strip->setAutoFillBackground(false);
    scroll->setFixedHeight(kTileHeight);
    column->addWidget(scroll);
}

QString ShareCardControlRow::value() const { return _value->text(); }

void ShareCardControlRow::setLabel(const QString &label)
{
    // Kept as written for the tiles' semantics; just the title shows it in capitals.
    _label = label;
    _title->setText(label.toUpper());
}

// Existing tiles are reused and only the difference in number is removed or added. This matters
// because a tap leads back here through the owner while the tile's own handler is still running,
// so replacing all tiles would destroy that one in the middle of its call.
void ShareCardControlRow::setChoices(const QString &value, int count, int selected, const TileBuilder &tileBuilder)
{
    _value->setText(value);
    // Decided before the loops below make the numbers equal. Borders animate when the same set of
    // tiles stays on a visible row, as from stained to illuminated with five variants each. From
    // stained to minimal the number falls from five to two, and the borders are set at once.
    const bool animate = count == int(_tiles.size()) && isVisible();
    // Removing from the end leaves the others at their positions, so the index captured by each
    // remaining tile stays right.
    while (int(_tiles.size()) > count)
        delete _tiles.takeLast();
    while (int(_tiles.size()) < count) {
        const int index = int(_tiles.size());
        auto *tile = new ShareCardChoiceTile([this, index] {
            if (_onSelect)
                _onSelect(index);
        });
        // Names count from 1: the tile at index 0 of the row "Color" is "Color 1".
        setSemantics(tile, _label + QLatin1Char(' ') + QString::number(index + 1), true);
        _strip->insertWidget(index, tile);
        _tiles << tile;
    }
    _selected = selected;
    for (int index = 0; index < count; ++index) {
        ShareCardChoiceTile *tile = _tiles.at(index);
        // Faces are built anew on each call, since they hold copies of the swatch, the font or the
        // selected state they were made with.
        tile->setFace(tileBuilder(index, index == selected, tile));
        tile->setSelected(index == selected, animate);
    }
}

// Joins a tile's index to a configuration. The lambda reads _config when a tile is tapped and not
// when the row is built, so a choice builds on the configuration last set. It leaves _config
// unchanged; the owner does that through setConfig.
ShareCardConfigRow::ShareCardConfigRow(QString label, Choose choose,
                                       std::function<void(const ShareCardConfig &)> onChanged, QWidget *parent)
    : ShareCardControlRow(
          std::move(label),
          [this, choose = std::move(choose), onChanged = std::move(onChanged)](int index) {
              if (onChanged)
                  onChanged(choose(_config, index));
          },
          parent)
{
}

ShareCardColorRow::ShareCardColorRow(ShareCardConfig config, std::function<void(const ShareCardConfig &)> onChanged,
                                     QWidget *parent)
    : ShareCardConfigRow(
          QStringLiteral("Color"),
          [](const ShareCardConfig &current, int index) {
              // The index comes from a tile, and setConfig makes one tile per swatch, so it is
              // within the list.
              return current.copyWith({.swatchId = shareCardSwatches().at(index).id});
          },
          std::move(onChanged), parent)
{
    // Fills the row at once, as the base constructor leaves it without tiles.
    setConfig(config);
}

void ShareCardColorRow::setConfig(const ShareCardConfig &config)
{
    _config = config;
    const QList<ShareCardSwatch> &swatches = shareCardSwatches();
    const int selected =
        indexWhereOrFirst(swatches, [&config](const ShareCardSwatch &swatch) { return swatch.id == config.swatchId; });
    setChoices(shareCardSwatch(config.swatchId).name, int(swatches.size()), selected,
               [&swatches](int index, bool, QWidget *parent) -> QWidget * {
                   // Copied because the face paints after this builder has returned. The list
                   // itself is used by reference just while setChoices runs.
                   const ShareCardSwatch swatch = swatches.at(index);
                   return new ShareCardPaintedFace(
                       [swatch](QPainter &painter, const QRectF &box) {
                           painter.fillRect(box, QColor::fromRgba(swatch.background));
                           painter.setPen(Qt::NoPen);
                           painter.setBrush(QColor::fromRgba(swatch.accent));
                           // This overload takes a centre and two radii, hence half of the dot's
                           // 12.
                           painter.drawEllipse(box.center(), kColourDot / 2, kColourDot / 2);
                       },
                       parent);
               });
}

ShareCardFontRow::ShareCardFontRow(ShareCardConfig config, std::function<void(const ShareCardConfig &)> onChanged,
                                   QWidget *parent)
    : ShareCardConfigRow(
          QStringLiteral("Font"),
          [](const ShareCardConfig &current, int index) {
              // A font's family also serves as its id, and setConfig compares the two in the same
              // way.
              return current.copyWith({.fontId = shareCardFonts().at(index).family});
          },
          std::move(onChanged), parent)
{
    setConfig(config);
}

void ShareCardFontRow::setConfig(const ShareCardConfig &config)
{
    _config = config;
    const QList<ShareCardFont> &fonts = shareCardFonts();
    const int selected =
        indexWhereOrFirst(fonts, [&config](const ShareCardFont &font) { return font.family == config.fontId; });
    setChoices(shareCardFont(config.fontId).label, int(fonts.size()), selected,
               [&fonts](int index, bool isSelected, QWidget *parent) -> QWidget * {
                   const ShareCardFont font = fonts.at(index);
                   // Registered before the face is first painted, so the sample appears in its own
                   // typeface. One weight is enough here, whereas the card warms 400 and 600.
                   warmReadingFont(font.family, 400);
                   return new ShareCardPaintedFace(
                       [font, isSelected](QPainter &painter, const QRectF &box) {
                           QFont face = applyReadingFont(font.family, kitFont(kFontSampleSize));
                           // Set after applyReadingFont, so each sample has the same 17 pixels
                           // whatever size that call returned.
                           face.setPixelSize(int(kFontSampleSize));
                           painter.setFont(face);
                           painter.setPen(choiceTileTextColour(isSelected));
                           painter.drawText(box, Qt::AlignCenter, font.sample);
                       },
                       parent);
               });
}

// True for a style with both an extra choice and variants to offer: stained, illuminated and
// minimal pass, while studio, parchment and margin do not.
bool ShareCardVariantRow::appliesTo(const ShareCardConfig &config)
{
    const ShareCardStyleSpec &spec = shareCardSpec(config.style);
    return spec.extra != ShareCardExtra::none && !spec.variants.isEmpty();
}

ShareCardVariantRow::ShareCardVariantRow(ShareCardConfig config,
                                         std::function<void(const ShareCardConfig &)> onChanged, QWidget *parent)
    : ShareCardConfigRow(
          QString(),
          [](const ShareCardConfig &current, int index) { return current.copyWith({.variant = index}); },
          std::move(onChanged), parent)
{
    // The label was passed empty, as it depends on the style; setConfig supplies it when the style
    // has variants.
    setConfig(config);
}

void ShareCardVariantRow::setConfig(const ShareCardConfig &config)
{
    _config = config;
    setVisible(appliesTo(config));
    // For a style without variants the row is just hidden. Its old label and tiles remain until a
    // style that needs the row comes along.
    if (!appliesTo(config))
        return;
    const ShareCardStyleSpec &spec = shareCardSpec(config.style);
    const ShareCardSwatch swatch = shareCardSwatch(config.swatchId);
    const int selected = config.safeVariant();
    // Must precede setChoices, which builds the names of new tiles from the label.
    setLabel(spec.extraLabel);
    // With stained and a selected index of 2 the header reads "Quatrefoil" and the third tile is
    // marked. QList::value gives an empty string for an index outside the list instead of failing.
    setChoices(spec.variants.value(selected), int(spec.variants.size()), selected,
               [extra = spec.extra, swatch](int index, bool isSelected, QWidget *parent) -> QWidget * {
                   // Runs once for each tile. Patterns come as ready widgets, ornaments are
                   // painted by a function, and alignments are shown as icons.
                   switch (extra) {
                   case ShareCardExtra::pattern: return shareCardGlassChip(swatch, index, parent);
                   case ShareCardExtra::ornament:
                       return new ShareCardPaintedFace(
                           [swatch, index](QPainter &painter, const QRectF &box) {
                               painter.fillRect(box, QColor::fromRgba(swatch.background));
                               const QRectF inner = box.adjusted(kOrnamentInset, kOrnamentInset, -kOrnamentInset,
                                                                 -kOrnamentInset);
                               // The ornament is given a size but no position, so the origin is
                               // moved to the corner of the inset box first.
                               painter.translate(inner.topLeft());
                               OrnamentPainter(swatch, index).paint(painter, inner.size());
                           },
                           parent);
                   // Just align arrives here, since a style whose extra is none has returned
                   // above. Its variants are Left at index 0 and Centre at index 1, which decides
                   // the icon.
                   default: {
                       auto *face = new QWidget(parent);
                       auto *icon = new KitIcon(index == 0 ? QStringLiteral("format_align_left")
                                                           : QStringLiteral("format_align_center"),
                                                20,
                                                [isSelected] { return choiceTileTextColour(isSelected); }, face);
                       // Half of the space left over on each axis goes before the icon, which
                       // centres it in the tile.
                       icon->move((ShareCardControlRow::kTileWidth - icon->width()) / 2,
                                  (ShareCardControlRow::kTileHeight - icon->height()) / 2);
                       return face;
                   }
                   }
               });
}

} // namespace lectorio
