/*
 * Shows pictures of five widgets in a grid, with a heading above and a hint below. The picture
 * table drives the layout: both heightForWidth() and resizeEvent() of the grid take their row
 * heights from widgetRowHeights(), so the height it asks for is the height its cards fill.
 * WidgetGridHolder caps the grid's width and centres it, and each card scales its picture into the
 * geometry it was given.
 */
#include "features/onboarding/presentation/widgets/welcome_widgets_slide.h"

#include "config/app_paths.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/navigation/tour_slide_scroll.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kWidgetsSlideMaxWidth = 460;
constexpr int kWidgetGridMaxWidth = 320;

// Entries are addressed by index in widgetRowHeights() and match the card indexes in
// _WidgetGrid::resizeEvent(), so their order is part of the layout.
struct WidgetPicture {
    const char *asset;
    const char *label;
    // Width over height, written down and not read from the file, so the layout holds even when a
    // picture does not load.
    double aspect;
};

// Top to bottom; the second and third share a row.
const WidgetPicture kWidgetPictures[] = {
    {"assets/onboarding/widget_letter.png", "Letter of the Day widget", 868.0 / 409.0},
    {"assets/onboarding/widget_verse.png", "Verse of the Day widget", 409.0 / 407.0},
    {"assets/onboarding/widget_streak.png", "Streak widget", 409.0 / 407.0},
    {"assets/onboarding/widget_hymn.png", "Hymn of the Day widget", 868.0 / 409.0},
    {"assets/onboarding/widget_lords_day.png", "Prepare for the Lord\u2019s Day widget", 560.0 / 263.0},
};

// The four rows' heights at a width: full, the shared pair, full, full.
QList<double> widgetRowHeights(double width)
{
    // At a width of 868 the gap is 50 and each half is (868 - 50) / 2 = 409, the width in the
    // pair's own ratio. Both of the pair have the same aspect, so entry 1 stands for the whole
    // row.
    const double g = _WidgetGrid::gapFor(width);
    const double half = (width - g) / 2;
    return {width / kWidgetPictures[0].aspect, half / kWidgetPictures[1].aspect, width / kWidgetPictures[3].aspect,
            width / kWidgetPictures[4].aspect};
}

// A centring holder that gives the grid at most its own width.
class WidgetGridHolder final : public QWidget {
public:
    explicit WidgetGridHolder(_WidgetGrid *grid) : _grid(grid)
    {
        grid->setParent(this);
        setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        // Has to apply the same cap as resizeEvent(): offered 420, the grid gets 320, starts at x
        // = 50 and needs a height of 658.
        return _grid->heightForWidth(std::min(width, kWidgetGridMaxWidth));
    }
    [[nodiscard]] QSize sizeHint() const override { return _grid->sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int w = std::min(width(), kWidgetGridMaxWidth);
        _grid->setGeometry((width() - w) / 2, 0, w, _grid->heightForWidth(w));
    }

private:
    _WidgetGrid *_grid;
};

} // namespace

// _asset is declared before _picture, so it is set when its "assets/" prefix is cut off for
// assetPath(). A picture that fails to load stays null, and then only the decoration is painted.
_WidgetCard::_WidgetCard(QString asset, QString label, double aspectRatio, QWidget *parent)
    : DecoratedBox([] { return BoxDecoration{}; }, parent), _asset(std::move(asset)), _label(std::move(label)),
      _aspect(aspectRatio), _picture(assetPath(_asset.mid(QStringLiteral("assets/").size())))
{
    setObjectName(QStringLiteral("WidgetCard:") + _label);
    setSemantics(this, _label, false);
    setCornerRadius(0);
}

void _WidgetCard::setCornerRadius(double radius)
{
    // Zero is let through even when unchanged: the constructor's call with 0 is what first puts
    // the shadow in place of the empty decoration.
    if (radius == _radius && radius > 0)
        return;
    _radius = radius;
    setDecoration([radius] {
        BoxDecoration decoration;
        decoration.radii = CornerRadii::all(radius);
        decoration.shadows = {BoxShadow{QColor(0, 0, 0, 89), QPointF(0, 10), 22, 0}};
        return decoration;
    });
}

