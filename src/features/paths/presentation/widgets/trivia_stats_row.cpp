/*
 * Builds the statistics tiles and the achievement badges from one shared rounded box. Everything
 * is created in the constructors and there is no update method, so new numbers or newly unlocked
 * badges need new widgets. Theme colours are passed as functions rather than values, which lets a
 * repaint pick up the current theme.
 */
#include "features/paths/presentation/widgets/trivia_stats_row.h"

#include "features/paths/presentation/widgets/paths_styles.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// A rounded box with a fill and a border, for the tiles and the badges.
class TriviaRoundedBox final : public QWidget {
public:
    // Both functions are called on each paint without a check, so neither may be empty.
    TriviaRoundedBox(std::function<QColor()> fill, std::function<QColor()> border, double radius)
        : _fill(std::move(fill)), _border(std::move(border)), _radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(_border(), 1));
        painter.setBrush(_fill());
        // Caps the radius at half the height: a badge 30 px tall with radius 20 is drawn with 15,
        // which gives it fully round ends.
        const double r = std::min(_radius, height() / 2.0);
        // The half-pixel inset puts the 1 px border on pixel centres and keeps it inside the
        // widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }

private:
    std::function<QColor()> _fill;
    std::function<QColor()> _border;
    double _radius;
};

} // namespace

TriviaStatsRow::TriviaStatsRow(const TriviaStats &stats, int missed, std::function<void()> onMissed, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TriviaStatsRow"));
    auto *row = flushRow(this, 8);
    // Has no value when there is no accuracy to give; the tile then shows a dash instead of a
    // percentage.
    const std::optional<int> accuracy = stats.accuracy();
    row->addWidget(_tile(QString::number(stats.answered), QStringLiteral("Answered"), {}), 1);
    row->addWidget(_tile(accuracy ? QString::number(*accuracy) + QLatin1Char('%') : QStringLiteral("—"),
                         QStringLiteral("Right"), {}),
                   1);
    // With nothing missed the tile gets an empty callback, and _tile then makes it a plain box
    // with the shorter label.
    _missed = _tile(QString::number(missed), missed > 0 ? QStringLiteral("Review missed") : QStringLiteral("Missed"),
                    missed > 0 ? std::move(onMissed) : std::function<void()>());
    row->addWidget(_missed, 1);
}

// Returns the box itself, or a tap surface around it when there is a callback. Calls must be made
// in display order, because each one appends to _texts, for example "12|Answered".
QWidget *TriviaStatsRow::_tile(const QString &value, const QString &label, std::function<void()> onTap)
{
    _texts.append(value + QLatin1Char('|') + label);
    auto *box = new TriviaRoundedBox(&AppColors::surface, &AppColors::border, 14);
    auto *column = paddedColumn(box, QMargins(12, 10, 12, 10), 2);
    column->addWidget(new KitText(value, {.font = kitFont(18, QFont::ExtraBold), .colour = &AppColors::text}));
    // Noted before onTap is moved into the surface, after which it could no longer be tested.
    const bool taps = bool(onTap);
    KitTextStyle caption{.font = kitFont(11.5, QFont::Bold), .maxLines = 1, .wrap = false};
    // The accent, chosen to suit the tile's surface colour, marks the caption of a tile that can
    // be tapped.
    caption.colour = taps ? ColourRole([] { return accentOn(AppColors::surface()); }) : ColourRole(&AppColors::textMuted);
    column->addWidget(new KitText(label, caption));
    if (!taps)
        return box;
    auto *surface = new TapSurface(std::move(onTap));
    auto *wrap = flushColumn(surface);
    wrap->addWidget(box);
    surface->setAccessibleName(value + QLatin1Char(' ') + label);
    return surface;
}

TriviaAchievementStrip::TriviaAchievementStrip(QList<TriviaAchievement> achievements, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TriviaAchievementStrip"));
    auto *scroll = new QScrollArea(this);
    makeFramelessVerticalScroll(*scroll);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *strip = new QWidget;
    auto *row = paddedRow(strip, QMargins(0, 4, 0, 4), 8);
    for (const TriviaAchievement &achievement : std::as_const(achievements))
        row->addWidget(_badge(achievement));
    // Takes up the spare width, so that a few badges stay together at the start of the row.
    row->addStretch(1);
    scroll->setWidget(strip);
    // Has to follow setWidget, which turns the background fill on again.
    strip->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto *outer = flushColumn(this);
    outer->addWidget(scroll);
    // Measured once the badges are in: badges 30 px tall give 38 with the margins of 4 above and
    // below. An empty list leaves only those margins.
    setFixedHeight(strip->sizeHint().height());
}

// An unlocked badge shows its title, a locked one its detail. The tooltip holds the detail and the
// accessible name the title in both states, so neither text is lost.
QWidget *TriviaAchievementStrip::_badge(const TriviaAchievement &achievement)
{
    const bool on = achievement.unlocked;
    const QColor green = QColor::fromRgba(kPathsDoneGreen);
    auto *badge = on ? new TriviaRoundedBox([green] { return withAlpha(green, 0.12); },
                                            [green] { return withAlpha(green, 0.60); }, 20)
                     : new TriviaRoundedBox(&AppColors::surface, &AppColors::border, 20);
    auto *row = paddedRow(badge, QMargins(12, 7, 14, 7), 6);
    // The capturing lambda and the function pointer have no common type, so each branch is wrapped
    // in ColourRole.
    const ColourRole ink = on ? ColourRole([green] { return green; }) : ColourRole(&AppColors::textMuted);
    row->addWidget(new KitIcon(on ? QStringLiteral("emoji_events") : QStringLiteral("emoji_events_outlined"), 15, ink));
    const ColourRole textInk = on ? ColourRole(&AppColors::text) : ColourRole(&AppColors::textMuted);
    row->addWidget(new KitText(on ? achievement.title : achievement.detail,
                               {.font = kitFont(12, QFont::Bold), .colour = textInk, .maxLines = 1, .wrap = false}));
    // Taken after the icon and the text are added, so the row cannot squeeze the badge below its
    // unwrapped line.
    badge->setMinimumWidth(badge->sizeHint().width());
    badge->setToolTip(achievement.detail);
    badge->setAccessibleName(achievement.title + (on ? QStringLiteral(", unlocked") : QStringLiteral(", locked")));
    // badges() hands out plain QWidgets, so the state is readable from outside only as a property.
    badge->setProperty("unlocked", on);
    _badges.append(badge);
    return badge;
}

} // namespace lectorio
