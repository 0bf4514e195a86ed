/*
 * Turns the query's mode into a button and swaps it in through a switcher, or takes it out when
 * there are no passages. Each state passes through setState(), which compares the new text with
 * the one shown and rebuilds only on a difference. A tap runs the action kept in this widget, so a
 * rebuilt button needs no new one from the host.
 */
#include "features/analyze/presentation/widgets/analyze_cta.h"

#include "features/analyze/application/analyze_hub_texts.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/pointer_tracker.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

// Returns the spacing holder, not the button itself. Colours are handed over as functions, not as
// fixed values.
QWidget *ctaButton(const QString &icon, const QString &text, std::function<void()> onTap)
{
    auto *button = new DecoratedBox([] {
        BoxDecoration decoration;
        decoration.color = AppColors::text();
        decoration.radii = CornerRadii::all(15);
        decoration.shadows = {{withAlpha(AppColors::text(), 0.26), QPointF(0, 5), 14, 0}};
        return decoration;
    });
    // button() finds the box by this name, so the two strings must stay equal.
    button->setObjectName(QStringLiteral("analyze-cta"));
    auto *row = paddedRow(button, QMargins(0, 14, 0, 14), 8);
    const ColourRole onButton = [] { return AppColors::background(); };
    row->addStretch(1);
    row->addWidget(new KitIcon(icon, 18, onButton), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(text, {.font = kitFont(15.5, 700), .colour = onButton, .wrap = false}), 0,
                   Qt::AlignVCenter);
    row->addStretch(1);
    button->setCursor(Qt::PointingHandCursor);
    PointerCallbacks callbacks;
    callbacks.tap = std::move(onTap);
    new PointerTracker(button, std::move(callbacks));

    // The 13 pixels above and below belong to the switched content, so they come and go with the
    // button and an empty state leaves no gap.
    auto *spaced = new QWidget;
    auto *column = new QVBoxLayout(spaced);
    column->setContentsMargins(0, 13, 0, 13);
    column->addWidget(button);
    return spaced;
}

} // namespace

AnalyzeCta::AnalyzeCta(const AnalyzeQueryState &state, std::function<void()> onAnalyze, QWidget *parent)
    : QWidget(parent), _onAnalyze(std::move(onAnalyze)), _switcher(new AnalyzeSwitcher(0ms, 250ms))
{
    auto *column = flushColumn(this);
    column->addWidget(_switcher);
    setState(state);
}

void AnalyzeCta::setState(const AnalyzeQueryState &state)
{
    if (state.passages.isEmpty()) {
        _text.clear();
        _icon.clear();
        // Repeated empty states don't start the switcher again.
        if (_switcher->content())
            _switcher->show(nullptr, QString());
        return;
    }
    const QString text = analyzeCtaText(state.mode());
    // A further passage that leaves the mode's text as it was keeps the current button. After an
    // empty state `_text` is cleared, so the next passage builds a new one.
    if (text == _text && _switcher->content())
        return;
    _text = text;
    _icon = analyzeCtaIcon(state.mode());
    // The button's callback may still be held when this widget is gone; the guarded pointer then
    // turns the tap into nothing, as does an empty action.
    QPointer<AnalyzeCta> self(this);
    _switcher->show(ctaButton(_icon, _text, [self] {
                        if (self && self->_onAnalyze)
                            self->_onAnalyze();
                    }),
                    QStringLiteral("cta"));
}

QString AnalyzeCta::text() const { return _text; }

QString AnalyzeCta::icon() const { return _icon; }

QWidget *AnalyzeCta::button() const
{
    QWidget *content = _switcher->content();
    return content ? content->findChild<QWidget *>(QStringLiteral("analyze-cta")) : nullptr;
}

} // namespace lectorio
