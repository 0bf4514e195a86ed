/*
 * Shows a run of verse items as wrapped text, with an optional chapter numeral, and turns mouse
 * input into word gestures and tap signals. Setters for items, style and lines compare new with
 * old to find the least work that will do. A layout is made only when a size, a hit test or a
 * paint asks _geometryFor for it, and is kept for one width. Painting lays the backgrounds first
 * and the text over them, usually from a kept picture whose key contains _textRevision, so a
 * change that shows in the text must raise that number.
 */
#include "features/bible/presentation/widgets/verse_flow_view.h"

#include "features/reader_core/application/verse_flow_updates.h"
#include "features/reader_core/presentation/verse_text/verse_text_measure.h"
#include "features/reader_core/presentation/verse_text/verse_text_paint.h"
#include "features/bible/presentation/widgets/verse_word_boxes.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/kept_picture.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/item_tooltip.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QGuiApplication>
#include <QLineF>
#include <QStyleHints>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace lectorio {
namespace {

constexpr std::chrono::milliseconds kNumeralFade{220};
constexpr std::chrono::milliseconds kSoundingFade{220};
// A band from y 200 to 400 therefore asks for the text between 192 and 408.
constexpr double kInkReach = 8.0;

} // namespace

VerseFlowView::VerseFlowView(VerseTextStyle style, QWidget *parent)
    : QWidget(parent), _style(std::move(style)), _fonts(VerseFonts::shared(_style)),
      _numeralFade(new AnimationController(kNumeralFade, this)),
      _soundingFade(new AnimationController(kSoundingFade, this)), _numeralFrom(Qt::transparent),
      _numeralTo(Qt::transparent), _longPress(new QTimer(this)),
      _boxFade(new AnimationController(std::chrono::milliseconds(kWordBoxChangeMs), this))
{
    _longPress->setSingleShot(true);
    connect(_longPress, &QTimer::timeout, this, [this] {
        // Set before the callback; _endWordPress reads it on release and then reports the end of a
        // long press instead of a tap.
        _longPressed = true;
        _wordGesture(_wordGestures ? _wordGestures->longPressed : nullptr, _pressed.item);
    });
    // The fades start out finished, so the first paint shows each target and no start value counts
    // until a setter restarts one.
    _boxFade->setValue(1.0);
    connect(_boxFade, &AnimationController::valueChanged, this, [this] { update(); });
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _numeralFade->setValue(1.0);
    connect(_numeralFade, &AnimationController::valueChanged, this, [this] { update(); });
    _soundingFade->setValue(1.0);
    connect(_soundingFade, &AnimationController::valueChanged, this, [this] { update(); });
}

VerseFlowView::~VerseFlowView() = default;

void VerseFlowView::setItems(QList<VerseFlowItem> items)
{
    // Compared while _items still holds the old list; the fades below need both, the old for their
    // start values and the new for their targets.
    const VerseFlowUpdate update = itemsUpdate(_items, items);
    const QList<VerseFlowItem> before = std::exchange(_items, std::move(items));
    // The number fade pairs the two lists by position, which has meaning only while the layout
    // stays.
    if (update != VerseFlowUpdate::relayout) {
        _fadeSoundingNumbers(before);
        _fadeWordBoxes(before);
    }
    if (update != VerseFlowUpdate::none) {
        ++_textRevision;
        _watchLandingFlashes();
    }
    if (update == VerseFlowUpdate::relayout)
        _relayout();
    else if (update == VerseFlowUpdate::repaint)
        _repaint();
}

void VerseFlowView::setTextStyle(const VerseTextStyle &style)
{
    if (style == _style)
        return;
    // These four decide how wide and high the text is. Another difference, such as colour, keeps
    // the layout and needs only a new picture, hence the raised _textRevision.
    const bool shape = style.family != _style.family || style.size != _style.size || style.weight != _style.weight
                       || style.lineHeight != _style.lineHeight;
    _style = style;
    _fonts = VerseFonts::shared(_style);
    ++_textRevision;
    if (shape)
        _relayout();
    else
        _repaint();
}

void VerseFlowView::setLines(const VerseLineStarts &lines)
{
    const VerseFlowUpdate update = linePlanUpdate(_lines, lines);
    _lines = lines;
    if (update == VerseFlowUpdate::relayout)
        _relayout();
}

