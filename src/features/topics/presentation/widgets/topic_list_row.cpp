#include "features/topics/presentation/widgets/topic_list_row.h"

#include "features/topics/presentation/widgets/topic_tint_badge.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace lectorio {

QColor topicDisplayColour(const QString &stored)
{
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!hex.match(stored).hasMatch())
        return AppColors::primary();
    return QColor(QRgb(0xFF000000u | stored.mid(1).toUInt(nullptr, 16)));
}

TopicListRow::TopicListRow(const Topic &topic, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _icon(topic.isCustom ? QStringLiteral("bookmark") : QStringLiteral("sell")), _topicId(topic.id)
{
    setObjectName(QStringLiteral("TopicListRow:") + topic.id);
    const QColor colour = topicDisplayColour(topic.color);
    auto *face = new DecoratedBox([] { return stainedGlassCardDecoration(kRadius); });
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(14, 14, 12, 14);
    row->setSpacing(14);
    row->addWidget(new TopicTintBadge(colour, _icon, 44, 20, 22), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new KitText(topic.name, {.font = kitFont(16, 700), .wrap = false}));
    const QString description = topic.description.value_or(QString()).trimmed();
    if (!description.isEmpty())
        texts->addWidget(new KitText(description, {.font = kitFont(13), .colour = &AppColors::textMuted, .maxLines = 2,
                                                   .lineHeight = 1.3}));
    row->addLayout(texts, 1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 22, &AppColors::textMuted), 0, Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(new InteractiveCard(face, std::move(onTap), CornerRadii::all(kRadius)));
}

FadeInItem::FadeInItem(QWidget *child, QWidget *parent)
    : QWidget(parent), _child(child), _fade(new AnimationController(std::chrono::milliseconds(kDurationMs), this))
{
    child->setParent(this);
    auto *opacity = new QGraphicsOpacityEffect(child);
    opacity->setOpacity(0);
    child->setGraphicsEffect(opacity);
    connect(_fade, &AnimationController::valueChanged, this, [this](double t) {
        if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(_child->graphicsEffect()))
            effect->setOpacity(t);
        if (t >= 1)
            _child->setGraphicsEffect(nullptr); // settled: draw the row directly again
        place();
    });
    _fade->animateTo(1, std::chrono::milliseconds(kDurationMs), QEasingCurve::OutCubic);
}

double FadeInItem::progress() const { return _fade->value(); }

QSize FadeInItem::sizeHint() const { return _child->sizeHint(); }

void FadeInItem::resizeEvent(QResizeEvent *) { place(); }

void FadeInItem::place() { _child->setGeometry(0, int((1 - _fade->value()) * kRise), width(), height()); }

} // namespace lectorio
