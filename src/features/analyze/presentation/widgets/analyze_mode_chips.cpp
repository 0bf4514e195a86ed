#include "features/analyze/presentation/widgets/analyze_mode_chips.h"

#include "features/analyze/application/analyze_hub_texts.h"
#include "features/analyze/presentation/widgets/analyze_edge_fade.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "platform/motion_preference.h"
#include "shared/widgets/gestures/pointer_tracker.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

constexpr auto kChipSelectMs = 150ms;
constexpr auto kRowFadeMs = 200ms;
constexpr auto kRowResizeMs = 250ms;
constexpr int kChipHeight = 30;
constexpr int kChipRowHeight = 32;
constexpr double kChipSide = 13;
constexpr double kChipBorder = 1.5;

QFont modeChipFont() { return kitFont(12.5, 700); }

QString modeKey(AnalyzeMode mode) { return QString::number(int(mode)); }

} // namespace

AnalyzeModeChip::AnalyzeModeChip(QString label, bool selected, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _label(std::move(label)), _selected(selected), _selection(new AnimationController(kChipSelectMs, this))
{
    _selection->setValue(selected ? 1.0 : 0.0);
    setFixedHeight(kChipHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(_selection, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    PointerCallbacks callbacks;
    callbacks.tap = std::move(onTap);
    new PointerTracker(this, std::move(callbacks));
}

void AnalyzeModeChip::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    _selection->animateTo(selected ? 1.0 : 0.0, motionDuration(kChipSelectMs));
}

QSize AnalyzeModeChip::sizeHint() const
{
    const double text = QFontMetricsF(modeChipFont()).horizontalAdvance(_label);
    return {int(std::ceil(text + 2 * kChipSide)), kChipHeight};
}

void AnalyzeModeChip::paintEvent(QPaintEvent *)
{
    const double t = _selection->value();
    const QColor fill = lerpColor(AppColors::surface(), AppColors::text(), t);
    const QColor border = lerpColor(AppColors::border(), AppColors::text(), t);
    const QColor label = lerpColor(AppColors::textSecondary(), AppColors::background(), t);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kChipBorder / 2, kChipBorder / 2, -kChipBorder / 2, -kChipBorder / 2);
    painter.setPen(QPen(border, kChipBorder));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(label);
    painter.setFont(modeChipFont());
    painter.drawText(rect(), Qt::AlignCenter, _label);
}

AnalyzeModeChips::AnalyzeModeChips(const AnalyzeQueryState &state, std::function<void(WeightKind)> onWeightKind,
                                   std::function<void(AnalyzeLinkType)> onReferenceType, QWidget *parent)
    : QWidget(parent), _onWeightKind(std::move(onWeightKind)), _onReferenceType(std::move(onReferenceType)),
      _switcher(new AnalyzeSwitcher(kRowFadeMs, kRowResizeMs))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_switcher);
    setState(state);
}

void AnalyzeModeChips::setState(const AnalyzeQueryState &state)
{
    const AnalyzeMode mode = state.mode();
    if (_switcher->key() == modeKey(mode) && _switcher->content()) {
        const QList<AnalyzeModeChip *> shown = chips();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const bool selected = mode == AnalyzeMode::verseWeight
                                      ? (i == 0) == (state.weightKind == WeightKind::interpretive)
                                      : kAnalyzeLinkTypes[size_t(i)] == state.referenceType;
            shown[i]->setSelected(selected);
        }
        return;
    }
    _switcher->show(mode == AnalyzeMode::synthesis ? nullptr : buildRow(state), modeKey(mode));
}

QList<AnalyzeModeChip *> AnalyzeModeChips::chips() const
{
    QWidget *row = _switcher->content();
    return row ? row->findChildren<AnalyzeModeChip *>() : QList<AnalyzeModeChip *>{};
}

QWidget *AnalyzeModeChips::buildRow(const AnalyzeQueryState &state)
{
    auto *strip = new QWidget;
    auto *chips = new QHBoxLayout(strip);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(7);
    QPointer<AnalyzeModeChips> self(this);
    if (state.mode() == AnalyzeMode::verseWeight) {
        for (WeightKind kind : {WeightKind::interpretive, WeightKind::topic})
            chips->addWidget(new AnalyzeModeChip(weightKindLabel(kind), kind == state.weightKind, [self, kind] {
                if (self && self->_onWeightKind)
                    self->_onWeightKind(kind);
            }), 0, Qt::AlignVCenter);
    } else {
        for (AnalyzeLinkType type : kAnalyzeLinkTypes)
            chips->addWidget(new AnalyzeModeChip(analyzeLinkTypeLabel(type), type == state.referenceType, [self, type] {
                if (self && self->_onReferenceType)
                    self->_onReferenceType(type);
            }), 0, Qt::AlignVCenter);
    }
    chips->addStretch(1);
    strip->setFixedHeight(kChipRowHeight);
    auto *scroll = new QScrollArea;
    makePlainHorizontalStrip(*scroll, strip);
    scroll->setFixedHeight(kChipRowHeight);
    AnalyzeEdgeFade::over(scroll, 40);
    return scroll;
}

} // namespace lectorio