void VerseFlowView::setDropCap(const std::optional<VerseDropCap> &dropCap)
{
    // The two has_value checks must agree before _dropCap is read. No cap before and after is the
    // same, as is an equal chapter whose two indents differ by nothing that lengthUpdate counts as
    // a change.
    const bool same = dropCap.has_value() == _dropCap.has_value()
                      && (!dropCap
                          || (dropCap->chapter == _dropCap->chapter
                              && lengthUpdate(_dropCap->indentFloor, dropCap->indentFloor) == VerseFlowUpdate::none
                              && lengthUpdate(_dropCap->indent, dropCap->indent) == VerseFlowUpdate::none));
    _dropCap = dropCap;
    if (!same)
        _relayout();
}

void VerseFlowView::setNumeralHighlight(const std::optional<QColor> &highlight)
{
    const QColor target = highlight.value_or(QColor(Qt::transparent));
    // Compared with the target, not the colour now shown, so repeating a call during the fade
    // doesn't start it over.
    if (target == _numeralTo)
        return;
    // Taken before the target and the fade value change, so a highlight replaced midway goes on
    // from the blended colour on screen.
    _numeralFrom = numeralFill();
    _numeralTo = target;
    _numeralFade->setValue(0.0);
    _numeralFade->animateTo(1.0, motionDuration(kNumeralFade), easeOutCurve());
    _repaint();
}

QColor VerseFlowView::numeralFill() const { return lerpColor(_numeralFrom, _numeralTo, _numeralFade->value()); }

void VerseFlowView::_fadeSoundingNumbers(const QList<VerseFlowItem> &before)
{
    QHash<int, double> from;
    for (qsizetype i = 0; i < _items.size() && i < before.size(); ++i)
        if (!_items.at(i).number.isEmpty() && _items.at(i).sounding != before.at(i).sounding)
            from.insert(_items.at(i).verse, _soundingLevel(before.at(i)));
    if (from.isEmpty())
        return;
    // Replaced only after the start levels were read with the old map and fade value, so a number
    // that turns midway continues from the level it shows. One that had risen to 0.6 and falls
    // silent starts at 0.6 and is at 0.6 + (0 - 0.6) * 0.5 = 0.3 when the new fade stands at 0.5.
    _soundingFrom = from;
    _soundingFade->setValue(0.0);
    _soundingFade->animateTo(1.0, motionDuration(kSoundingFade), easeOutCurve());
}

double VerseFlowView::_soundingLevel(const VerseFlowItem &item) const
{
    const double target = item.sounding ? 1.0 : 0.0;
    const auto from = _soundingFrom.constFind(item.verse);
    if (from == _soundingFrom.constEnd())
        return target;
    return *from + (target - *from) * _soundingFade->value();
}

double VerseFlowView::soundingLevel(int verse) const
{
    for (const VerseFlowItem &item : _items)
        if (!item.number.isEmpty() && item.verse == verse)
            return _soundingLevel(item);
    return 0.0;
}

void VerseFlowView::setGap(double gap)
{
    if (gapUpdate(gap) == VerseFlowUpdate::relayout)
        _relayout();
}

void VerseFlowView::setMarkAnimation(AnimationController *animation)
{
    if (markAnimationUpdate(_markAnimation.data(), animation) == VerseFlowUpdate::none)
        return;
    // The earlier controller must stop driving repaints; with none set, paintEvent uses 0 as the
    // mark value.
    disconnect(_markTicks);
    _markAnimation = animation;
    if (animation)
        _markTicks = connect(animation, &AnimationController::valueChanged, this, [this] { update(); });
    _repaint();
}

void VerseFlowView::_fadeWordBoxes(const QList<VerseFlowItem> &before)
{
    QHash<int, VerseWordBox> from = changedWordBoxes(before, _items);
    if (from.isEmpty())
        return;
    _boxFrom = std::move(from);
    _boxFade->setValue(0.0);
    _boxFade->animateTo(1.0, motionDuration(std::chrono::milliseconds(kWordBoxChangeMs)), easeOutCurve());
}

void VerseFlowView::setWordGestures(std::shared_ptr<const VerseWordGestures> gestures)
{
    _wordGestures = std::move(gestures);
}

void VerseFlowView::setUnderlays(VerseFlowUnderlays underlays)
{
    _underlays = std::move(underlays);
    _repaint();
}

