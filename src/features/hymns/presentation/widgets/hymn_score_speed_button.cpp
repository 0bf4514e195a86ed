/*
 * Shows the playback rate on a pill-shaped button and lets the user change it from a modal sheet.
 * A left click starts the coroutine _open, which shows a HymnScoreSpeedList; tapping a chip there
 * reports the speed through onChanged and then closes the sheet. The button does not adopt the
 * picked speed itself: its text changes when the owner calls setRate.
 */
#include "features/hymns/presentation/widgets/hymn_score_speed_button.h"

#include "features/hymns/presentation/widgets/hymn_score_control_pill.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// Eight speeds in four columns fill two rows: 0.25 to 1 above, 1.25 to 3 below.
constexpr int kSpeedChipColumns = 4;

// One speed of the sheet; the 1× chip says "Normal" under its label.
class HymnScoreSpeedChip final : public TapSurface {
public:
    // The selected state is fixed at construction, and the text colours are chosen from it here:
    // white on the accent fill, theme colours otherwise.
    HymnScoreSpeedChip(double option, bool selected, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _selected(selected)
    {
        const QString label = HymnScoreSpeedButton::label(option);
        setObjectName(label);
        setMinimumHeight(54);
        auto *column = paddedColumn(this, QMargins(8, 8, 8, 8), 1);
        column->addStretch(1);
        const QColor white(Qt::white);
        auto *text = new KitText(label, {.font = kitFont(15, 700), .colour = selected ? ColourRole([white] { return white; })
                                                                                     : ColourRole(&AppColors::text),
                                         .wrap = false, .alignment = Qt::AlignHCenter | Qt::AlignVCenter});
        column->addWidget(text);
        // Exact comparison is enough because the options are literals and 1.0 has an exact binary
        // form.
        if (option == 1.0) {
            const QColor faded = withAlpha(white, 0.85);
            column->addWidget(new KitText(QStringLiteral("Normal"),
                                          {.font = kitFont(11, 500),
                                           .colour = selected ? ColourRole([faded] { return faded; })
                                                              : ColourRole(&AppColors::textMuted),
                                           .wrap = false, .alignment = Qt::AlignHCenter | Qt::AlignVCenter}));
        }
        column->addStretch(1);
        setSemantics(this, label, true);
    }

    [[nodiscard]] bool isSelected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Insetting by half a pixel centres the one-pixel outline on whole pixels, so it stays
        // sharp and is not cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor accent = AppColors::primary();
        painter.setPen(QPen(_selected ? accent : AppColors::border(), 1));
        QColor fill = _selected ? accent : AppColors::background();
        // Pressing mixes 8% of the text colour into the fill, which gives feedback on selected and
        // unselected chips alike.
        if (isPressed())
            fill = lerpColor(fill, AppColors::text(), 0.08);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 12, 12);
    }

private:
    bool _selected;
};

} // namespace

// The order matters: HymnScoreSpeedList lays the chips out row by row in this sequence.
QList<double> hymnScoreSpeedOptions() { return {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0}; }

// A whole rate goes through an integer, so 2.0 gives "2×"; 0.75 takes the other branch and gives
// "0.75×". The C locale keeps the decimal point a dot whatever the user's region.
QString HymnScoreSpeedButton::label(double rate)
{
    const QString number = rate == std::floor(rate) ? QString::number(qint64(rate))
                                                    : QLocale::c().toString(rate, 'g', QLocale::FloatingPointShortest);
    return number + QStringLiteral("×");
}

