/*
 * Lays out the plan figures from top to bottom and paints the share of the limit as a pill. The
 * values are read once in the constructor, so changed usage needs a new widget. Only the fraction
 * is kept afterwards, for barColour(), while the bar holds its own clamped copy for painting. The
 * colour rule stands both in the bar and in barColour(), so a change to one must be made in the
 * other.
 */
#include "features/admin/presentation/widgets/supadata_usage_details.h"

#include "features/admin/presentation/widgets/admin_billing_lines.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "services/links/external_link.h"
#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/pill_paint.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// A pill filled to a share: the warning colour above the warning share, else the text colour.
class SupadataShareBar final : public QWidget {
public:
    // The clamp keeps the fill inside the widget: a share of 1.2 paints a full bar, and a negative
    // one paints none.
    explicit SupadataShareBar(double fraction) : _fraction(std::clamp(fraction, 0.0, 1.0))
    {
        setFixedHeight(8);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintPill(painter, QRectF(rect()), AppColors::surfaceLight());
        // The track is painted first and the fill over it. At zero the fill is left out, so no
        // empty pill is drawn.
        if (_fraction > 0)
            paintPill(painter, QRectF(0, 0, width() * _fraction, height()),
                      _fraction > kAdminAllowanceWarnFraction ? AppColors::warning() : AppColors::text());
    }

private:
    double _fraction;
};

QWidget *supadataFigure(const QString &value, const QString &caption, bool alignRight)
{
    auto *figure = new QWidget;
    auto *column = flushColumn(figure, 2);
    // The side applies to both the value and its caption, so the right-hand figure lines up with
    // the card's right edge.
    const Qt::Alignment side = (alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    column->addWidget(new KitText(value, {.font = kitFont(22, 700), .wrap = false, .alignment = side}));
    column->addWidget(
        new KitText(caption, {.font = kitFont(11.5), .colour = &AppColors::textMuted, .wrap = false, .alignment = side}));
    return figure;
}

} // namespace

QString supadataShareText(double fraction)
{
    // The share is not clamped here, unlike in the bar: 0.41 gives "41.00%", and 1.2 gives
    // "120.00%" beside a full bar.
    return QStringLiteral("%1% of your limit used").arg(fraction * 100, 0, 'f', 2);
}

SupadataUsageDetails::SupadataUsageDetails(const SupadataUsage &usage, QWidget *parent)
    : QWidget(parent), _fraction(usage.fraction)
{
    setObjectName(QStringLiteral("SupadataUsageDetails"));
    auto *column = flushColumn(this, 8);
    column->addWidget(adminBoldText(QStringLiteral("Usage Details"), 14));
    auto *share = new QHBoxLayout;
    // The stretch of 1 gives this text the spare width and pushes the reset text to the right
    // edge.
    share->addWidget(new KitText(supadataShareText(usage.fraction), {.font = kitFont(13, 600), .wrap = false}), 1);
    if (usage.resetText)
        share->addWidget(adminMutedText(*usage.resetText, 11.5), 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(share);
    column->addWidget(new SupadataShareBar(usage.fraction));
    auto *figures = new QHBoxLayout;
    figures->addWidget(supadataFigure(QString::number(usage.used), QStringLiteral("Used credits"), false), 1);
    figures->addWidget(supadataFigure(QString::number(usage.limit), QStringLiteral("Max credits in plan"), true), 1);
    column->addLayout(figures);
    column->addWidget(adminMutedText(usage.footnote, 11.5));
    column->addWidget(adminCardDivider());
    auto *plan = new QHBoxLayout;
    plan->addWidget(new KitText(usage.planName, {.font = kitFont(13, 600), .wrap = false}), 1);
    auto *button = new OutlinedRunButton([] { openWebLink(QUrl(QString::fromLatin1(kPlanAddress))); });
    button->setObjectName(QStringLiteral("supadataChangePlan"));
    button->setFace(QStringLiteral("open_in_new"), QStringLiteral("Change plan"), true);
    // The button takes no width of its own.
    button->setFixedWidth(150);
    _changePlan = button;
    plan->addWidget(button);
    column->addLayout(plan);
}

QColor SupadataUsageDetails::barColour() const
{
    // The comparison is strict, so a share exactly at the warning limit still has the text colour.
    return _fraction > kAdminAllowanceWarnFraction ? AppColors::warning() : AppColors::text();
}

} // namespace lectorio
