/*
 * Paints the small widgets of the teaser card by hand and works out their sizes, so the fonts and
 * paddings in a sizeHint() and its paintEvent() have to change together. The simple ones hold a
 * text or count and repaint when it is set. The option chip and the sentence also animate: a
 * setter stores the state it leaves, restarts the controller from 0, and each value change
 * repaints. The sentence uses flowTeaser() for both measuring and painting, with a blank whose
 * width moves as the answer appears. The pill, the go button and the sentence let mouse events
 * through to the card.
 */
#include "features/review/presentation/widgets/quiz_teaser_parts.h"

#include "features/review/application/quiz_progress.h"
#include "features/review/presentation/widgets/quiz_sentence_parts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"
#include "theme/confession_serif.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lectorio {

using namespace quiz_teaser_colours;

namespace {

QColor gold() { return QColor::fromRgba(kGold); }
QColor cream() { return QColor::fromRgba(kCream); }
QColor navy() { return QColor::fromRgba(kNavy); }

// Used for measuring as well as painting, so both see the same face for a given size and weight.
QFont serifFont(double size, int weight)
{
    return confessionSerif(size, {.fontWeight = weight}).font;
}

void paintMonogram(QPainter &painter, const QRectF &box)
{
    // The glow: wide faint rings under the border.
    painter.setBrush(Qt::NoBrush);
    // The rings share one ellipse, drawn 6 px wide at alpha 0.24, then 4 px at 0.16 and 2 px at
    // 0.08. The layers pile up along the line and thin out to both sides, which gives the glow.
    for (int ring = 3; ring >= 1; --ring) {
        painter.setPen(QPen(withAlpha(gold(), 0.08 * ring), ring * 2.0));
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
    }
    painter.setPen(QPen(gold(), 1.5));
    painter.setBrush(QColor::fromRgba(kMonogramNavy));
    painter.drawEllipse(box.adjusted(2, 2, -2, -2));
    painter.setPen(gold());
    // The type scales with the box: a 44 px monogram gets a 22 px question mark, the disc's 36 px
    // one gets 18.
    painter.setFont(serifFont(box.height() * 0.5, 700));
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

QuizTeaserMonogram::QuizTeaserMonogram(double size, QWidget *parent) : QWidget(parent), _size(size)
{
    // Rounded up so that a fractional size still fits inside whole pixels.
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
}

void QuizTeaserMonogram::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintMonogram(painter, QRectF(0, 0, _size, _size));
}

QuizTeaserBadge::QuizTeaserBadge(QString text, QWidget *parent) : QWidget(parent), _text(std::move(text))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QuizTeaserBadge::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    // The size policy is fixed, so the layout has to be told to ask for sizeHint() again when the
    // text changes.
    updateGeometry();
    update();
}

QSize QuizTeaserBadge::sizeHint() const
{
    // The 20 leaves 10 px on either side of the text, measured in the font paintEvent() draws
    // with.
    return {int(std::ceil(QFontMetricsF(kitFont(12, 700)).horizontalAdvance(_text))) + 20, 24};
}

void QuizTeaserBadge::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(withAlpha(gold(), 0.35), 1));
    painter.setBrush(withAlpha(gold(), 0.14));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
    painter.setPen(gold());
    painter.setFont(kitFont(12, 700));
    painter.drawText(rect(), Qt::AlignCenter, _text);
}

QString QuizTeaserDueDisc::countText(int due)
{
    if (due <= 0)
        return {};
    return due >= 100 ? QStringLiteral("99+") : QString::number(due);
}

QuizTeaserDueDisc::QuizTeaserDueDisc(int due, QWidget *parent) : QWidget(parent), _count(countText(due))
{
    setFixedSize(46, 40);
}

void QuizTeaserDueDisc::setDue(int due)
{
    // The widget's size is fixed with room for the count, so a repaint is enough and the layout
    // isn't involved.
    _count = countText(due);
    update();
}

void QuizTeaserDueDisc::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The circle sits 4 px down and stops 10 px short of the right edge, so the count can stick
    // out over its corner.
    paintMonogram(painter, QRectF(0, 4, 36, 36));
    if (_count.isEmpty())
        return;
    const QFont font = kitFont(10, 800);
    // The minimum equals the badge's height of 18, so a narrow digit sits in a full circle. Text
    // 20 px wide gives a width of 30, and in the 46 px widget the badge then runs from 16 to 46,
    // growing leftwards over the disc.
    const double w = std::max(18.0, QFontMetricsF(font).horizontalAdvance(_count) + 10);
    const QRectF badge(width() - w, 0, w, 18);
    // This navy is the same value as the card's background, so the outline reads as a gap between
    // badge and disc.
    painter.setPen(QPen(navy(), 2));
    painter.setBrush(gold());
    painter.drawRoundedRect(badge, 9, 9);
    painter.setPen(navy());
    painter.setFont(font);
    painter.drawText(badge, Qt::AlignCenter, _count);
}