HymnScoreSpeedList::HymnScoreSpeedList(double rate, std::function<void(double)> onPick, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HymnScoreSpeedList"));
    auto *column = paddedColumn(this, QMargins(20, 4, 20, 16), 14);
    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(new KitIcon(QStringLiteral("speed"), 20, &AppColors::primary));
    title->addWidget(new KitText(QStringLiteral("Playback speed"), {.font = kitFont(16, 800), .wrap = false}), 1);
    column->addLayout(title);
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    const QList<double> options = hymnScoreSpeedOptions();
    for (int i = 0; i < options.size(); ++i) {
        const double option = options.at(i);
        // The tolerance absorbs small floating-point differences: 1.2504 still marks the 1.25
        // chip, while 1.1 is 0.1 away from its nearest option and marks none. Options lie at least
        // 0.25 apart, so two chips cannot both match.
        const bool selected = std::fabs(option - rate) < 0.001;
        auto *chip = new HymnScoreSpeedChip(option, selected, [onPick, option] { if (onPick) onPick(option); });
        if (selected)
            _selected = chip;
        _chips.append(chip);
        // Index 5, the 1.5 speed, lands in row 5 / 4 = 1 and column 5 % 4 = 1.
        grid->addWidget(chip, i / kSpeedChipColumns, i % kSpeedChipColumns);
    }
    column->addLayout(grid);
}

HymnScoreSpeedButton::HymnScoreSpeedButton(double rate, std::function<void(double)> onChanged, QWidget *parent)
    : QWidget(parent), _rate(rate), _onChanged(std::move(onChanged)),
      _label(new KitText(label(rate), {.font = kitFont(13, 700), .wrap = false}))
{
    setObjectName(QStringLiteral("HymnScoreSpeedButton"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = paddedRow(this, QMargins(10, 0, 12, 0), 4);
    row->addWidget(new KitIcon(QStringLiteral("speed"), 16, &AppColors::textSecondary), 0, Qt::AlignVCenter);
    row->addWidget(_label, 0, Qt::AlignVCenter);
    setToolTip(QStringLiteral("Playback speed"));
    setSemantics(this, QStringLiteral("Playback speed ") + label(rate), true);
}

void HymnScoreSpeedButton::setRate(double rate)
{
    // HymnScoreTransport passes the rate on with every state it receives, so an unchanged value
    // returns before any text or layout work.
    if (rate == _rate)
        return;
    _rate = rate;
    _label->setText(label(rate));
    setSemantics(this, QStringLiteral("Playback speed ") + label(rate), true);
    // The size policy is fixed and the width follows the label, so going from "1×" to "0.75×"
    // needs the parent layout to ask for the size hint again.
    updateGeometry();
}

QString HymnScoreSpeedButton::text() const { return _label->text(); }

// The width comes from the inner row layout; the height is held at 32, the same as the instrument
// choice beside it in the transport.
QSize HymnScoreSpeedButton::sizeHint() const { return {QWidget::sizeHint().width(), 32}; }

void HymnScoreSpeedButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintScoreControlPill(painter, QRectF(rect()));
}

void HymnScoreSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the button before letting go cancels the click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // The coroutine gets its own copies of the rate and callback plus a guarded pointer, because
    // the button may be destroyed while the sheet is open.
    startDetached(_open(QPointer<QWidget>(this), _rate, _onChanged));
}

QCoro::Task<> HymnScoreSpeedButton::_open(QPointer<QWidget> context, double rate, std::function<void(double)> onChanged)
{
    // Named, not a temporary: g++ 12 destroys temporaries of a co_await expression twice.
    std::function<QWidget *(ModalSheet &)> builder = [onChanged = std::move(onChanged), rate](ModalSheet &sheet) -> QWidget * {
        // The chip callback can outlive the sheet reference it was built from, so it keeps a
        // guarded pointer.
        const QPointer<ModalSheet> owner(&sheet);
        return new HymnScoreSpeedList(rate, [onChanged, owner](double option) {
            // The speed is reported before the sheet closes. The callback is outside code that may
            // bring the sheet down, which is why owner is tested afterwards.
            if (onChanged)
                onChanged(option);
            if (owner)
                owner->close(option);
        });
    };
    QCoro::Task<std::optional<QVariant>> showing = showModalBottomSheet(context, std::move(builder));
    // The coroutine is suspended here while the sheet is open. The result can be dropped because
    // the chip callback has already delivered the choice.
    const std::optional<QVariant> closed = co_await std::move(showing);
    Q_UNUSED(closed);
}

} // namespace lectorio
