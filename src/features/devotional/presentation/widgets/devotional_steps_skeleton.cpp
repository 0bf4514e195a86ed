#include "features/devotional/presentation/widgets/devotional_steps_skeleton.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"

#include <QPainterPath>
#include <QVBoxLayout>
#include <QWidget>

namespace lectorio {
namespace {

// One placeholder row of the loading step list.
class StepSkeletonRow final : public QWidget {
public:
    StepSkeletonRow() { setFixedHeight(66); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor fill = AppColors::surfaceLight();
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // The disc spans 19 to 47, so its centre is at 33, half of the 66 pixel row; the two bars
        // together span 20 to 46 and share that centre.
        painter.drawEllipse(QRectF(0, 19, 28, 28));
        QPainterPath card;
        card.addRoundedRect(QRectF(40, 0, width() - 40, 66), 14, 14);
        // fillPath takes its own colour and leaves the painter's brush alone, so the bars below
        // still get the lighter fill.
        painter.fillPath(card, AppColors::surface());
        painter.drawRoundedRect(QRectF(56, 20, 132, 10), 5, 5);
        painter.drawRoundedRect(QRectF(56, 38, 88, 8), 4, 4);
    }
};

} // namespace

QWidget *devotionalStepsSkeleton()
{
    // Created without a parent: the caller must put it in a layout or delete it.
    auto *skeleton = new QWidget;
    skeleton->setObjectName(QStringLiteral("DevotionalStepListSkeleton"));
    auto *column = flushColumn(skeleton, 12);
    for (int i = 0; i < 5; ++i)
        column->addWidget(new StepSkeletonRow);
    return skeleton;
}

} // namespace lectorio
