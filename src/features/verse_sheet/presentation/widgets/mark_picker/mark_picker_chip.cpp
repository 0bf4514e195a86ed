#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_chip.h"

#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kMarkChipPadX = 12.0;
constexpr double kChipDotSize = 9.0;
constexpr double kChipDotGap = 6.0;

QFont markChipFont() { return kitFont(12, 600); }

double markChipLabelWidth(const QString &label)
{
    return std::min(MarkPickerChip::kMaxLabelWidth, QFontMetricsF(markChipFont()).horizontalAdvance(label));
}

} // namespace

MarkPickerChip::MarkPickerChip(QString label, bool selected, std::function<void()> onTap, std::optional<QColor> dot,
                               QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _selected(selected), _dot(std::move(dot))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, _label, true);
    setSemanticsSelected(this, _selected);
}

QSize MarkPickerChip::sizeHint() const
{
    const double dot = _dot ? kChipDotSize + kChipDotGap : 0.0;
    return {int(std::ceil(2 * kMarkChipPadX + dot + markChipLabelWidth(_label))), kHeight};
}

void MarkPickerChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    paintPill(painter, box, _selected ? AppColors::surface() : AppColors::background(),
              _selected ? AppColors::primary() : AppColors::border(), _selected ? 1.5 : 1.0);
    double x = kMarkChipPadX;
    if (_dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*_dot);
        painter.drawEllipse(QRectF(x, (height() - kChipDotSize) / 2.0, kChipDotSize, kChipDotSize));
        x += kChipDotSize + kChipDotGap;
    }
    const QFont font = markChipFont();
    const QString shown = QFontMetricsF(font).elidedText(_label, Qt::ElideRight, kMaxLabelWidth);
    painter.setFont(font);
    painter.setPen(_selected ? AppColors::text() : AppColors::textSecondary());
    painter.drawText(QRectF(x, 0, width() - x - kMarkChipPadX + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

MarkChipRow::MarkChipRow(QWidget *parent) : QScrollArea(parent), _strip(new QWidget), _layout(new QHBoxLayout(_strip))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    _strip->setAutoFillBackground(false);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(kGap);
    _layout->addStretch(1);
    setWidget(_strip);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MarkChipRow::addChip(MarkPickerChip *chip)
{
    chip->setParent(_strip);
    _layout->insertWidget(_layout->count() - 1, chip, 0, Qt::AlignVCenter);
}

QList<MarkPickerChip *> MarkChipRow::chips() const
{
    QList<MarkPickerChip *> out;
    for (int i = 0; i < _layout->count(); ++i)
        if (auto *chip = qobject_cast<MarkPickerChip *>(_layout->itemAt(i)->widget()))
            out.append(chip);
    return out;
}

MarkPickerChip *MarkChipRow::chip(const QString &label) const
{
    for (MarkPickerChip *chip : chips())
        if (chip->label() == label)
            return chip;
    return nullptr;
}

void MarkChipRow::wheelEvent(QWheelEvent *event)
{
    // A mouse wheel moves the row sideways.
    const QPoint delta = event->angleDelta();
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
    event->accept();
}

} // namespace lectorio
