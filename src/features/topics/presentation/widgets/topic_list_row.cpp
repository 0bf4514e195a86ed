/*
 * Draws one topic of a list as a single painted card and fades it in when it is created or given
 * another topic. The constructor and later changes both go through bind, which derives the icon,
 * colour, shaped texts and size hint from the topic; layout and painting then read those members,
 * not the topic. Measuring and painting share the inset constants and textWidthFor, so the height
 * reported for a width agrees with what paintFace fills. The fade is a child object that feeds the
 * card its entrance values.
 */
#include "features/topics/presentation/widgets/topic_list_row.h"

#include "features/topics/presentation/widgets/topic_tint_badge.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/painted_list_card.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

namespace lectorio {

namespace {

// The card's insets, its mark and chevron, and the gaps between them.
constexpr int kRowLeft = 14;
constexpr int kRowRight = 12;
constexpr int kRowTopBottom = 14;
constexpr int kRowGap = 14;
constexpr int kRowMark = 44;
constexpr int kRowChevron = 22;
constexpr int kRowTextGap = 3;

int textLineHeight(const KitTextStyle &style) { return int(std::ceil(KitText::lineStep(style))); }

// Measured once per text and font: a new search builds rows for the same topics again.
int naturalTextWidth(const QString &text, const QFont &font)
{
    static QHash<std::pair<QString, QFont>, int> measured;
    const std::pair<QString, QFont> key{text, font};
    if (const auto it = measured.constFind(key); it != measured.constEnd())
        return *it;
    // The cache is dropped whole once it holds more than 8192 entries, which bounds it without
    // tracking use; a dropped text is simply measured again.
    if (measured.size() > 8192)
        measured.clear();
    // Rounded up with a pixel to spare, so a text fits its own natural width: an advance of 100.2
    // gives 102.
    return *measured.insert(key, int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1);
}

} // namespace

QColor topicDisplayColour(const QString &stored)
{
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!hex.match(stored).hasMatch())
        return AppColors::primary();
    // The match above leaves six hex digits after the '#', so the parse needs no error check; the
    // OR adds full alpha, turning "#C4453B" into 0xFFC4453B.
    return QColor(QRgb(0xFF000000u | stored.mid(1).toUInt(nullptr, 16)));
}

TopicListRow::TopicListRow(const Topic &topic, std::function<void()> onTap, QWidget *parent)
    : PaintedCard(
          [this] {
              // Read at tap time, so a row that bind has given another topic runs the new
              // callback.
              if (_onTap)
                  _onTap();
          },
          CornerRadii::all(kRadius), QMargins(0, 0, 0, kShadowRoom), parent),
      _nameStyle{.font = kitFont(16, 700), .wrap = false},
      _descriptionStyle{.font = kitFont(13), .colour = &AppColors::textMuted, .maxLines = 2, .lineHeight = 1.3},
      _fade(new FadeInItem(this))
{
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    bind(topic, std::move(onTap));
}

void TopicListRow::bind(const Topic &topic, std::function<void()> onTap)
{
    // No id yet means the constructor is calling: FadeInItem has just started the fade, so only a
    // rebound row needs the relayout, repaint and restart at the end.
    const bool fresh = _topicId.isEmpty();
    _onTap = std::move(onTap);
    _icon = topic.isCustom ? QStringLiteral("bookmark") : QStringLiteral("sell");
    _topicId = topic.id;
    _name = topic.name;
    _description = topic.description.value_or(QString()).trimmed();
    _colour = topicDisplayColour(topic.color);
    _shapedName = ShapedKitText(_name, _nameStyle);
    _shapedDescription = ShapedKitText(_description, _descriptionStyle);
    // The cached height belongs to the previous texts; -1 stands for no width, so the next request
    // measures again.
    _heightWidth = -1;
    setObjectName(QStringLiteral("TopicListRow:") + topic.id);
    setAccessibleName(_description.isEmpty() ? _name : _name + QStringLiteral(", ") + _description);
    _sizeHint = naturalSize();
    if (fresh)
        return;
    updateGeometry();
    repaintCard();
    _fade->restart();
}

QStringList TopicListRow::texts() const
{
    if (_description.isEmpty())
        return {_name};
    return {_name, _description};
}

QStringList TopicListRow::shownDescription() const
{
    return _description.isEmpty() ? QStringList{} : KitText::linesFor(_description, _descriptionStyle, textWidthFor(width()));
}

double TopicListRow::fadeProgress() const { return _fade->progress(); }