void VerseFlowView::_watchLandingFlashes()
{
    // Items may bring other controllers, so the old connections are dropped first. Items sharing
    // one controller get a single connection, which keeps a tick to one update call.
    for (const QMetaObject::Connection &tick : std::as_const(_flashTicks))
        disconnect(tick);
    _flashTicks.clear();
    QList<const AnimationController *> watched;
    for (const VerseFlowItem &item : std::as_const(_items)) {
        if (!item.landingFlash || !item.landingFlash->opacity || watched.contains(item.landingFlash->opacity))
            continue;
        watched.append(item.landingFlash->opacity);
        _flashTicks.append(connect(item.landingFlash->opacity, &AnimationController::valueChanged, this,
                                   [this] { update(); }));
    }
}

// Drops both cache stages, the item sizes and their places, and tells the parent layout that the
// size may differ. Nothing is measured until _geometryFor is asked again.
void VerseFlowView::_relayout()
{
    ++_textRevision;
    _children.reset();
    _geometry.reset();
    _geometryWidth = -1.0;
    updateGeometry();
    update();
}

// Takes over a layout placed elsewhere for this width. It has to match the current items, style,
// lines and drop cap, and comes after their setters, since a relayout throws it away. The item
// sizes are dropped as well, so another width measures again.
void VerseFlowView::adoptLayout(double width, const VerseFlowGeometry &geometry)
{
    // The same layout again (its chapter placed once more) keeps the picture of the text.
    if (_geometry && _geometryWidth == width && *_geometry == geometry)
        return;
    _children.reset();
    _geometry = geometry;
    _geometryWidth = width;
    ++_textRevision;
}

// Leaves _textRevision alone: the caller raises it when the text itself looks different, so a
// change of underlay or highlight doesn't renew the kept picture of the text.
void VerseFlowView::_repaint()
{
    ++_repaintRequests;
    update();
}

const VerseFlowGeometry &VerseFlowView::_geometryFor(double width) const
{
    // Only one width is kept. A question about 400 followed by a paint at 380 places the lines
    // twice but measures the items once. The returned reference shows the new layout after a call
    // with another width, so callers must not rely on it across one.
    if (!_geometry || _geometryWidth != width) {
        ++_layoutPasses;
        // The sizes hold until the items or their shape change (a relayout): a new width
        // only breaks the lines again.
        if (!_children)
            _children = VerseTextMeasure(*_fonts).measure(_items);
        _geometry = placeVerseText(*_children, *_fonts, _lines, width, rightToLeft(), _dropCap);
        _geometryWidth = width;
    }
    return *_geometry;
}

const VerseFlowGeometry &VerseFlowView::flowGeometry() const { return _geometryFor(width()); }

// Rounded up, so a height of 120.2 gets 121 pixels and the last line isn't cut.
int VerseFlowView::heightForWidth(int width) const { return int(std::ceil(_geometryFor(width).height)); }

