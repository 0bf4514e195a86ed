/*
 * Builds the header and paints the time pill of the notifications slide. The header is a plain
 * column of a painted bell and two centred texts. The pill draws its icons and words by hand, so
 * its size hint and its paint code walk the same run of offsets from left to right. A change to a
 * gap, font or word in one has to be made in the other, or the content no longer fits the pill.
 * Both take their fonts from the same two functions for that reason.
 */
#include "features/onboarding/presentation/widgets/notification_setup_parts.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "utils/reminder_time_format.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kBellBox = 72;
constexpr int kBellSize = 34;
constexpr double kPillHeight = 34;
constexpr double kPillPadding = 12;
constexpr double kClockSize = 15;
constexpr double kArrowSize = 16;

// Built on the first call and shared after that, so measuring and painting use one and the same
// font.
const QFont &timeFont()
{
    static const QFont font = kitFont(13, 700);
    return font;
}

const QFont &changeFont()
{
    static const QFont font = kitFont(11.5, 600);
    return font;
}

class NotificationBell final : public QWidget {
public:
    NotificationBell() { setFixedSize(kBellBox, kBellBox); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor accent = accentOn(AppColors::background());
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(accent, 0.14));
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
        // Centres the icon in the box: (72 - 34) / 2 leaves 19 px on each side.
        const double at = (kBellBox - kBellSize) / 2.0;
        paintIcon(painter, QRectF(at, at, kBellSize, kBellSize), QStringLiteral("notifications_active_outlined"),
                  std::nullopt, accent, kBellSize);
    }
};

// Keeps the secondary text colour while its contrast with the background is at least 4.5, and
// otherwise takes the colour legibleOn picks for that background.
QColor headerLineColour()
{
    const QColor background = AppColors::background();
    return contrastRatio(AppColors::textSecondary(), background) >= 4.5 ? AppColors::textSecondary()
                                                                          : legibleOn(background);
}

} // namespace

NotificationSetupHeader::NotificationSetupHeader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NotificationSetupHeader"));
    auto *layout = flushColumn(this, 0);
    layout->addWidget(new NotificationBell, 0, Qt::AlignHCenter);
    layout->addSpacing(18);
    layout->addWidget(new KitText(QStringLiteral("What should we bring you?"),
                                  {.font = kitFont(24, 700), .colour = [] { return legibleOn(AppColors::background()); },
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    layout->addSpacing(8);
    layout->addWidget(new KitText(QStringLiteral("Pick as many as you like — or none. Nothing arrives unless you choose it."),
                                  {.font = kitFont(13.5), .colour = &headerLineColour, .lineHeight = 1.4,
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop}));
}

NotificationSetupTimeRow::NotificationSetupTimeRow(int minutes, ColourRole colour, std::function<void()> onTap,
                                                   QWidget *parent)
    : TapSurface(std::move(onTap), parent), _minutes(minutes), _colour(std::move(colour))
{
    setObjectName(QStringLiteral("NotificationSetupTimeRow"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, label(minutes) + QStringLiteral(", Change"), true);
}

QString NotificationSetupTimeRow::label(int minutes) { return reminderTimeLabel(minutes); }

// The spoken name contains the time, so it is set again here just as in the constructor. The size
// policy is fixed to the size hint, which depends on the width of the time text, so the layout has
// to be told. The repaint covers a new time that happens to be equally wide.
void NotificationSetupTimeRow::setMinutes(int minutes)
{
    _minutes = minutes;
    setSemantics(this, label(minutes) + QStringLiteral(", Change"), true);
    updateGeometry();
    update();
}

QSize NotificationSetupTimeRow::sizeHint() const
{
    // The fixed parts add up to 67 px, with 8 px (12 - 4) left after the arrow. A time 50.3 px
    // wide and a "Change" 40.2 px wide give 157.5, rounded up to 158 so that nothing is cut.
    const double width = kPillPadding + kClockSize + 6 + QFontMetricsF(timeFont()).horizontalAdvance(label(_minutes)) +
                         8 + QFontMetricsF(changeFont()).horizontalAdvance(QStringLiteral("Change")) + 2 + kArrowSize +
                         kPillPadding - 4;
    return {int(std::ceil(width)), int(kPillHeight)};
}

void NotificationSetupTimeRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor colour = _colour();
    // Half a pixel comes off each side so that the 1 px border lies wholly inside the widget. At a
    // height of 34 the pill is 33 high, with end radii of 16.5.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(colour, 0.45), 1));
    painter.setBrush(withAlpha(colour, isPressed() ? 0.2 : 0.12));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    double x = kPillPadding;
    const double mid = height() / 2.0;
    paintIcon(painter, QRectF(x, mid - kClockSize / 2, kClockSize, kClockSize), QStringLiteral("schedule"), std::nullopt,
              colour, kClockSize);
    // From here x moves along by the same widths and gaps that sizeHint adds up.
    x += kClockSize + 6;
    const QString time = label(_minutes);
    const double timeWidth = QFontMetricsF(timeFont()).horizontalAdvance(time);
    painter.setFont(timeFont());
    painter.setPen(colour);
    // The extra pixel of width gives the text slack against rounding in the measured advance.
    painter.drawText(QRectF(x, 0, timeWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, time);
    x += timeWidth + 8;
    const double changeWidth = QFontMetricsF(changeFont()).horizontalAdvance(QStringLiteral("Change"));
    painter.setFont(changeFont());
    painter.setPen(AppColors::textMuted());
    painter.drawText(QRectF(x, 0, changeWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Change"));
    x += changeWidth + 2;
    paintIcon(painter, QRectF(x, mid - kArrowSize / 2, kArrowSize, kArrowSize), QStringLiteral("keyboard_arrow_down"),
              std::nullopt, AppColors::textMuted(), kArrowSize);
}

} // namespace lectorio
