#include "shared/widgets/navigation/feature_tour_slide_header.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kTourBadgeSize = 52;
constexpr int kTourBadgeIcon = 26;

// The round badge: the primary colour at 14 %, edged with it at 50 %.
class TourHeaderBadge final : public QWidget {
public:
    explicit TourHeaderBadge(QString icon, QWidget *parent = nullptr) : QWidget(parent), _icon(std::move(icon))
    {
        setFixedSize(kTourBadgeSize, kTourBadgeSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(withAlpha(AppColors::primary(), 0.5), 1));
        painter.setBrush(withAlpha(AppColors::primary(), 0.14));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        const double at = (kTourBadgeSize - kTourBadgeIcon) / 2.0;
        paintIcon(painter, QRectF(at, at, kTourBadgeIcon, kTourBadgeIcon), _icon, std::nullopt, AppColors::primary(),
                  kTourBadgeIcon);
    }

private:
    QString _icon;
};

} // namespace

FeatureTourSlideHeader::FeatureTourSlideHeader(const QString &icon, const QString &title, const QString &body,
                                               QWidget *parent)
    : QWidget(parent),
      _title(new KitText(title, {.font = kitFont(27, 800), .lineHeight = 1.15, .alignment = Qt::AlignHCenter | Qt::AlignTop})),
      _body(new KitText(body, {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.5,
                               .alignment = Qt::AlignHCenter | Qt::AlignTop}))
{
    setObjectName(QStringLiteral("FeatureTourSlideHeader"));
    _title->setObjectName(QStringLiteral("FeatureTourSlideTitle"));
    auto *column = flushColumn(this, 0);
    column->addWidget(new TourHeaderBadge(icon), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(_title);
    column->addSpacing(8);
    column->addWidget(_body);
}

BoxDecoration featureTourPanelDecoration()
{
    BoxDecoration decoration;
    decoration.color = withAlpha(AppColors::surface(), 0.5);
    decoration.borderColor = AppColors::border();
    decoration.borderWidth = 1;
    decoration.radii = CornerRadii::all(18);
    return decoration;
}

} // namespace lectorio