QSize VerseFlowView::sizeHint() const
{
    const int w = width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

QSize VerseFlowView::minimumSizeHint() const { return {0, 0}; }

std::optional<int> VerseFlowView::itemAt(QPointF point) const
{
    const VerseFlowGeometry &geometry = flowGeometry();
    for (int i = 0; i < geometry.items.size(); ++i)
        if (geometry.items.at(i).width() > 0 && geometry.items.at(i).contains(point))
            return i;
    return std::nullopt;
}

std::optional<QRectF> VerseFlowView::itemRect(int index) const
{
    const VerseFlowGeometry &geometry = flowGeometry();
    if (index < 0 || index >= _items.size() || index >= geometry.items.size())
        return std::nullopt;
    const VerseFlowItem &item = _items.at(index);
    QRectF box = geometry.items.at(index);
    // A number lead carries its prefix and its word in one box; only the word is returned. A box
    // from 100 to 160 with a prefix of 20 gives 120 to 160 left to right and 100 to 140 right to
    // left.
    if (item.kind == VerseFlowItemKind::numberLead) {
        const double prefix = VerseTextMeasure(*_fonts).leadPrefixWidth(item);
        box = rightToLeft() ? box.adjusted(0, 0, -prefix, 0) : box.adjusted(prefix, 0, 0, 0);
    }
    return box;
}

std::optional<QRectF> VerseFlowView::wordRect(int tokenIndex) const
{
    // The first match in any verse wins, so a flow with several verses needs the form that takes a
    // verse id.
    for (int i = 0; i < _items.size(); ++i)
        if (_items.at(i).tokenIndex == tokenIndex && _items.at(i).kind != VerseFlowItemKind::anchor)
            return itemRect(i);
    return std::nullopt;
}

std::optional<QRectF> VerseFlowView::wordRect(const QString &verseId, int tokenIndex) const
{
    for (int i = 0; i < _items.size(); ++i) {
        const VerseFlowItem &item = _items.at(i);
        if (item.tokenIndex == tokenIndex && item.verseId == verseId && item.kind != VerseFlowItemKind::anchor)
            return itemRect(i);
    }
    return std::nullopt;
}

std::optional<QRectF> VerseFlowView::bandEdgeRect(const QString &verseId, int tokenIndex) const
{
    const VerseFlowGeometry &geometry = flowGeometry();
    for (int i = 0; i < _items.size() && i < geometry.items.size(); ++i) {
        const VerseFlowItem &item = _items.at(i);
        if (item.tokenIndex != tokenIndex || item.verseId != verseId || item.kind == VerseFlowItemKind::anchor)
            continue;
        // With a selection colour the band also runs under the number, so its edge is that of the
        // whole box, not of the word.
        if (item.kind == VerseFlowItemKind::numberLead && item.selectionColor)
            return geometry.items.at(i);
        return itemRect(i);
    }
    return std::nullopt;
}

VerseFlowView::Hit VerseFlowView::_hitAt(QPointF point) const
{
    const VerseFlowGeometry &geometry = flowGeometry();
    if (geometry.numeral && geometry.numeral->contains(point))
        return {Target::numeral, 0};
    const std::optional<int> index = itemAt(point);
    if (!index)
        return _nearestWordHit(point);
    const VerseFlowItem &item = _items.at(*index);
    // Items that are neither word, number nor marker pass the point to the nearest word. A word
    // that takes no gestures doesn't: it gives no target.
    if (!item.isWord && item.number.isEmpty() && item.kind != VerseFlowItemKind::plateMarker)
        return _nearestWordHit(point);
    const Hit word = item.isWord && item.wordGestures && _wordGestures ? Hit{Target::word, item.verse, *index} : Hit{};
    if (item.kind == VerseFlowItemKind::plateMarker)
        return {Target::plateMarker, item.verse};
    if (item.number.isEmpty())
        return word;
    if (item.kind == VerseFlowItemKind::verseNumber)
        return {Target::number, item.verse};
    if (item.kind == VerseFlowItemKind::numberLead) {
        const QRectF box = geometry.items.at(*index);
        const double numberWidth = VerseTextMeasure(*_fonts).numberBoxWidth(item.number);
        // With a number 18 wide in a box from 100 to 160, x below 118 is the number left to right,
        // and x from 142 on right to left; the rest is the word.
        const bool onNumber = rightToLeft() ? point.x() >= box.right() - numberWidth : point.x() < box.left() + numberWidth;
        if (onNumber)
            return {Target::number, item.verse};
    }
    return word;
}

std::optional<VerseFlowWord> VerseFlowView::wordAt(QPointF point) const
{
    const Hit hit = _hitAt(point);
    if (hit.target != Target::word)
        return std::nullopt;
    const VerseFlowItem &item = _items.at(hit.item);
    return VerseFlowWord{item.verseId, item.tokenIndex};
}

VerseFlowView::Hit VerseFlowView::_nearestWordHit(QPointF point) const
{
    // The spaces, punctuation and the blank ends of a line belong to the nearest word of the line, so
    // that no tap on the text falls between its words.
    const VerseFlowGeometry &geometry = flowGeometry();
    if (!_wordGestures)
        return {};
    for (const VerseFlowLine &line : geometry.lines) {
        // The top edge is inside and the bottom edge outside, so a point on the border of two
        // touching lines belongs to the lower one.
        if (point.y() < line.top || point.y() >= line.top + line.height)
            continue;
        Hit nearest;
        double best = std::numeric_limits<double>::infinity();
        for (int i = line.first; i <= line.last && i < _items.size() && i < geometry.items.size(); ++i) {
            const VerseFlowItem &item = _items.at(i);
            const QRectF box = geometry.items.at(i);
            if (!item.isWord || !item.wordGestures || box.width() <= 0)
                continue;
            // Zero inside the box, else the distance to its nearer side. Between a word ending at
            // 90 and one starting at 100, x 94 is 4 and 6 away and takes the first; at 95 the tie
            // stays with the earlier item.
            const double away = std::max({box.left() - point.x(), point.x() - box.right(), 0.0});
            if (away < best) {
                best = away;
                nearest = {Target::word, item.verse, i};
            }
        }
        return nearest;
    }
    return {};
}

void VerseFlowView::_wordGesture(const std::function<void(const QString &, int)> &gesture, int item) const
{
    // The index was taken at the press; the list may have been replaced since, so it is checked
    // against the present one.
    if (gesture && item >= 0 && item < _items.size())
        gesture(_items.at(item).verseId, _items.at(item).tokenIndex);
}

void VerseFlowView::_endWordPress(bool cancelled)
{
    _longPress->stop();
    const Hit pressed = std::exchange(_pressed, Hit{});
    if (!_wordGestures || pressed.target != Target::word)
        return;
    if (std::exchange(_longPressed, false)) {
        _wordGesture(_wordGestures->longPressReleased, pressed.item);
        return;
    }
    // A tap sends cancelled and then tapped: cancelled follows pressed whichever way a short press
    // ends.
    _wordGesture(_wordGestures->cancelled, pressed.item);
    if (!cancelled)
        _wordGesture(_wordGestures->tapped, pressed.item);
}

void VerseFlowView::mousePressEvent(QMouseEvent *event)
{
    // Another button gives an empty hit and is passed on to the parent; a word hit implies that
    // _wordGestures is set.
    _pressed = event->button() == Qt::LeftButton ? _hitAt(event->position()) : Hit{};
    _pressAt = event->position();
    _longPressed = false;
    if (_pressed.target == Target::word) {
        _longPress->start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
        _wordGesture(_wordGestures->pressed, _pressed.item);
        return;
    }
    if (_pressed.target == Target::none)
        event->ignore();
}

void VerseFlowView::mouseMoveEvent(QMouseEvent *event)
{
    // A word pressed and then dragged away is no tap and no long press; with a mouse it selects.
    if (_pressed.target == Target::word && !_longPressed
        && QLineF(_pressAt, event->position()).length() > QGuiApplication::styleHints()->startDragDistance()) {
        const int anchor = _pressed.item;
        _endWordPress(true);
        // Mouse events made from touch only cancel the press; they fall through to ignore() and go
        // to the parent.
        if (event->source() == Qt::MouseEventNotSynthesized && _wordGestures && _wordGestures->dragStarted) {
            _dragging = true;
            _wordGesture(_wordGestures->dragStarted, anchor);
        }
    }
    if (_dragging && _wordGestures && _wordGestures->dragged) {
        _wordGestures->dragged(event->globalPosition());
        return;
    }
    event->ignore();
}

void VerseFlowView::mouseReleaseEvent(QMouseEvent *event)
{
    // Looked at first, because the press was already closed when the drag began.
    if (std::exchange(_dragging, false)) {
        if (_wordGestures && _wordGestures->dragEnded)
            _wordGestures->dragEnded();
        return;
    }
    if (_pressed.target == Target::word) {
        _endWordPress(event->button() != Qt::LeftButton);
        return;
    }
    const Hit pressed = std::exchange(_pressed, Hit{});
    const Hit released = _hitAt(event->position());
    // Press and release must meet the same kind of target in the same verse: a slide from the
    // number of verse 3 to that of verse 4 taps neither.
    if (pressed.target == Target::none || pressed.target != released.target || pressed.verse != released.verse) {
        event->ignore();
        return;
    }
    if (pressed.target == Target::numeral)
        Q_EMIT numeralTapped();
    else if (pressed.target == Target::plateMarker)
        Q_EMIT plateMarkerTapped(pressed.verse);
    else
        Q_EMIT verseNumberTapped(pressed.verse);
}

void VerseFlowView::changeEvent(QEvent *event)
{
    // The places depend on the direction, but _geometryFor compares only the width, so the layout
    // must be dropped here.
    if (event->type() == QEvent::LayoutDirectionChange)
        _relayout();
    QWidget::changeEvent(event);
}

bool VerseFlowView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const std::optional<int> index = itemAt(static_cast<QHelpEvent *>(event)->pos());
        if (!index)
            return answerItemTooltip(event, this, std::nullopt);
        return answerItemTooltip(event, this, ItemTip{flowGeometry().items.at(*index), _items.at(*index).tooltip});
    }
    return QWidget::event(event);
}

