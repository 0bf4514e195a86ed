/*
 * Lays out a title that takes the row's spare width and, when given, a side text beside it that
 * turns into a tappable link if a callback comes with it.
 */
#include "features/analyze/presentation/widgets/analyze_section_header.h"

#include "shared/widgets/gestures/pointer_tracker.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>

namespace lectorio {

AnalyzeSectionHeader::AnalyzeSectionHeader(QString title, std::optional<QString> actionText,
                                           std::function<void()> onAction, QWidget *parent)
    : QWidget(parent), _title(new KitText(std::move(title), {.font = kitFont(16, 800, -0.2), .wrap = false}))
{
    auto *row = flushRow(this, 8);
    row->addWidget(_title, 1, Qt::AlignBottom);
    // Without a side text _action stays null, so callers of action() must check it, and a callback
    // passed alone is dropped.
    if (!actionText)
        return;
    _action = new KitText(*actionText, {.font = kitFont(12.5, 700), .colour = [] { return AppColors::textSecondary(); },
                                        .wrap = false});
    row->addWidget(_action, 0, Qt::AlignBottom);
    // A side text without a callback keeps the normal cursor and gets no tracker.
    if (!onAction)
        return;
    _action->setCursor(Qt::PointingHandCursor);
    PointerCallbacks callbacks;
    callbacks.tap = std::move(onAction);
    new PointerTracker(_action, std::move(callbacks));
}

QString AnalyzeSectionHeader::title() const { return _title->text(); }

} // namespace lectorio
