/*
 * Builds the strip that heads a book: an optional back row over a tinted glass face with the
 * kicker, the name, the count and a progress bar. Given an open callback, the face becomes
 * pressable and gains a chevron button. The strip leaves painting to its children, among them
 * TriviaStripFace, whose background comes from a cache that outlives the single strip, and
 * TriviaProgressBar, which can also stand on its own.
 */
#include "features/paths/presentation/widgets/trivia_journey_strip.h"

#include "features/paths/presentation/widgets/paths_kicker.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "shared/widgets/effects/kept_picture.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/stained_glass_band.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QCache>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Faces kept across rebuilds of the hub (an answer builds a new strip of the
// same book); about a screenful of pixels at most.
constexpr qsizetype kStripFaceCacheBytes = 16 * 1024 * 1024;

QCache<QString, QPixmap> &stripFaceCache()
{
    static QCache<QString, QPixmap> cache(kStripFaceCacheBytes);
    return cache;
}

class TriviaStripFace final : public QWidget {
public:
    // The glass reads the member _tint, as the parameter has already been moved from. This works
    // because _tint is declared before _glass and is therefore initialised first; the two
    // declarations must keep that order.
    TriviaStripFace(QColor tint, int seed) : _tint(std::move(tint)), _glass(seed, _tint, std::nullopt) {}

protected:
    // The face is opaque, so its picture drawn again is the same pixels.
    void paintEvent(QPaintEvent *) override
    {
        const QColor panel = pathPanel(_tint);
        QPainter painter(this);
        // The key holds both colours and the seed, which decide how the face looks. A further
        // input to the drawing must join the key, or a face could show a picture made for another.
        drawSharedPicture(painter, *this, stripFaceCache(), colourKey({panel, _tint}) + QString::number(_glass.seed()),
                          [this, panel](QPainter &into) {
                              into.fillRect(rect(), panel);
                              // The opacity is lowered after the panel is filled, so it thins the
                              // glass while the background stays solid.
                              into.setOpacity(0.5);
                              _glass.paint(into, size());
                          });
    }

private:
    QColor _tint;
    StainedGlassPainter _glass;
};

// A 40 px white circle with a chevron; brighter under the pointer.
class TriviaGoButton final : public TapSurface {
public:
    // The widget is 8 px wider than its 40 px circle. A press moves the circle 40 * 0.18 = 7.2 px
    // to the right, so it ends at 47.2 and still fits into 48.
    explicit TriviaGoButton(std::function<void()> onTap) : TapSurface(std::move(onTap)) { setFixedSize(48, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const bool lit = underMouse() || isPressed();
        const QRectF circle(isPressed() ? 40 * 0.18 : 0, 0, 40, 40);
        painter.setBrush(withAlpha(Qt::white, lit ? 0.30 : 0.16));
        painter.setPen(QPen(withAlpha(Qt::white, 0.45), 1.2));
        // The inset of 0.6 is half the pen's width of 1.2, so the outline stays within the
        // circle's 40 px.
        painter.drawEllipse(circle.adjusted(0.6, 0.6, -0.6, -0.6));
        paintIcon(painter, circle, QStringLiteral("chevron_right"), std::nullopt, Qt::white, 26);
    }
    // The paint code reads the pressed and hover state afresh each time, so a change of either
    // must ask for a repaint; the enter and leave handlers do so for the pointer.
    void pressChanged(bool) override { update(); }
    void enterEvent(QEnterEvent *event) override
    {
        TapSurface::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent *event) override
    {
        TapSurface::leaveEvent(event);
        update();
    }
};

} // namespace

// The fraction is held between 0 and 1, so 5 finished of 4, or 1.25, fills the bar and does not
// run past it. Callers must handle a total of zero themselves before dividing.
TriviaProgressBar::TriviaProgressBar(double fraction, QColor accent, QWidget *parent)
    : QWidget(parent), _fraction(std::clamp(fraction, 0.0, 1.0)), _accent(std::move(accent))
{
    setFixedHeight(5);
}

void TriviaProgressBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(Qt::white, 0.18));
    painter.drawRoundedRect(QRectF(rect()), 3, 3);
    // At zero the empty track is all there is to draw. Otherwise the fill is a share of the
    // current width: 0.25 of 200 px is 50 px.
    if (_fraction <= 0)
        return;
    painter.setBrush(_accent);
    painter.drawRoundedRect(QRectF(0, 0, width() * _fraction, height()), 3, 3);
}

