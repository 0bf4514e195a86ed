/*
 * Supplies the parts that analytics cards are put together from: the card surface and its frame,
 * legend chips, horizontal bars, the topic picker and a text button. The legend passes a tapped
 * label to its owner through a callback and changes no look itself; the owner answers by calling
 * setEntries with the isolated label. The chips, bars and button paint themselves, so their size
 * hints and paint code share fonts and constants that must change together. Setters that can run
 * in answer to a user's pick, such as setEntries and fillTopicPicker, leave existing items in
 * place when the content is the same.
 */
#include "features/analytics/presentation/widgets/analytics_card_parts.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/kept_picture.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QComboBox>
#include <QHash>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kChipPadX = 10;
constexpr double kChipPadY = 6;
constexpr double kSwatch = 10;
constexpr double kSwatchGap = 6;
constexpr double kLabelColumn = 140;
constexpr double kCountColumn = 22;
constexpr double kBarGap = 8;
constexpr double kTrackHeight = 8;
// Sets the length of a full-scale bar, apart from the track's own width; barRect cuts the result
// to the track.
constexpr double kBarLengthInset = 70;
constexpr double kBarRowSpacing = 8;

// A selected chip is set in a heavier weight, so its text can be wider. Measuring and painting
// both take the font from here to stay in step.
QFont chipFont(LegendChipLook look) { return kitFont(12, look == LegendChipLook::selected ? 800 : 600); }

// Style sheets read this form as #AARRGGBB, so opaque red is "#ffff0000" and transparency
// survives.
QString cssColor(const QColor &color) { return color.name(QColor::HexArgb); }

} // namespace

BoxDecoration analyticsCardDecoration(double radius, std::optional<QColor> fill, bool bordered)
{
    BoxDecoration decoration;
    // A stained glass gradient wins over any fill: the caller's colour counts only when there is
    // no gradient, and the surface colour only when the caller gave none. The overlay and border
    // are set in either case.
    if (const std::optional<BoxGradient> gradient = stainedGlassCardGradient())
        decoration.gradient = gradient;
    else
        decoration.color = fill.value_or(AppColors::surface());
    decoration.image = stainedGlassCardOverlay();
    if (bordered)
        decoration.borderColor = AppColors::border();
    decoration.radii = CornerRadii::all(radius);
    return decoration;
}

AnalyticsCard::AnalyticsCard(int padding, QWidget *parent)
    : DecoratedBox([] { return analyticsCardDecoration(); }, parent), _body(new QVBoxLayout(this))
{
    _body->setContentsMargins(padding, padding, padding, padding);
    // There is no automatic spacing, so whoever fills the body adds each gap.
    _body->setSpacing(0);
}

LegendChipLook legendLookFor(const QString &label, const std::optional<QString> &isolated)
{
    if (!isolated)
        return LegendChipLook::plain;
    // With "Grace" isolated, the chip "Grace" is selected and the others are dimmed. An isolated
    // label that matches no chip dims them all.
    return *isolated == label ? LegendChipLook::selected : LegendChipLook::dimmed;
}

