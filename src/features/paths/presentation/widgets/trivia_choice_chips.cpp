/*
 * Shows choices as pills and reports the index of a tapped one without selecting it. The owner
 * answers through select(), which gives each pill its new state, and a pill whose state changed
 * then runs its fill animation. Every step of that animation repaints the pill, with fill, outline
 * and text blended by the same fraction. The template in the header turns indexes into values and
 * back.
 */
#include "features/paths/presentation/widgets/trivia_choice_chips.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QPainter>

namespace lectorio {

namespace {

constexpr int kTriviaChipSpacing = 8;
constexpr int kTriviaChipHeight = 36;
constexpr int kTriviaChipPadding = 16;
constexpr double kTriviaChipFontSize = 14;

} // namespace

TriviaChoicePill::TriviaChoicePill(QString label, bool selected, QWidget *parent)
    : QAbstractButton(parent), _selected(selected), _fill(new AnimationController(std::chrono::milliseconds(200), this))
{
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Set before the signal is connected, so a pill that starts selected appears filled at once
    // instead of animating in.
    _fill->setValue(selected ? 1 : 0);
    connect(_fill, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void TriviaChoicePill::setSelected(bool selected)
{
    // Runs even when the selection is unchanged, so the button's checked flag cannot drift from
    // _selected. The animation below starts only on a real change.
    setChecked(selected);
    if (selected == _selected)
        return;
    _selected = selected;
    if (selected)
        _fill->forward();
    else
        _fill->reverse();
}

QSize TriviaChoicePill::sizeHint() const
{
    // Must be the font paintEvent() uses, or the label would not fit its padding. The width is the
    // text plus 16 px on each side.
    const QFontMetrics metrics(kitFont(kTriviaChipFontSize, QFont::DemiBold));
    return {metrics.horizontalAdvance(text()) + 2 * kTriviaChipPadding, kTriviaChipHeight};
}

void TriviaChoicePill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double fill = _fill->value();
    // The half-pixel inset keeps the 1 px outline inside the widget. At the 36 px height the box
    // is 35 high, and a radius of 17.5 makes the ends round.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor primary = AppColors::primary();
    painter.setPen(QPen(lerpColor(AppColors::border(), primary, fill), 1));
    painter.setBrush(lerpColor(AppColors::surface(), primary, fill));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(lerpColor(AppColors::text(), legibleOn(primary), fill));
    painter.setFont(kitFont(kTriviaChipFontSize, QFont::DemiBold));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

// A selectedIndex that matches no pill, such as the -1 that indexOf gives for an unknown value,
// starts with nothing selected.
TriviaChoiceChipsBase::TriviaChoiceChipsBase(const QStringList &labels, int selectedIndex,
                                             std::function<void(int)> onSelected, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = flushWrap(this, kTriviaChipSpacing, kTriviaChipSpacing);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto *pill = new TriviaChoicePill(labels.at(i), i == selectedIndex, this);
        pill->setObjectName(QStringLiteral("TriviaChoicePill_") + labels.at(i));
        layout->addWidget(pill);
        _pills.append(pill);
        // Qt has already toggled a checkable button when clicked is emitted, so the flag is put
        // back before the owner is told. Each closure holds its own index.
        connect(pill, &QAbstractButton::clicked, this, [this, onSelected, pill, index = int(i)] {
            // The look follows the owner's state, not the click.
            pill->setChecked(pill->isSelected());
            if (onSelected)
                onSelected(index);
        });
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Gives -1 when no pill is selected.
int TriviaChoiceChipsBase::selectedIndex() const
{
    for (qsizetype i = 0; i < _pills.size(); ++i)
        if (_pills.at(i)->isSelected())
            return int(i);
    return -1;
}

// An index outside the list clears the whole row. The owner's callback is not run, since changing
// the checked state in code does not emit clicked.
void TriviaChoiceChipsBase::select(int index)
{
    for (qsizetype i = 0; i < _pills.size(); ++i)
        _pills.at(i)->setSelected(i == index);
}

} // namespace lectorio