TriviaJourneyStrip::TriviaJourneyStrip(CanonBook book, int number, int finished, int count, std::function<void()> onBack,
                                       std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent), _book(std::move(book)), _number(number), _finished(finished), _count(count)
{
    setObjectName(QStringLiteral("TriviaJourneyStrip"));
    auto *column = flushColumn(this, 0);
    // The back row is present only when there is somewhere to go back to; the hub's hero passes an
    // empty callback and so gets none.
    if (onBack)
        column->addWidget(_backRow(std::move(onBack)));
    const QColor tint = pathTint(number);
    // The seed depends on the book number alone: 1 gives 16 and 40 gives 211. A strip rebuilt for
    // the same book thus asks for the same glass and can find its cached picture.
    auto *face = new TriviaStripFace(tint, number * 5 + 11);
    auto *row = paddedRow(face, QMargins(18, 16, 16, 16), 10);
    row->addWidget(_text(), 1);
    // The button gets a copy of the callback, because the bounce below needs it too and takes it
    // by move. The button must therefore be made first.
    if (onOpen)
        row->addWidget(_goButton(onOpen), 0, Qt::AlignVCenter);
    if (onOpen)
        column->addWidget(new PressBounce(face, std::move(onOpen), {.pressedScale = 0.985, .hoverScale = 1}));
    else
        column->addWidget(face);
}

QString TriviaJourneyStrip::kicker(int number)
{
    // The number is padded with zeros to two digits: 1 gives "Book 01 · Journey" and 40 gives
    // "Book 40 · Journey". A longer number is not cut.
    return QStringLiteral("Book %1 · Journey").arg(number, 2, 10, QLatin1Char('0'));
}

QString TriviaJourneyStrip::countLine() const
{
    return QStringLiteral("%1 of %2 chapter quizzes finished").arg(_finished).arg(_count);
}

QWidget *TriviaJourneyStrip::_backRow(std::function<void()> onBack)
{
    auto *row = new QWidget;
    auto *layout = paddedRow(row, QMargins(0, 0, 0, 6), 4);
    auto *back = new TapSurface(std::move(onBack));
    // The tap area is 44 px square, twice the size of the icon centred in it.
    back->setFixedSize(44, 44);
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(QStringLiteral("Back"));
    auto *icon = flushColumn(back);
    icon->addWidget(new KitIcon(QStringLiteral("arrow_back"), 22, &AppColors::text), 0, Qt::AlignCenter);
    layout->addWidget(back);
    // The label stays on one line, which keeps a long book name from making the back row taller.
    layout->addWidget(new KitText(QStringLiteral("Bible trivia · ") + _book.name,
                                  {.font = kitFont(12, QFont::Bold), .colour = &AppColors::textMuted, .maxLines = 1,
                                   .wrap = false}),
                      1);
    return row;
}

QWidget *TriviaJourneyStrip::_text()
{
    const QColor tint = pathTint(_number);
    auto *text = new QWidget;
    auto *column = flushColumn(text, 6);
    column->addWidget(makePathsKicker(kicker(_number), pathAccentOnPanel(tint)));
    column->addWidget(new KitText(_book.name, {.font = kitFont(26, QFont::ExtraBold),
                                               .colour = [] { return QColor(Qt::white); },
                                               .lineHeight = 1.15}));
    column->addWidget(new KitText(countLine(), {.font = kitFont(13), .colour = [] { return withAlpha(Qt::white, 0.82); }}));
    // A book without chapters gets an empty bar instead of a division by zero.
    column->addWidget(new TriviaProgressBar(_count < 1 ? 0 : double(_finished) / _count, pathAccentOnPanel(tint)));
    return text;
}

QWidget *TriviaJourneyStrip::_goButton(std::function<void()> onOpen)
{
    _go = new TriviaGoButton(std::move(onOpen));
    // The button shows an icon and no text, so this name is what a screen reader can announce. It
    // uses the member _book, since the constructor's parameter has been moved from by now.
    _go->setAccessibleName(QStringLiteral("Open the ") + _book.name + QStringLiteral(" journey"));
    return _go;
}

} // namespace lectorio