QuizTeaserGoldPill::QuizTeaserGoldPill(QString label, QWidget *parent) : QWidget(parent), _label(std::move(label))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QuizTeaserGoldPill::setLabel(const QString &label)
{
    _label = label;
    updateGeometry();
    update();
}

QSize QuizTeaserGoldPill::sizeHint() const
{
    // The 44 covers the 30 px before the text, the 10 px after it and 4 px to spare. A label 80 px
    // wide gives 124, and paintEvent() then has 84 px for it.
    return {int(std::ceil(QFontMetricsF(kitFont(13, 800)).horizontalAdvance(_label))) + 44, 32};
}

void QuizTeaserGoldPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gold());
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    paintIcon(painter, QRectF(10, (height() - 18) / 2.0, 18, 18), QStringLiteral("play_arrow"), std::nullopt, navy(), 18);
    painter.setPen(navy());
    painter.setFont(kitFont(13, 800));
    painter.drawText(QRectF(30, 0, width() - 40, height()), Qt::AlignVCenter | Qt::AlignLeft, _label);
}

QuizTeaserGoButton::QuizTeaserGoButton(QString label, QWidget *parent) : QWidget(parent), _label(std::move(label))
{
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QuizTeaserGoButton::setLabel(const QString &label)
{
    // Unlike the pill, this button's size doesn't depend on its label, so no new layout is asked
    // for.
    _label = label;
    update();
}

void QuizTeaserGoButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gold());
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
    const QFont font = kitFont(15, 800);
    const double text = QFontMetricsF(font).horizontalAdvance(_label);
    // Centres the icons and label as one group; the 52 stands for the icons and gaps around the
    // text. At a width of 300 with 100 px of text the group starts at 74, the label at 100 and the
    // arrow at 206.
    const double start = (width() - text - 52) / 2;
    paintIcon(painter, QRectF(start, (height() - 20) / 2.0, 20, 20), QStringLiteral("play_arrow"), std::nullopt, navy(), 20);
    painter.setPen(navy());
    painter.setFont(font);
    painter.drawText(QRectF(start + 26, 0, text + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, _label);
    paintIcon(painter, QRectF(start + 32 + text, (height() - 18) / 2.0, 18, 18), QStringLiteral("arrow_forward"),
              std::nullopt, navy(), 18);
}

// --- option chips ---------------------------------------------------------