int TopicListRow::textWidthFor(int width) const
{
    // The fixed parts add up to 120 px: a row 360 wide leaves 240 for the texts, and one narrower
    // than 120 leaves 0 rather than a negative width.
    return std::max(0, width - kRowLeft - kRowRight - 2 * kRowGap - kRowMark - kRowChevron);
}

int TopicListRow::textsHeightFor(int width) const
{
    const int name = textLineHeight(_nameStyle);
    if (_description.isEmpty())
        return name;
    return name + kRowTextGap + KitText::heightFor(_description, _descriptionStyle, textWidthFor(width));
}

QSize TopicListRow::naturalSize() const
{
    int texts = naturalTextWidth(_name, _nameStyle.font);
    int height = textLineHeight(_nameStyle);
    if (!_description.isEmpty()) {
        texts = std::max(texts, naturalTextWidth(_description, _descriptionStyle.font));
        height += kRowTextGap + textLineHeight(_descriptionStyle);
    }
    // The width fits the longer text on one line. A name alone, if its line is no taller than the
    // mark, gives 2 * 14 + 44 + 10 = 82 px of height.
    return {kRowLeft + kRowMark + 2 * kRowGap + texts + kRowChevron + kRowRight,
            2 * kRowTopBottom + std::max(kRowMark, height) + kShadowRoom};
}

QSize TopicListRow::minimumSizeHint() const
{
    // Everything but the texts, 120 px wide; the height is the one for a text width of 0.
    return {kRowLeft + kRowMark + 2 * kRowGap + kRowChevron + kRowRight, heightForWidth(0)};
}

int TopicListRow::heightForWidth(int width) const
{
    if (width != _heightWidth) {
        _height = 2 * kRowTopBottom + std::max(kRowMark, textsHeightFor(width)) + kShadowRoom;
        _heightWidth = width;
    }
    return _height;
}

void TopicListRow::paintFace(QPainter &painter, const QRectF &face) const
{
    paintBoxDecorationPicture(painter, face, stainedGlassCardDecoration(kRadius));
    const QRect inside = face.toRect().adjusted(kRowLeft, kRowTopBottom, -kRowRight, -kRowTopBottom);
    const int left = inside.left();
    paintTopicTintBadge(painter, QRectF(left, inside.top() + (inside.height() - kRowMark) / 2, kRowMark, kRowMark), _colour,
                        _icon, 20, kRowMark / 2.0);
    const int textLeft = left + kRowMark + kRowGap;
    const int textWidth = textWidthFor(int(face.width()));
    const int nameHeight = textLineHeight(_nameStyle);
    // A name alone sits on the card's middle; with a description it heads the card.
    const int nameTop = _description.isEmpty() ? inside.top() + (inside.height() - nameHeight) / 2 : inside.top();
    _shapedName.paint(painter, QRectF(textLeft, nameTop, textWidth, nameHeight));
    if (!_description.isEmpty()) {
        const int top = inside.top() + nameHeight + kRowTextGap;
        // QRect::bottom() is top + height - 1, so the 1 is added back to reach the true lower
        // edge.
        _shapedDescription.paint(painter, QRectF(textLeft, top, textWidth, inside.bottom() + 1 - top));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintIcon(painter,
              QRectF(textLeft + textWidth + kRowGap, inside.top() + (inside.height() - kRowChevron) / 2, kRowChevron, kRowChevron),
              QStringLiteral("chevron_right"), std::nullopt, AppColors::textMuted(), kRowChevron);
    painter.restore();
}

FadeInItem::FadeInItem(PaintedCard *card)
    : QObject(card), _fade(new AnimationController(std::chrono::milliseconds(kDurationMs), this))
{
    // The offset is cut to whole pixels: at t = 0.25 the card sits 7 px low, not 7.5. The
    // connection comes before restart so that the first run's steps reach the card.
    connect(_fade, &AnimationController::valueChanged, card,
            [card](double t) { card->setEntrance(t, int((1 - t) * kRise)); });
    restart();
}

void FadeInItem::restart()
{
    // The constructor accepts only a PaintedCard and makes it the parent, so the cast holds as
    // long as this object is not given another parent.
    auto *card = static_cast<PaintedCard *>(parent());
    _fade->setValue(0);
    // Set directly too, so the faded-out start does not depend on setValue reporting a change.
    card->setEntrance(0, int(kRise));
    _fade->animateTo(1, std::chrono::milliseconds(kDurationMs), QEasingCurve::OutCubic);
}

double FadeInItem::progress() const { return _fade->value(); }

} // namespace lectorio
