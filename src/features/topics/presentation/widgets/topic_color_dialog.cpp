/*
 * Draws and drives an HSV colour picker, and wraps it in a modal dialog that yields a hex string.
 * The picker holds hue, saturation and value as fractions from 0 to 1; a press or drag changes
 * them in _pick, which repaints and reports the new colour. In the dialog that report overwrites a
 * colour shared with the Select handler, which turns it into text when pressed. Cancel closes
 * without a value.
 */
#include "features/topics/presentation/widgets/topic_color_dialog.h"

#include "features/topics/application/topic_detail_model.h"
#include "features/topics/presentation/widgets/topic_form_parts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/closed_with.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace lectorio {
namespace {

constexpr int kHsvGap = 14;

} // namespace

QString topicColorHex(const QColor &colour)
{
    // Width 2 with a '0' fill keeps small channels at two digits: (0, 212, 170) becomes "#00D4AA",
    // not "#0D4AA". Alpha is dropped.
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

TopicHsvPicker::TopicHsvPicker(QColor start, std::function<void(const QColor &)> onChanged, QWidget *parent)
    : QWidget(parent), _onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("TopicHsvPicker"));
    float alpha = 1;
    start.toHsv().getHsvF(&_hue, &_saturation, &_value, &alpha);
    // Qt reports hue -1 for greys, which have none. Raising it to 0 keeps the hue knob on the
    // strip and the square's gradient valid.
    _hue = std::max(0.0f, _hue);
    setFixedSize(kWidth, kWidth + kHsvGap + kHueHeight);
}

void TopicHsvPicker::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF area(0, 0, kWidth, kWidth);
    QPainterPath clip;
    clip.addRoundedRect(area, 8, 8);
    painter.save();
    painter.setClipPath(clip);
    // Two layers make the square: white to the pure hue from left to right, then transparent to
    // black from top to bottom. The colour under a point thus has saturation x / kWidth and value
    // 1 - y / kWidth, the same mapping _pick uses.
    QLinearGradient saturation(area.topLeft(), area.topRight());
    saturation.setColorAt(0, Qt::white);
    saturation.setColorAt(1, QColor::fromHsvF(_hue, 1, 1));
    painter.fillRect(area, saturation);
    QLinearGradient value(area.topLeft(), area.bottomLeft());
    value.setColorAt(0, QColor(0, 0, 0, 0));
    value.setColorAt(1, Qt::black);
    painter.fillRect(area, value);
    painter.restore();
    // Drawn after restore(), so the rounded clip of the square does not cut the knob off in the
    // corners.
    const QPointF knob(_saturation * kWidth, (1 - _value) * kWidth);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(colour());
    painter.drawEllipse(knob, 8, 8);
    const QRectF hue(0, kWidth + kHsvGap, kWidth, kHueHeight);
    QLinearGradient hues(hue.topLeft(), hue.topRight());
    // Seven stops 60 degrees apart suffice, because between neighbouring stops a single RGB
    // channel changes, and it does so linearly.
    for (int i = 0; i <= 6; ++i)
        hues.setColorAt(i / 6.0, QColor::fromHsvF(std::min(0.9999, i / 6.0), 1, 1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(hues);
    painter.drawRoundedRect(hue, kHueHeight / 2.0, kHueHeight / 2.0);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor::fromHsvF(_hue, 1, 1));
    painter.drawEllipse(QPointF(_hue * kWidth, hue.center().y()), kHueHeight / 2.0 + 1, kHueHeight / 2.0 + 1);
}

void TopicHsvPicker::mousePressEvent(QMouseEvent *event) { _pick(event->position(), true); }

// Mouse tracking is left off, so moves arrive only while a button is held, after a press has set
// _onHue.
void TopicHsvPicker::mouseMoveEvent(QMouseEvent *event) { _pick(event->position(), false); }

void TopicHsvPicker::_pick(const QPointF &at, bool start)
{
    // The press alone decides which control is dragged, so a drag that strays into the other area
    // keeps changing the first one. The border is the middle of the gap: with a width of 300 and a
    // gap of 14, y above 307 means the hue strip.
    if (start)
        _onHue = at.y() > kWidth + kHsvGap / 2.0;
    // Positions outside the widget occur during a drag and are clamped to the edge. In the square,
    // (150, 75) gives saturation 0.5 and value 0.75.
    const auto fraction = [](double value) { return float(std::clamp(value / kWidth, 0.0, 1.0)); };
    if (_onHue) {
        _hue = std::min(0.9999f, fraction(at.x()));
    } else {
        _saturation = fraction(at.x());
        _value = 1 - fraction(at.y());
    }
    update();
    if (_onChanged)
        _onChanged(colour());
}

QCoro::Task<std::optional<QString>> pickTopicColorHex(QPointer<QWidget> context, QString current)
{
    // Text that does not parse as a colour starts the picker at the primary colour instead.
    const std::optional<quint32> argb = topicColorOf(current);
    const QColor start = argb ? QColor::fromRgba(*argb) : AppColors::primary();
    BarrierDialogOptions options;
    options.maxWidth = 360;
    std::function<QWidget *(BarrierDialog &)> build = [start](BarrierDialog &dialog) -> QWidget * {
        auto *panel = new QWidget;
        panel->setObjectName(QStringLiteral("TopicColorDialog"));
        fillBackground(*panel, AppColors::surface());
        auto *column = paddedColumn(panel, QMargins(20, 20, 20, 12), 14);
        column->addWidget(new KitText(QStringLiteral("Pick a color"), {.font = kitFont(18, 700), .wrap = false}));
        // Shared by both lambdas, which outlive this builder call. It begins as the start colour,
        // so Select without touching the picker returns that colour.
        auto chosen = std::make_shared<QColor>(start);
        column->addWidget(new TopicHsvPicker(start, [chosen](const QColor &colour) { *chosen = colour; }), 0,
                          Qt::AlignHCenter);
        auto *actions = new QHBoxLayout;
        actions->addStretch(1);
        QPointer<BarrierDialog> guard(&dialog);
        QPushButton *cancel = topicTextButton(QStringLiteral("Cancel"), AppColors::primary());
        QObject::connect(cancel, &QPushButton::clicked, panel, [guard] {
            if (guard)
                guard->close();
        });
        QPushButton *select = topicTextButton(QStringLiteral("Select"), AppColors::primary(), true);
        QObject::connect(select, &QPushButton::clicked, panel, [guard, chosen] {
            if (guard)
                guard->close(topicColorHex(*chosen));
        });
        actions->addWidget(cancel);
        actions->addWidget(select);
        column->addLayout(actions);
        return panel;
    };
    co_return co_await closedWith<QString>(showBarrierDialog(std::move(context), std::move(build), options));
}

} // namespace lectorio
