/*
 * Offers the fixed playback speeds in a bottom sheet and reports the tapped one through a
 * callback. showPlaybackSpeedSheet builds a PlaybackSpeedList inside the sheet; a tapped row calls
 * onPick first and then closes the sheet. The task completes only once the sheet has closed, and
 * it carries no value of its own.
 */
#include "shared/widgets/sheets/playback_speed_sheet.h"

#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

// Sorted here, so the rows run 0.75, 1, 1.25, 1.5, 1.75, 2 whatever the order of the literals.
QList<double> playbackSpeeds()
{
    QList<double> speeds{1.0, 1.25, 1.5, 1.75, 2.0, 0.75};
    std::sort(speeds.begin(), speeds.end());
    return speeds;
}

// Whole speeds print as integers, so 2.0 gives "2"; others go through 'g', which drops trailing
// zeros, so 1.50 gives "1.5".
QString playbackSpeedNumber(double speed)
{
    if (speed == double(qint64(speed)))
        return QString::number(qint64(speed));
    return QString::number(speed, 'g', 15);
}

namespace {

class SpeedRow final : public TapSurface {
public:
    SpeedRow(double speed, bool checked, std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        const QString label = playbackSpeedNumber(speed) + QLatin1Char('x');
        setObjectName(label);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(20, 12, 20, 12);
        row->addWidget(new KitText(label, {.font = kitFont(16, checked ? 800 : 500), .colour = &AppColors::text,
                                           .wrap = false}),
                       1);
        if (checked)
            row->addWidget(new KitIcon(QStringLiteral("check"), 20, &AppColors::primary));
        setSemantics(this, label, true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (isPressed())
            QPainter(this).fillRect(rect(), withAlpha(AppColors::text(), 0.06));
    }
};

} // namespace

PlaybackSpeedList::PlaybackSpeedList(double current, std::function<void(double)> onPick, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackSpeedList"));
    auto *column = paddedColumn(this, QMargins(0, 0, 0, 8), 0);
    auto *header = paddedRow(nullptr, QMargins(20, 4, 20, 8), 8);
    header->addWidget(new KitIcon(QStringLiteral("speed"), 18, &AppColors::primary));
    header->addWidget(new KitText(QStringLiteral("Playback speed"), {.font = kitFont(15, 800), .wrap = false}), 1);
    column->addLayout(header);
    for (const double speed : playbackSpeeds()) {
        // Exact comparison works for these speeds since multiples of a quarter have exact binary
        // forms. A current speed not in the list, such as 1.1, leaves each row unchecked.
        const bool checked = speed == current;
        auto *row = new SpeedRow(speed, checked, [onPick, speed] { if (onPick) onPick(speed); });
        if (checked)
            _checked = row;
        _rows.append(row);
        column->addWidget(row);
    }
}

QCoro::Task<> showPlaybackSpeedSheet(QPointer<QWidget> context, std::function<void(double)> onPick, double current)
{
    // Named, not a temporary: g++ 12 destroys temporaries of a co_await expression twice.
    std::function<QWidget *(ModalSheet &)> builder = [onPick = std::move(onPick), current](ModalSheet &sheet) -> QWidget * {
        const QPointer<ModalSheet> owner(&sheet);
        return new PlaybackSpeedList(current, [onPick, owner](double speed) {
            if (onPick)
                onPick(speed);
            // Checked after onPick has run, as the callback might have taken the sheet down.
            if (owner)
                owner->close(speed);
        });
    };
    // The value was already delivered by onPick, so a dismissal and a pick end alike here.
    const std::optional<QVariant> closed = co_await showModalBottomSheet(context, std::move(builder));
    Q_UNUSED(closed);
}

} // namespace lectorio