QuizTeaserOptionChip::QuizTeaserOptionChip(QString option, double fontSize, std::function<void()> onTap,
                                           QWidget *parent)
    : TapSurface(std::move(onTap), parent), _option(std::move(option)), _fontSize(fontSize),
      _blend(new AnimationController(std::chrono::milliseconds(200), this))
{
    // At 1 the blend counts as finished, so a new chip is painted in its resting look. Set before
    // the connection, it triggers no repaint.
    _blend->setValue(1);
    connect(_blend, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(_option);
}

void QuizTeaserOptionChip::setLook(Look look)
{
    // The card's refresh() sets the look on each call, so without this test an unchanged chip
    // would start its blend over.
    if (look == _look)
        return;
    // The look being left is saved before it is overwritten, because paintEvent() fades the
    // opacity from it.
    _from = _look;
    _look = look;
    // Once something is picked the chip takes no taps; the card's tap gets them.
    setAttribute(Qt::WA_TransparentForMouseEvents, look != Look::open);
    setTappable(look == Look::open);
    _blend->setValue(0);
    _blend->forward();
    // The answer and the wrong pick gain a mark, which makes sizeHint() wider.
    updateGeometry();
}

void QuizTeaserOptionChip::setFontSize(double size)
{
    _fontSize = size;
    updateGeometry();
    update();
}

// Gives the opacity the chip ends at, not the value in the middle of a blend.
double QuizTeaserOptionChip::shownOpacity() const { return _look == Look::other ? 0.4 : 1.0; }

QSize QuizTeaserOptionChip::sizeHint() const
{
    const double text = QFontMetricsF(kitFont(_fontSize, 600)).horizontalAdvance(_option);
    const bool marked = _look == Look::answer || _look == Look::wrongPick;
    // The 28 is 14 px of padding on each side, and a mark adds 20. With 50 px of text at size 14
    // the chip is 78 by 33 while open and 98 by 33 once marked.
    return {int(std::ceil(text + 28 + (marked ? 20 : 0))), int(std::ceil(_fontSize * 2.3))};
}

void QuizTeaserOptionChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const auto opacityOf = [](Look look) { return look == Look::other ? 0.4 : 1.0; };
    const double t = _blend->value();
    // Only the opacity starts from the previous look; the colours below start from those of an
    // open chip. Going from open to other, the halfway point is 1 + (0.4 - 1) * 0.5 = 0.7.
    painter.setOpacity(opacityOf(_from) + (opacityOf(_look) - opacityOf(_from)) * t);
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const double radius = box.height() / 2;
    QColor fill = Qt::transparent;
    QColor outline = withAlpha(gold(), 0.35);
    QColor ink = cream();
    QString mark;
    if (_look == Look::answer) {
        // Fades in from gold at zero alpha, since Qt::transparent is a black and would darken the
        // blend.
        fill = lerpColor(withAlpha(gold(), 0), gold(), t);
        outline = gold();
        ink = lerpColor(cream(), navy(), t);
        mark = QStringLiteral("check");
    } else if (_look == Look::wrongPick) {
        outline = lerpColor(withAlpha(gold(), 0.35), QColor::fromRgba(kSalmon), t);
        ink = lerpColor(cream(), QColor::fromRgba(kSalmon), t);
        mark = QStringLiteral("close");
    }
    painter.setPen(QPen(outline, 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    double x = 14;
    if (!mark.isEmpty()) {
        paintIcon(painter, QRectF(x - 2, (height() - 16) / 2.0, 16, 16), mark, std::nullopt, ink, 16);
        // Moves the label past the mark; the extra 20 in sizeHint() makes the room for this.
        x += 18;
    }
    painter.setPen(ink);
    painter.setFont(kitFont(_fontSize, 600));
    painter.drawText(QRectF(x, 0, width() - x - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, _option);
}

// --- sentence -------------------------------------------------------------

QString quizTeaserLeadingPunctuation(const QString &after)
{
    static const QString closing = QStringLiteral(".,;:!?)]\u2019\u201D\"");
    qsizetype n = 0;
    // The length is tested first, so empty text or text that is all punctuation ends the loop
    // without reading past the end. For "?) Then" the result is "?)", and for text starting with a
    // space or letter it is empty.
    while (n < after.size() && closing.contains(after[n]))
        ++n;
    return after.left(n);
}

double quizTeaserBlankWidth(int answerLength, double fontSize)
{
    // At size 16 a 5-letter answer gives 42.4 + 14 = 56.4, 2 letters are raised to 52 and 20
    // letters are cut to 150. std::clamp needs its lower bound at or below the upper one, so the
    // size must stay at about 46 or less; the sentence uses 14 and 16.
    return std::clamp(answerLength * fontSize * 0.53 + 14, 3.25 * fontSize, 150.0);
}

QuizTeaserSentence::QuizTeaserSentence(const SentenceExercise &exercise, bool compact, QWidget *parent)
    : QWidget(parent), _answer(exercise.answer), _compact(compact), _fontSize(compact ? 14 : 16),
      _grow(new AnimationController(std::chrono::milliseconds(220), this))
{
    const TeaserWindow window = compact ? teaserWindow(exercise, 46, 34) : teaserWindow(exercise);
    _before = window.before;
    _punctuation = quizTeaserLeadingPunctuation(window.after);
    // The punctuation is split off so flowTeaser() can put it right after the blank as its own
    // piece.
    _after = window.after.mid(_punctuation.size());
    _widthFrom = targetBlankWidth(false);
    _grow->setValue(1);
    connect(_grow, &AnimationController::valueChanged, this, [this] {
        // A wider blank can push words onto another line, so each step of the animation asks for a
        // new height as well as a repaint.
        updateGeometry();
        update();
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double QuizTeaserSentence::targetBlankWidth(bool revealed) const
{
    if (!revealed)
        return quizTeaserBlankWidth(int(_answer.size()), _fontSize);
    // Measured in the weight the answer is drawn in; the 6 leaves 3 px on either side, matching
    // the offset in paintEvent().
    return QFontMetricsF(serifFont(_fontSize, 800)).horizontalAdvance(_answer) + 6;
}

double QuizTeaserSentence::blankWidth() const
{
    // Moves in a straight line from the stored start to the current target: from 56 to 80, the
    // halfway width is 68.
    return _widthFrom + (targetBlankWidth(_revealed) - _widthFrom) * _grow->value();
}

bool QuizTeaserSentence::isGrowing() const { return _grow->isAnimating(); }

void QuizTeaserSentence::setRevealed(bool revealed)
{
    if (revealed == _revealed)
        return;
    // Must come before _revealed changes, since blankWidth() depends on it. A change in the middle
    // of an animation then carries on from the width on screen instead of jumping.
    _widthFrom = blankWidth();
    _revealed = revealed;
    _grow->setValue(0);
    _grow->forward();
}

namespace {

struct TeaserFlow {
    QList<QuizFlowPiece> pieces;
    int lines = 0;
};

TeaserFlow flowTeaser(const QString &before, const QString &punctuation, const QString &after, double blank,
                             double fontSize, double width)
{
    const QFont font = serifFont(fontSize, 500);
    const QFontMetricsF metrics(font);
    TeaserFlow flow{quizFlowPieces(before, after), 0};
    for (qsizetype i = 0; i < flow.pieces.size(); ++i) {
        QuizFlowPiece &piece = flow.pieces[i];
        piece.width = piece.blank ? blank : metrics.horizontalAdvance(piece.text);
        if (piece.blank && !punctuation.isEmpty()) {
            // The insert can move the list's storage, so the piece reference must not be used
            // after it.
            flow.pieces.insert(i + 1, QuizFlowPiece{.text = punctuation,
                                                    .width = metrics.horizontalAdvance(punctuation)});
            // Steps over the inserted punctuation, which already has its width.
            ++i;
        }
    }
    flow.lines = flowQuizPieces(flow.pieces, width, metrics.horizontalAdvance(QLatin1Char(' ')), fontSize * 1.5);
    return flow;
}

} // namespace

int QuizTeaserSentence::heightForWidth(int width) const
{
    const double blank = blankWidth();
    // The texts and font don't change after construction, so width and blank are enough as a key.
    // While the blank grows its width differs from step to step and the flow is worked out again.
    // There is one entry, so a sizeHint() call at 320 replaces that of another width.
    if (width != _heightWidth || blank != _heightBlank) {
        const TeaserFlow flow = flowTeaser(_before, _punctuation, _after, blank, _fontSize, width);
        // Lines past the limit take no room: 5 lines in the compact form count as 4, giving 4 * 14
        // * 1.5 = 84.
        _height = int(std::ceil(std::min(flow.lines, maxLines()) * _fontSize * 1.5));
        _heightWidth = width;
        _heightBlank = blank;
    }
    return _height;
}

QSize QuizTeaserSentence::sizeHint() const { return {320, heightForWidth(320)}; }

void QuizTeaserSentence::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QFont font = serifFont(_fontSize, 500);
    const QFontMetricsF metrics(font);
    const TeaserFlow flow = flowTeaser(_before, _punctuation, _after, blankWidth(), _fontSize, width());
    const bool cut = flow.lines > maxLines();
    QRectF lastShown;
    for (const QuizFlowPiece &piece : flow.pieces) {
        if (piece.line >= maxLines())
            break;
        // Remembers the last piece drawn, so the ellipsis can follow it when the text is cut.
        lastShown = piece.box;
        // Centres the text's ascent and descent in the line box. With a height of 24, an ascent of
        // 15 and a descent of 5 the baseline is 17 px below the top.
        const double baseline = piece.box.top() + (piece.box.height() + metrics.ascent() - metrics.descent()) / 2;
        if (!piece.blank) {
            painter.setFont(font);
            painter.setPen(cream());
            painter.drawText(QPointF(piece.box.left(), baseline), piece.text);
            continue;
        }
        painter.setPen(QPen(gold(), 2));
        // Qt's default square cap adds 1 px at each end of a 2 px line, so the ends are pulled in
        // by 1 to stay within the blank.
        painter.drawLine(QPointF(piece.box.left() + 1, baseline + 4), QPointF(piece.box.right() - 1, baseline + 4));
        if (_revealed) {
            painter.setFont(serifFont(_fontSize, 800));
            painter.setPen(gold());
            // The answer fades in with the same value that widens the blank; the opacity is put
            // back afterwards so the following pieces are drawn in full.
            painter.setOpacity(_grow->value());
            painter.drawText(QPointF(piece.box.left() + 3, baseline), _answer);
            painter.setOpacity(1);
        }
    }
    if (cut) {
        painter.setFont(font);
        painter.setPen(cream());
        painter.drawText(QPointF(lastShown.right() + 1, lastShown.top() + (lastShown.height() + metrics.ascent()
                                                                            - metrics.descent()) / 2),
                         QStringLiteral("…"));
    }
}

} // namespace lectorio
