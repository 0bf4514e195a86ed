/*
 * Draws one Bible verse as a list tile and turns presses on it into callbacks. Measuring and
 * laying out go through the same textRect, verseHeight and tileDropCap helpers, so a change to the
 * spacing has to reach both. Binding replaces the data, starts the colour fade, feeds the text
 * flow and places the parallel row; resizing repeats only the geometry. Painting covers the
 * background and the number chip, while child widgets show the text. Mouse taps and numeral taps
 * both end in tapped, where other handlers may claim a tap before onTap.
 */
#include "features/bible/presentation/screens/verse_tile.h"

#include "features/reader_core/application/reader_layout_rules.h"
#include "features/reader_core/presentation/verse_text/verse_text_layout.h"
#include "features/bible/presentation/widgets/parallel_verse_row.h"
#include "features/bible/presentation/widgets/reader_flow_underlays.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <memory>

namespace lectorio {
namespace {

// Distance in pixels a press may travel and still be a tap: a move of 10 by 10 (14.1) passes, one
// of 13 by 13 (18.4) does not.
constexpr double kTapSlop = 18.0;

const VerseFonts &tileFontsFor(const VerseTextStyle &style)
{
    // Held here too, so measuring never makes the set again between uses.
    static std::shared_ptr<const VerseFonts> fonts;
    // Only one set is held, so the returned reference is good until a call with a different style
    // replaces it.
    if (!fonts || !(fonts->style() == style))
        fonts = VerseFonts::shared(style);
    return *fonts;
}

std::optional<VerseDropCap> tileDropCap(const VerseTileData &data)
{
    if (!data.dropCap)
        return std::nullopt;
    // The text starts after the number column, if shown, and the cap's indent is at least 1.35
    // font sizes more. With a column of 28, a gap of 10 and size 20, indent is 38 and indentFloor
    // is 65.
    const double numbers = data.showNumber ? data.numberColumn + VerseTile::kNumberGap : 0.0;
    return VerseDropCap{.chapter = data.verse.chapter, .indentFloor = numbers + 1.35 * data.style.size,
                        .indent = numbers};
}

// The background colours of one state; _moveToLook compares them with the current target to decide
// whether a fade is needed.
struct TileLook {
    QColor fill;
    QColor border;
};

// A transparent end keeps the other end's hue, so the fade never passes through black.
TileLook tileLook(const VerseTileData &data)
{
    QColor clearFill = AppColors::surface();
    clearFill.setAlpha(0);
    QColor clearBorder = AppColors::border();
    clearBorder.setAlpha(0);
    // Pressed is tested first, so a verse that is both pressed and sounding gets the pressed
    // background, while its number chip stays filled.
    if (data.pressed)
        return {AppColors::surface(), AppColors::border()};
    if (data.active) {
        QColor tint = AppColors::primary();
        tint.setAlphaF(0.12);
        return {tint, clearBorder};
    }
    return {clearFill, clearBorder};
}

// The chip sits level with the first text line.
double chipTop(const VerseTileData &data)
{
    // Half the space left in the line goes above the chip: size 18 at line height 1.6 gives 28.8,
    // so the chip starts 4.4 below the padding, at 8.4. A line shorter than the chip gives 0
    // rather than a negative offset.
    return VerseTile::kPadV + std::max(0.0, (data.style.size * data.style.lineHeight - VerseTile::kChipHeight) / 2.0);
}

} // namespace

VerseTile::VerseTile(VerseTileActions actions, QWidget *parent)
    : QWidget(parent), _actions(std::move(actions)), _flow(new VerseFlowView(VerseTextStyle{}, this)),
      _look(new AnimationController(kLookDuration, this))
{
    // The fade starts out finished, so the first bind can set its colours without a run.
    _look->setValue(1.0);
    connect(_look, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    _flow->setUnderlays(readerFlowUnderlays());
    _flow->setWordGestures(_actions.wordGestures);
    connect(_flow, &VerseFlowView::numeralTapped, this, &VerseTile::tapped);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QFont VerseTile::numberFont() { return kitFont(11, 700); }

double VerseTile::numberColumnFor(int lastVerse)
{
    // The last verse has the most digits in its chapter, so its width serves every tile and the
    // texts line up.
    return verseNumberColumnWidth(QFontMetricsF(numberFont()).horizontalAdvance(QString::number(lastVerse)));
}

QRectF VerseTile::textRect(const VerseTileData &data, double width)
{
    // A drop cap takes the place of the number chip, so no column is set aside here; tileDropCap
    // passes any indent to the flow instead.
    const double numbers = data.showNumber && !data.dropCap ? data.numberColumn + kNumberGap : 0.0;
    // At width 400 with a column of 28 the text gets 400 - 20 - 38 = 342, starting at 48, or at 10
    // when right to left. The floor of 1 keeps a very narrow tile from asking for a zero or
    // negative width. The height stays 0 because callers supply it.
    const double textWidth = std::max(1.0, width - 2 * kPadH - numbers);
    const double left = data.rightToLeft ? kPadH : kPadH + numbers;
    return {left, kPadV, textWidth, 0.0};
}

double VerseTile::verseHeight(const VerseTileData &data, double width)
{
    const QRectF text = textRect(data, width);
    // Rounded up so that the last line is not cut when the height becomes whole pixels.
    const double textHeight =
        std::ceil(verseTextHeight(data.items, tileFontsFor(data.style), data.lines, text.width(), tileDropCap(data)));
    double content = textHeight;
    // A single short line can be lower than the chip, so the chip's bottom edge, counted from the
    // top padding, sets the minimum.
    if (data.showNumber && !data.dropCap)
        content = std::max(content, chipTop(data) - kPadV + kChipHeight);
    return content;
}

double VerseTile::measure(const VerseTileData &data, double width)
{
    double content = verseHeight(data, width);
    // The same gap and inner width are used in _placeParallel; if they drift apart, the second
    // verse no longer fits the measured tile.
    if (data.parallel)
        content += ParallelVerseRow::kTopGap + ParallelVerseRow::measure(*data.parallel, width - 2 * kPadH);
    // Padding and margin add 4 + 4 + 3 = 11, so a 57 high text makes a 68 high tile.
    return kPadV + content + kPadV + kBottomMargin;
}

// The row widget is kept hidden for reuse after parallel reading ends, so the data decides whether
// there is one, not the pointer.
ParallelVerseRow *VerseTile::parallelRow() const { return _data.parallel ? _parallel : nullptr; }

void VerseTile::_placeParallel()
{
    if (!_data.parallel) {
        if (_parallel)
            _parallel->hide();
        return;
    }
    // Built on first need, so tiles outside parallel reading never pay for the row.
    if (!_parallel)
        _parallel = new ParallelVerseRow(this);
    _parallel->bind(_data.parallel);
    const double top = kPadV + verseHeight(_data, width()) + ParallelVerseRow::kTopGap;
    const double rowWidth = std::max(1.0, width() - 2 * kPadH);
    _parallel->setGeometry(int(kPadH), int(top), int(rowWidth),
                           int(std::ceil(ParallelVerseRow::measure(*_data.parallel, rowWidth))));
    _parallel->show();
}

void VerseTile::_moveToLook(const VerseTileData &previous)
{
    const TileLook target = tileLook(_data);
    // Binding the same look again must not restart a fade that is still running towards it.
    if (target.fill == _toFill && target.border == _toBorder)
        return;
    // A tile bound to another verse takes its look at once.
    if (previous.verse != _data.verse || !_toFill.isValid()) {
        _fromFill = _toFill = target.fill;
        _fromBorder = _toBorder = target.border;
        _look->setValue(1.0);
        return;
    }
    // A change in mid-fade starts from the blended colours on screen. The from pair has to be
    // blended before the to pair is overwritten, or the tile would jump.
    const double t = _look->value();
    _fromFill = lerpColor(_fromFill, _toFill, t);
    _fromBorder = lerpColor(_fromBorder, _toBorder, t);
    _toFill = target.fill;
    _toBorder = target.border;
    _look->setValue(0.0);
    _look->animateTo(1.0, motionDuration(kLookDuration), easeOutCurve());
}

void VerseTile::bind(const VerseTileData &data)
{
    // _data must hold the new values before _moveToLook runs, since that reads its target from
    // _data and uses the old copy only to see whether the verse changed.
    const VerseTileData previous = std::exchange(_data, data);
    _moveToLook(previous);
    _flow->setLayoutDirection(data.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    _flow->setTextStyle(data.style);
    _flow->setLines(data.lines);
    _flow->setDropCap(tileDropCap(data));
    _flow->setNumeralHighlight(data.dropCap && data.active ? std::optional<QColor>(AppColors::primary())
                                                            : std::nullopt);
    _flow->setItems(data.items);
    _flow->setMarkAnimation(data.markAnimation);
    // textRect has height 0, so the adjustment below adds the full flow height. Without a parallel
    // row the flow fills the tile less its 11 of padding and margin; with one it stops at the
    // verse's own height to leave room beneath.
    const QRectF text = textRect(data, width());
    const int flowHeight = data.parallel ? int(verseHeight(data, width()))
                                         : std::max(0, height() - int(kPadV + kPadV + kBottomMargin));
    _flow->setGeometry(text.toRect().adjusted(0, 0, 0, flowHeight));
    _placeParallel();
    update();
}

void VerseTile::resizeEvent(QResizeEvent *)
{
    const QRectF text = textRect(_data, width());
    const int flowHeight = _data.parallel ? int(verseHeight(_data, width()))
                                          : std::max(0, height() - int(kPadV + kPadV + kBottomMargin));
    _flow->setGeometry(int(text.left()), int(text.top()), int(text.width()), flowHeight);
    _placeParallel();
}

void VerseTile::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset puts the 1 wide border on whole pixels, and the bottom margin stays
    // unpainted as the gap to the next tile.
    const QRectF box(0.5, 0.5, width() - 1.0, height() - kBottomMargin - 1.0);
    const double t = _look->value();
    const QColor fill = lerpColor(_fromFill, _toFill, t);
    const QColor border = lerpColor(_fromBorder, _toBorder, t);
    if (fill.alpha() > 0 || border.alpha() > 0) {
        painter.setPen(border.alpha() > 0 ? QPen(border, 1.0) : QPen(Qt::NoPen));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 12, 12);
    }
    if (!_data.showNumber || _data.dropCap)
        return;
    // The number on its chip, filled while the verse sounds.
    const QString number = QString::number(_data.verse.verse);
    const QFont font = numberFont();
    const double textWidth = QFontMetricsF(font).horizontalAdvance(number);
    // The chip hugs its number with 6 on each side but never outgrows the column: a 14 wide number
    // gives 26 in a column of 28.
    const double chipWidth = std::min(_data.numberColumn, textWidth + 12.0);
    const double left = _data.rightToLeft ? width() - kPadH - chipWidth : kPadH;
    const QRectF chip(left, chipTop(_data), chipWidth, kChipHeight);
    if (_data.active) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        painter.drawRoundedRect(chip, kChipHeight / 2, kChipHeight / 2);
    }
    painter.setFont(font);
    painter.setPen(_data.active ? AppColors::background() : AppColors::textMuted());
    painter.drawText(chip, Qt::AlignCenter, number);
}

void VerseTile::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    _pressed = true;
    _pressAt = event->position();
    if (_actions.onPress)
        _actions.onPress(_data.verse);
}