void VerseFlowView::paintEvent(QPaintEvent *event)
{
    SmoothPainter painter(this);
    const VerseFlowGeometry &geometry = flowGeometry();
    // The items are read through a const reference: a span of the list itself would
    // detach it, copying every item while a caller still shares it.
    const QList<VerseFlowItem> &items = _items;
    const VerseFlowPaintLayer layer{.items = items,
                                    .geometry = geometry,
                                    .markAnimation = _markAnimation ? _markAnimation->value() : 0.0,
                                    .rightToLeft = rightToLeft()};
    // Painting order is stacking order: flash, marks, selection, word boxes, numeral, then the
    // text over them all. An unset underlay is skipped.
    for (const VerseFlowUnderlay *underlay : {&_underlays.landingFlash, &_underlays.marks, &_underlays.selection})
        if (*underlay)
            (*underlay)(painter, layer);
    paintVerseWordBoxes(
        painter, items, [this](int item) { return itemRect(item); }, _boxFrom,
        _boxFade->value());
    if (geometry.numeral && _dropCap) {
        const QColor fill = numeralFill();
        // Goes by the target, so the digit colour switches at once while the fill still fades.
        const bool highlighted = _numeralTo.alpha() > 0;
        paintDropCapNumeral(painter, *geometry.numeral, _dropCap->chapter, _style, fill,
                            highlighted ? AppColors::background() : _style.color);
    }
    _paintText(painter, geometry, QRectF(event->rect()));
}