// When a colour role is given it wins over the fixed colour and is asked at each paint, so the
// chip can follow a theme change.
LegendChip::LegendChip(QString label, QColor color, std::function<QColor()> colorRole, LegendChipLook look,
                       std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _color(color), _colorRole(std::move(colorRole)),
      _look(look)
{
    setObjectName(QStringLiteral("LegendChip:") + _label);
    setSemantics(this, _label, true);
    setSemanticsSelected(this, look == LegendChipLook::selected);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LegendChip::sizeHint() const
{
    const QFontMetricsF metrics(chipFont(_look));
    // The fixed parts add up to 20 + 10 + 6 = 36; a label 40.2 wide gives 76.2, rounded up to 77
    // so that the text is not cut.
    const double width = kChipPadX * 2 + kSwatch + kSwatchGap + metrics.horizontalAdvance(_label);
    const double height = kChipPadY * 2 + std::max(kSwatch, metrics.height());
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void LegendChip::restyle(QColor color, std::function<QColor()> colorRole, LegendChipLook look)
{
    _color = color;
    _colorRole = std::move(colorRole);
    // Only the look affects the font and with it the size; a mere change of colour needs a repaint
    // but no new layout.
    if (look != _look) {
        _look = look;
        setSemanticsSelected(this, look == LegendChipLook::selected);
        updateGeometry();
    }
    update();
}

void LegendChip::paintEvent(QPaintEvent *)
{
    // Every card shows the same few chips: each look is drawn once and kept for all of them.
    static QHash<QString, QPixmap> pictures;
    // Resolved before the key is built, so the key holds the colour really drawn and a new theme
    // colour leads to a new picture.
    const QColor color = _colorRole ? _colorRole() : _color;
    const qreal ratio = devicePixelRatioF();
    // The key has to name everything paintChip depends on: label, look, size, pixel ratio and
    // colours. Anything drawn but left out would let one chip show another's picture.
    const QString key = _label + QLatin1Char('|') + QString::number(int(_look)) + QLatin1Char('|')
                        + QString::number(width()) + QLatin1Char('x') + QString::number(height()) + QLatin1Char('@')
                        + QString::number(ratio) + QLatin1Char('|')
                        + colourKey({color, AppColors::border(), AppColors::surfaceLight(), AppColors::textMuted(),
                                     AppColors::text()});
    auto picture = pictures.constFind(key);
    if (picture == pictures.cend()) {
        // Old sizes and colours stay in the cache, so it is emptied as a whole once it holds more
        // than 512 pictures. This comes before the insert, which sets the iterator anew.
        if (pictures.size() > 512)
            pictures.clear();
        // The pixmap is sized in device pixels: a chip of 80 × 27 at ratio 2 gets 160 × 54.
        // Setting the ratio on it lets paintChip go on using widget coordinates.
        QPixmap drawn((QSizeF(size()) * ratio).toSize());
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        {
            // The inner block ends this painter before the pixmap is copied into the cache.
            QPainter into(&drawn);
            paintChip(into, color);
        }
        picture = pictures.insert(key, drawn);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, *picture);
}

void LegendChip::paintChip(QPainter &painter, const QColor &color) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = _look == LegendChipLook::selected;
    const bool dimmed = _look == LegendChipLook::dimmed;
    const double borderWidth = selected ? 1.5 : 1.0;
    // A pen is centred on its path, so the pill is drawn in by half the border, 0.75 for a
    // selected chip, to keep the stroke inside the widget.
    const QRectF pill = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    const QColor border = selected ? color : dimmed ? withAlpha(AppColors::border(), 0.5) : withAlpha(color, 0.5);
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(selected ? withAlpha(color, 0.18) : AppColors::surfaceLight());
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QRectF swatch(kChipPadX, (height() - kSwatch) / 2, kSwatch, kSwatch);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dimmed ? withAlpha(color, 0.3) : color);
    // A radius of 5 on a square of 10 makes the swatch a circle.
    painter.drawRoundedRect(swatch, 5, 5);
    painter.setFont(chipFont(_look));
    painter.setPen(dimmed ? AppColors::textMuted() : AppColors::text());
    const QRectF text(swatch.right() + kSwatchGap, 0, width() - swatch.right() - kSwatchGap, height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, _label);
}

AnalyticsLegend::AnalyticsLegend(std::function<void(const QString &)> onToggle, QWidget *parent)
    : QWidget(parent), _onToggle(std::move(onToggle)), _layout(new WrapLayout(12, 8, Qt::AlignHCenter, this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
}

void AnalyticsLegend::setEntries(const QList<LegendEntry> &entries, const std::optional<QString> &isolated)
{
    // The same series again (a pick, a store change): the chips only change their look.
    bool sameSeries = entries.size() == _chips.size();
    // The counts are compared first, so the index is within both lists. Labels are matched by
    // position: the same ones in another order count as a new series.
    for (qsizetype i = 0; sameSeries && i < entries.size(); ++i)
        sameSeries = _chips[i]->label() == entries[i].label;
    if (sameSeries) {
        for (qsizetype i = 0; i < entries.size(); ++i)
            _chips[i]->restyle(entries[i].color, entries[i].colorRole, legendLookFor(entries[i].label, isolated));
        return;
    }
    // A chip may be the one whose tap is being handled: it goes later.
    while (QLayoutItem *item = _layout->takeAt(0))
        delete item;
    // Deleting the layout items above leaves the chips alive. They are hidden at once, as they
    // would otherwise stay on view until the event loop deletes them.
    for (LegendChip *chip : std::as_const(_chips)) {
        chip->hide();
        chip->deleteLater();
    }
    _chips.clear();
    for (const LegendEntry &entry : entries) {
        const QString label = entry.label;
        // Each chip is a child of the legend, so the captured pointer outlives the callback. The
        // label is copied because the entry belongs to the caller's list.
        auto *chip = new LegendChip(label, entry.color, entry.colorRole, legendLookFor(label, isolated),
                                    [this, label] { _onToggle(label); }, this);
        _chips.push_back(chip);
        _layout->addWidget(chip);
    }
    updateGeometry();
}


// A scale below 1, as an empty data set might give, is raised to 1 because barRect divides by it.
AnalyticsBarList::AnalyticsBarList(QList<AnalyticsBarItem> items, int scale, QWidget *parent)
    : QWidget(parent), _items(std::move(items)), _scale(std::max(1, scale))
{
    setObjectName(QStringLiteral("AnalyticsBarList"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QStringList AnalyticsBarList::labels() const
{
    QStringList labels;
    for (const AnalyticsBarItem &item : _items)
        labels.push_back(item.label);
    return labels;
}

// Text and track share a row, so the taller one decides. Rounding up keeps each row at a whole
// height.
double AnalyticsBarList::rowHeight() const { return std::ceil(std::max(QFontMetricsF(kitFont(12)).height(), kTrackHeight)); }

QSize AnalyticsBarList::sizeHint() const
{
    // The gap is counted after each row, the last included: three rows of 15 ask for 3 × 23 = 69.
    const double height = double(_items.size()) * (rowHeight() + kBarRowSpacing);
    return QSize(int(kLabelColumn + kCountColumn + kBarGap + 40), int(height));
}

QRectF AnalyticsBarList::trackRect(qsizetype row) const
{
    // At a width of 400 the track is 400 - 140 - 8 - 22 = 230 wide and starts at x 140. A widget
    // too narrow for the columns gets an empty track instead of a negative one.
    const double trackWidth = std::max(0.0, width() - kLabelColumn - kBarGap - kCountColumn);
    const double top = double(row) * (rowHeight() + kBarRowSpacing);
    return QRectF(kLabelColumn, top + (rowHeight() - kTrackHeight) / 2, trackWidth, kTrackHeight);
}

QRectF AnalyticsBarList::barRect(qsizetype row) const
{
    const QRectF track = trackRect(row);
    // At a width of 400 and a scale of 10, a count of 5 gives 330 × 5 / 10 = 165. The result is
    // kept between zero and the track's width.
    const double length = std::max(0.0, (width() - kBarLengthInset) * double(_items.value(row).count) / _scale);
    return QRectF(track.topLeft(), QSizeF(std::min(length, track.width()), kTrackHeight));
}

void AnalyticsBarList::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QFont font = kitFont(12);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // The texts are measured and prepared once and reused on later paints. Only the number of
    // items is compared, so code that swapped in as many other items would have to clear these
    // lists too.
    if (_labelTexts.size() != _items.size()) {
        _labelTexts.clear();
        _countTexts.clear();
        for (const AnalyticsBarItem &item : std::as_const(_items)) {
            // Shortened to 136, which leaves 4 free between the label and the track.
            _labelTexts.push_back(QStaticText(metrics.elidedText(item.label, Qt::ElideRight, kLabelColumn - 4)));
            _countTexts.push_back(QStaticText(QString::number(item.count)));
            _labelTexts.back().prepare(QTransform(), font);
            _countTexts.back().prepare(QTransform(), font);
        }
    }
    const double height = rowHeight();
    const double textTop = (height - metrics.height()) / 2;
    for (qsizetype row = 0; row < _items.size(); ++row) {
        const AnalyticsBarItem &item = _items[row];
        const double top = double(row) * (height + kBarRowSpacing);
        painter.setPen(AppColors::textSecondary());
        painter.drawStaticText(QPointF(0, top + textTop), _labelTexts[row]);
        painter.drawStaticText(QPointF(width() - _countTexts[row].size().width(), top + textTop), _countTexts[row]);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::surfaceLight());
        // The track goes first because the bar is painted over its left part.
        painter.drawRoundedRect(trackRect(row), 4, 4);
        painter.setBrush(item.color);
        painter.drawRoundedRect(barRect(row), 4, 4);
    }
}

QComboBox *makeTopicPicker(QWidget *parent)
{
    auto *picker = new QComboBox(parent);
    picker->setObjectName(QStringLiteral("AnalyticsTopicPicker"));
    picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    picker->setFont(kitFont(14));
    styleTopicPicker(picker);
    return picker;
}

void styleTopicPicker(QComboBox *picker)
{
    // The colours are written into the sheet as text and do not follow the theme, so this has to
    // run again when the theme changes.
    picker->setStyleSheet(QStringLiteral("QComboBox { background-color: %1; color: %2; border: 1px solid %3;"
                                         " border-radius: 10px; padding: 8px 12px; }"
                                         " QComboBox::drop-down { border: none; width: 28px; }"
                                         " QComboBox QAbstractItemView { background-color: %1; color: %2;"
                                         " selection-background-color: %4; }")
                              .arg(cssColor(AppColors::surface()), cssColor(AppColors::text()),
                                   cssColor(AppColors::border()), cssColor(AppColors::surfaceLight())));
}

bool isPaletteChange(const QEvent *event)
{
    // Covers a new palette on the widget or the application as well as a new style, the moments at
    // which colours copied earlier may be out of date.
    return event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange ||
           event->type() == QEvent::StyleChange;
}

AnalyticsTextButton::AnalyticsTextButton(QString text, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _text(std::move(text))
{
    setObjectName(QStringLiteral("AnalyticsTextButton:") + _text);
    setSemantics(this, _text, true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AnalyticsTextButton::sizeHint() const
{
    const QFontMetricsF metrics(kitFont(14, 600));
    // The extra 24 and 16 become 12 on each side and 8 above and below, because the text is
    // painted centred. The font must match the one in paintEvent.
    return QSize(int(std::ceil(metrics.horizontalAdvance(_text) + 24)), int(std::ceil(metrics.height() + 16)));
}

void AnalyticsTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(kitFont(14, 600));
    painter.setPen(isPressed() ? AppColors::primaryDark() : AppColors::primary());
    painter.drawText(rect(), Qt::AlignCenter, _text);
}

} // namespace lectorio

#include "models/study/topic.h"

#include <QSignalBlocker>

namespace lectorio {

AnalyticsCardFrame::AnalyticsCardFrame(int spaceAbove, int spaceBelow, int padding, QWidget *parent)
    : QWidget(parent), _card(new AnalyticsCard(padding, this))
{
    // The space above and below lies outside the card's surface, while the padding given to the
    // card lies inside it.
    auto *outer = paddedColumn(this, QMargins(0, spaceAbove, 0, spaceBelow), 0);
    outer->addWidget(_card);
}

QVBoxLayout *AnalyticsCardFrame::body() const { return _card->body(); }

void fillTopicPicker(QComboBox *picker, const QList<Topic> &topics, const std::optional<QString> &selectedId)
{
    // Clearing, adding and selecting can all emit the index signals; blocked until return, they
    // cannot be mistaken for the user's pick.
    const QSignalBlocker blocker(picker);
    // Refilled only when the topics changed, so a pick never sees its own list cleared.
    bool same = picker->count() == topics.size();
    // Both id and name are compared in order, so a renamed or moved topic also causes a refill.
    for (int i = 0; same && i < topics.size(); ++i)
        same = picker->itemData(i).toString() == topics[i].id && picker->itemText(i) == topics[i].name;
    if (!same) {
        picker->clear();
        for (const Topic &topic : topics)
            picker->addItem(topic.name, topic.id);
    }
    // An id that is no longer in the list makes findData return -1, which leaves the picker with
    // nothing selected, just as when no id is given.
    picker->setCurrentIndex(selectedId ? picker->findData(*selectedId) : -1);
}

} // namespace lectorio
