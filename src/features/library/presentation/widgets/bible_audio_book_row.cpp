/*
 * Widgets for the audio catalogue that hold no download state of their own: the owner calls
 * refresh() with current values, and each widget picks its control from them. The header and the
 * book row both build every control once and then show or hide them, so a ring keeps its animation
 * between progress ticks. Ring and chevron repaint from an AnimationController's value, and taps
 * go back through the callbacks given by the owner.
 */
#include "features/library/presentation/widgets/bible_audio_book_row.h"

#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPolygonF>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace lectorio {

namespace {

// This side is below kBookRingSide, so the header's ring gets the thinner stroke in paintEvent.
constexpr int kHeaderRingSide = 22;
constexpr int kBookRingSide = 28;
constexpr int kAudioControlSide = 40;

// A chevron that turns a quarter turn (to point down) with the header's value.
class HeaderChevron final : public QWidget {
public:
    explicit HeaderChevron(AnimationController &turn) : _turn(turn)
    {
        setFixedSize(24, 24);
        connect(&turn, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.translate(width() / 2.0, height() / 2.0);
        // The points form a chevron facing right with its tip at (3, 0). At value 0.5 it is turned
        // 45 degrees, and at 1 the tip lies at (0, 3), facing down.
        painter.rotate(90 * _turn.value());
        painter.setPen(QPen(AppColors::textMuted(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(-2.5, -5.5), QPointF(3, 0), QPointF(-2.5, 5.5)}));
    }

private:
    AnimationController &_turn;
};

PaintedIconLook audioIconLook(const QString &icon, const QColor &colour)
{
    return {.icon = icon, .iconSize = 24, .iconColour = colour};
}

} // namespace

// The spin is only created here. The fraction starts at 0, which counts as spinning, but the
// animation waits until the ring is shown.
BibleAudioRing::BibleAudioRing(int side, bool stopMark, QWidget *parent)
    : QWidget(parent), _stopMark(stopMark), _spin(new AnimationController(std::chrono::milliseconds(1100), this))
{
    setFixedSize(side, side);
    connect(_spin, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void BibleAudioRing::setFraction(double fraction)
{
    // Clamping makes a negative fraction 0, which turns the ring, and one above 1 a full circle.
    _fraction = std::clamp(fraction, 0.0, 1.0);
    syncSpin();
    update();
}

// Keeps the animation running only while the ring is both at 0 and visible. setFraction and
// showEvent both come through here, since either can change the answer.
void BibleAudioRing::syncSpin()
{
    if (spinning() && isVisible()) {
        // Repeated updates at 0 must not start the turn again, or the arc would jump back to the
        // top on each one.
        if (!_spin->isRepeating())
            _spin->repeat();
    } else {
        _spin->stop();
    }
}

void BibleAudioRing::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    syncSpin();
}

// A hidden ring needs no animation ticks; showEvent starts the turn again if the fraction is still
// 0.
void BibleAudioRing::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    _spin->stop();
}

void BibleAudioRing::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double stroke = width() >= kBookRingSide ? 3 : 2.5;
    // The pen is centred on the outline, so the box is inset by half the stroke to keep the ring
    // inside the widget: side 28 with stroke 3 gives a 25 wide circle.
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const QColor accent = AppColors::accent();
    painter.setPen(QPen(withAlpha(accent, 0.18), stroke));
    painter.drawEllipse(box);
    painter.setPen(QPen(accent, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock, so 90 * 16 is
    // the top and negative spans run clockwise. While spinning, a 100 degree arc starts at the top
    // and moves clockwise: at value 0.25 it starts at three o'clock. Otherwise a fraction of 0.25
    // fills the quarter from the top to three o'clock.
    if (spinning())
        painter.drawArc(box, int(-_spin->value() * 360 * 16) + 90 * 16, -100 * 16);
    else
        painter.drawArc(box, 90 * 16, int(-_fraction * 360 * 16));
    if (_stopMark) {
        // The square scales with the ring: 22 wide gives a side of 6.6.
        const double side = width() * 0.3;
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRoundedRect(QRectF((width() - side) / 2, (height() - side) / 2, side, side), 1.5, 1.5);
    }
}

BibleAudioTranslationHeader::BibleAudioTranslationHeader(const QString &title, const QString &subtitle,
                                                         std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _turn(new AnimationController(std::chrono::milliseconds(180), this))
{
    setObjectName(QStringLiteral("BibleAudioTranslationHeader"));
    auto *row = paddedRow(this, QMargins(4, 12, 4, 12), 8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(title, {.font = kitFont(16, 700)}));
    if (!subtitle.isEmpty())
        texts->addWidget(new KitText(subtitle, {.font = kitFont(12), .colour = &AppColors::textMuted}));
    // Stays empty until the first refresh() brings the counts.
    _count = new KitText(QString(), {.font = kitFont(13, 600), .colour = &AppColors::textMuted});
    texts->addWidget(_count);
    row->addLayout(texts, 1);
    // The download button and the stop control share this fixed box, and refresh() shows at most
    // one of them, so swapping them doesn't move the chevron.
    _controlBox = new QWidget;
    _controlBox->setFixedSize(kAudioControlSide, kAudioControlSide);
    auto *box = flushRow(_controlBox);
    _downloadAll = new PaintedIconButton(QSize(kAudioControlSide, kAudioControlSide),
                                         audioIconLook(QStringLiteral("download_for_offline"), AppColors::accent()),
                                         [this] { pressControl(); });
    _downloadAll->setTip(QStringLiteral("Download all books"));
    box->addWidget(_downloadAll);
    // The running control: the ring with its stop square, one tap target.
    _stop = new TapSurface([this] { pressControl(); });
    _stop->setFixedSize(kAudioControlSide, kAudioControlSide);
    _stop->setToolTip(QStringLiteral("Stop downloading"));
    setSemantics(_stop, QStringLiteral("Stop downloading"), true);
    auto *stopLayout = flushRow(_stop);
    _ring = new BibleAudioRing(kHeaderRingSide, true);
    stopLayout->addWidget(_ring, 0, Qt::AlignCenter);
    box->addWidget(_stop);
    row->addWidget(_controlBox, 0, Qt::AlignVCenter);
    _chevron = new HeaderChevron(*_turn);
    row->addWidget(_chevron, 0, Qt::AlignVCenter);
    setSemantics(this, title, true);
}

// Takes the whole state at once and can be called on every progress tick. Text, control and ring
// follow at once; only the chevron is animated.
void BibleAudioTranslationHeader::refresh(bool expanded, int installedCount, int totalCount,
                                          std::optional<double> bulkProgress, std::function<void()> onDownloadAll)
{
    // The chevron moves only when the open state differs from the last call, so ticks in between
    // don't restart its animation.
    if (expanded != _expanded) {
        _expanded = expanded;
        if (expanded)
            _turn->forward();
        else
            _turn->reverse();
    }
    // With 0 of 66 installed the text is "66 books" in the muted colour; with 3 it is "3 of 66
    // downloaded" in the accent colour.
    _accentCount = installedCount >= 1;
    _count->setText(_accentCount ? QStringLiteral("%1 of %2 downloaded").arg(installedCount).arg(totalCount)
                                 : QStringLiteral("%1 books").arg(totalCount));
    _count->setColour(_accentCount ? ColourRole(&AppColors::accent) : ColourRole(&AppColors::textMuted));
    // Stored before the control is chosen, because the choice tests whether the callback is empty.
    _onDownloadAll = std::move(onDownloadAll);
    // A present progress wins even at 0.0: the stop control shows and its ring turns. Without
    // progress, a non-empty callback gives the download button, and an empty one hides the box.
    _control = bulkProgress ? Control::stop : (_onDownloadAll ? Control::downloadAll : Control::none);
    _downloadAll->setVisible(_control == Control::downloadAll);
    _stop->setVisible(_control == Control::stop);
    _controlBox->setVisible(_control != Control::none);
    if (bulkProgress)
        _ring->setFraction(*bulkProgress);
}

double BibleAudioTranslationHeader::chevronTurn() const
{
    return _turn->value();
}

QString BibleAudioTranslationHeader::countText() const
{
    return _count->text();
}

QString BibleAudioTranslationHeader::controlTip() const
{
    switch (_control) {
    case Control::downloadAll:
        return QStringLiteral("Download all books");
    case Control::stop:
        return QStringLiteral("Stop downloading");
    case Control::none:
        break;
    }
    return {};
}

// Both controls end here and run the same callback, so starting or stopping is decided by whoever
// supplied it. With no control showing, or an empty callback, nothing happens.
void BibleAudioTranslationHeader::pressControl()
{
    if (_control != Control::none && _onDownloadAll)
        _onDownloadAll();
}

void BibleAudioTranslationHeader::paintEvent(QPaintEvent *)
{
    // The header paints nothing of its own at rest; the faint rounded wash appears only while it
    // is pressed.
    if (!isPressed())
        return;
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(AppColors::text(), 0.05));
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

BibleAudioBookRow::BibleAudioBookRow(const QString &title, int chapterCount, std::function<void()> onDownload,
                                     std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent), _onDownload(std::move(onDownload)), _onRemove(std::move(onRemove))
{
    setObjectName(QStringLiteral("BibleAudioBookRow:") + title);
    auto *card = new DecoratedBox([] { return stainedGlassCardDecoration(12, AppColors::borderLight()); });
    auto *row = paddedRow(card, QMargins(14, 10, 8, 10), 10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(title, {.font = kitFont(15, 700), .wrap = false}));
    _chapters = new KitText(QStringLiteral("%1 chapters").arg(chapterCount),
                            {.font = kitFont(12), .colour = &AppColors::textMuted});
    texts->addWidget(_chapters);
    row->addLayout(texts, 1);
    auto *controlBox = new QWidget;
    controlBox->setFixedSize(kAudioControlSide, kAudioControlSide);
    auto *box = flushRow(controlBox);
    // Made without an action; the refresh() at the end of the constructor sets one.
    _button = new PaintedIconButton(QSize(kAudioControlSide, kAudioControlSide),
                                    audioIconLook(QStringLiteral("download"), AppColors::textSecondary()));
    box->addWidget(_button);
    _ring = new BibleAudioRing(kBookRingSide, false);
    box->addWidget(_ring, 0, Qt::AlignCenter);
    row->addWidget(controlBox, 0, Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(this);
    // The bottom margin makes the gap between cards, so the list can stack rows with no spacing.
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(card);
    // Starts as not downloaded, with the ring hidden, until the owner calls refresh() with the
    // real state.
    refresh(false, std::nullopt);
}

void BibleAudioBookRow::refresh(bool installed, std::optional<double> progress)
{
    // Progress outranks installed, so a book that is both shows its ring and offers no removal
    // meanwhile.
    _trailing = progress ? Trailing::progress : (installed ? Trailing::installed : Trailing::download);
    _ring->setVisible(_trailing == Trailing::progress);
    _button->setVisible(_trailing != Trailing::progress);
    if (progress)
        _ring->setFraction(*progress);
    // Look, tip and action change together, so the one button never removes under a download icon.
    // During progress it is hidden and left as it was.
    if (_trailing == Trailing::installed) {
        _button->setLook(audioIconLook(QStringLiteral("check_circle"), AppColors::accent()));
        _button->setTip(QStringLiteral("Remove download"));
        _button->setAction(_onRemove);
    } else if (_trailing == Trailing::download) {
        _button->setLook(audioIconLook(QStringLiteral("download"), AppColors::textSecondary()));
        _button->setTip(QStringLiteral("Download"));
        _button->setAction(_onDownload);
    }
}

QString BibleAudioBookRow::chaptersText() const
{
    return _chapters->text();
}

} // namespace lectorio