void VerseFlowView::_paintText(QPainter &painter, const VerseFlowGeometry &geometry, const QRectF &visible)
{
    VerseTextPalette palette = VerseTextPalette::fromAppColors();
    if (_style.color.isValid())
        palette.text = _style.color;
    const auto paint = [&](QPainter &into, const QRectF &within) {
        into.setRenderHint(QPainter::Antialiasing);
        paintVerseItems(into, std::as_const(_items), geometry, *_fonts, palette, rightToLeft(), within,
                        [this](const VerseFlowItem &item) { return _soundingLevel(item); });
    };
    // A very tall flow would keep a large picture for little gain: it paints what is exposed.
    constexpr qreal kMaxKeptPixels = 4'000'000;
    // The limit counts device pixels, so the ratio enters twice: 700 by 1400 at ratio 2 makes 3.92
    // million and is kept, 700 by 1500 makes 4.2 million and is painted directly.
    const qreal ratio = devicePixelRatioF();
    if (qreal(width()) * height() * ratio * ratio > kMaxKeptPixels) {
        paint(painter, visible);
        return;
    }
    // Kept in bands, each made as it first shows: a long chapter coming into view
    // paints the part it shows, never the whole chapter in one frame.
    const QString key = QString::number(_textRevision) + QLatin1Char('|') + QString::number(_soundingFade->value())
                        + QLatin1Char('|') + QString::number(int(rightToLeft())) + QLatin1Char('|')
                        + colourKey({palette.text, palette.muted, palette.primary, palette.background});
    // The key holds what changes the look of the text: while the sounding fade runs, each step
    // makes a new picture, and so does a change of colours or direction.
    _keptText.draw(painter, *this, visible.toAlignedRect(), key, [&](QPainter &into, const QRectF &band) {
        ++_textPaints;
        // A glyph may reach past its line's box: the lines beside the band are drawn too, cut at its edge.
        paint(into, band.adjusted(0, -kInkReach, 0, kInkReach));
    });
}

VerseFlowView *buildChapterDropCapFlow(int chapter, QList<VerseFlowItem> items, const VerseTextStyle &style,
                                       const VerseLineStarts &lines, double besideIndentFloor, double belowIndent,
                                       std::optional<QColor> highlightColor, AnimationController *markAnimation,
                                       QWidget *parent)
{
    // Owned by the parent, or by the caller when there is none. The setters only drop the layout,
    // so their order costs no extra placing; the text is laid out when a size or a paint is first
    // asked for.
    auto *view = new VerseFlowView(style, parent);
    view->setItems(std::move(items));
    view->setLines(lines);
    view->setDropCap(VerseDropCap{.chapter = chapter, .indentFloor = besideIndentFloor, .indent = belowIndent});
    view->setNumeralHighlight(highlightColor);
    view->setMarkAnimation(markAnimation);
    return view;
}

} // namespace lectorio