void _WidgetCard::paintEvent(QPaintEvent *event)
{
    DecoratedBox::paintEvent(event);
    if (_picture.isNull())
        return;
    const double dpr = devicePixelRatioF();
    // Measured in device pixels, so at ratio 2 a card 150 wide asks for 300 and the picture stays
    // sharp.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (_scaled.size() != pixels) {
        _scaled = _picture.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        _scaled.setDevicePixelRatio(dpr);
    }
    SmoothPainter painter(this);
    const QSizeF shown = QSizeF(_scaled.size()) / dpr;
    // KeepAspectRatio can leave the picture smaller than the card, so it is centred and the
    // rounded clip follows the picture: a square one in a 150 by 140 card is 140 wide and starts
    // at x = 5.
    const QRectF box((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(), shown.height());
    QPainterPath clip;
    clip.addRoundedRect(box, _radius, _radius);
    painter.setClipPath(clip);
    painter.drawImage(box, _scaled);
}

_WidgetGrid::_WidgetGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WidgetGrid"));
    for (const WidgetPicture &picture : kWidgetPictures)
        _cards.append(new _WidgetCard(QString::fromLatin1(picture.asset), QString::fromUtf8(picture.label),
                                      picture.aspect, this));
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
}

int _WidgetGrid::heightForWidth(int width) const
{
    // Four rows have three gaps. At 320 that is 3 * 18.4 + 150.8 + 150.0 + 150.8 + 150.3 = 657.2,
    // rounded up to 658 so the last row is not cut.
    double total = 3 * gapFor(width);
    for (double h : widgetRowHeights(width))
        total += h;
    return int(std::ceil(total));
}

void _WidgetGrid::resizeEvent(QResizeEvent *)
{
    const double w = width();
    const double g = gapFor(w);
    const double r = radiusFor(w);
    const QList<double> rows = widgetRowHeights(w);
    const double half = (w - g) / 2;
    double y = 0;
    const auto place = [&r](_WidgetCard *card, double x, double top, double cw, double ch) {
        // Rounded only here, while y adds up in fractions, so rounding errors do not grow from row
        // to row.
        card->setGeometry(QRectF(x, top, cw, ch).toRect());
        card->setCornerRadius(r);
    };
    place(_cards[0], 0, y, w, rows[0]);
    y += rows[0] + g;
    place(_cards[1], 0, y, half, rows[1]);
    place(_cards[2], half + g, y, half, rows[1]);
    y += rows[1] + g;
    // Two cards share rows[1], so from here the card index runs one ahead of the row index.
    place(_cards[3], 0, y, w, rows[2]);
    y += rows[2] + g;
    place(_cards[4], 0, y, w, rows[3]);
}

QWidget *_addHint()
{
    auto *hint = new DecoratedBox([] {
        BoxDecoration decoration;
        decoration.color = AppColors::surface();
        decoration.borderColor = AppColors::border();
        decoration.radii = CornerRadii::all(14);
        return decoration;
    });
    hint->setObjectName(QStringLiteral("WidgetsAddHint"));
    auto *row = paddedRow(hint, QMargins(14, 12, 14, 12), 12);
    row->addWidget(new KitIcon(QStringLiteral("add_to_home_screen"), 22, &AppColors::primary), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(QStringLiteral("Touch and hold your home screen, tap +, then search \u201cLectorio\u201d "
                                              "to add any of these."),
                               {.font = kitFont(12.5), .colour = &AppColors::textSecondary, .lineHeight = 1.35}),
                   1);
    return hint;
}

// The grid and the hint start without a parent; the holder takes the grid and the column takes the
// hint. _scroll has no value until the last line.
WelcomeWidgetsSlide::WelcomeWidgetsSlide(QWidget *parent) : QWidget(parent), _grid(new _WidgetGrid), _hint(_addHint())
{
    setObjectName(QStringLiteral("WelcomeWidgetsSlide"));
    auto *content = new QWidget;
    auto *column = flushColumn(content, 0);
    column->addWidget(new KitText(QStringLiteral("Right on your home screen"),
                                  {.font = kitFont(28, 800), .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addSpacing(10);
    column->addWidget(new KitText(QStringLiteral("Add Lectorio widgets for a daily verse, a letter, a hymn, your streak, "
                                                 "and daily confession/creeds \u2014 refreshed every morning."),
                                  {.font = kitFont(15), .colour = &AppColors::textSecondary, .lineHeight = 1.45,
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addSpacing(22);
    column->addWidget(new WidgetGridHolder(_grid));
    column->addSpacing(22);
    column->addWidget(_hint);
    _scroll = TourSlideScroll::filling(this, content, kWidgetsSlideMaxWidth, QMargins(24, 20, 24, 28));
}

} // namespace lectorio