void VerseTile::_endPress()
{
    if (_actions.onPressEnd)
        _actions.onPressEnd(_data.verse);
}

void VerseTile::mouseMoveEvent(QMouseEvent *event)
{
    // A finger that wanders off the tap is no tap: the press is cancelled.
    if (_pressed && QLineF(_pressAt, event->position()).length() > kTapSlop) {
        // Cleared before the callback, so further moves do not report the end again and the
        // release is no longer a tap.
        _pressed = false;
        _endPress();
    }
    // Left unaccepted so that the parent widget can see the move as well.
    event->ignore();
}

void VerseTile::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = std::exchange(_pressed, false);
    if (!wasPressed || event->button() != Qt::LeftButton)
        return;
    _endPress();
    // Checked again because the release can lie farther away than the last move that was reported.
    if (QLineF(_pressAt, event->position()).length() > kTapSlop)
        return;
    tapped();
}

void VerseTile::tapped()
{
    // The order decides who gets the tap: a pinch swallows it, then audio seeking and then the
    // word selection may claim it by returning true, and only an unclaimed tap reaches onTap.
    if (_actions.pinching && _actions.pinching()) {
        if (_actions.dropPressForPinch)
            _actions.dropPressForPinch();
        return;
    }
    if (_actions.seekAudio && _actions.seekAudio(_data.verse))
        return;
    if (_actions.onSelection && _actions.onSelection(mapToGlobal(_pressAt)))
        return;
    if (_actions.onTap)
        _actions.onTap(_data.verse);
}

} // namespace lectorio
