/*
 * Builds a chapter or verse stage once from its spec: a back button, title and label, an optional
 * insights row, then either a progress ring, a failure line or a number grid. Everything sits in
 * one scroll area, and taps leave through the actions. The one change made after construction is
 * setHiddenNumber(), which blanks or restores cells of the existing grid.
 */
#include "features/passage_picker/presentation/widgets/passage_picker_sub_selector.h"

#include "features/passage_picker/presentation/widgets/passage_picker_parts.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kPickerStageInset = 16;
constexpr int kPickerStageGap = 4;

QWidget *pickerDivider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    fillBackground(*line, AppColors::border());
    return line;
}

} // namespace

PickerSubSelectorView::PickerSubSelectorView(const PickerSubSelectorSpec &spec, const PickerSubSelectorActions &actions,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PickerSubSelectorView"));
    auto *outer = flushColumn(this);
    // The back button and title are part of the scrolled content too, so they move with the
    // numbers, and preferredHeight() needs to ask only this widget.
    _content = new QWidget;
    auto *layout = paddedColumn(_content, QMargins(kPickerStageInset, 12, kPickerStageInset, kPickerStageInset), 0);

    auto *backRow = new QHBoxLayout;
    _back = new PickerRoundButton(QStringLiteral("chevron_left"), QStringLiteral("Back"), actions.back);
    backRow->addWidget(_back);
    backRow->addStretch();
    layout->addLayout(backRow);
    layout->addSpacing(8);

    auto *titleRow = new QHBoxLayout;
    _title = new KitText(spec.title, {.font = kitFont(22, 700), .colour = &AppColors::text, .wrap = false});
    _title->setObjectName(QStringLiteral("PickerStageTitle"));
    // Together with the stretch after it, this keeps the label no wider than its text, so its
    // right edge is the end of the title, which is where the flying chapter number lands. An
    // expanding label would put that edge at the far side of the panel.
    _title->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    titleRow->addWidget(_title);
    titleRow->addStretch();
    layout->addLayout(titleRow);
    layout->addSpacing(4);
    layout->addWidget(new KitText(spec.label.toUpper(), {.font = kitFont(12, 600, 1.2), .colour = &AppColors::textMuted,
                                                         .wrap = false}));
    layout->addSpacing(12);
    layout->addWidget(pickerDivider());
    layout->addSpacing(12);
    // Without a link, both the row and the gap below it are left out, so the numbers follow the
    // divider directly.
    if (spec.insights) {
        _insights = new PickerInsightsRow(*spec.insights, actions.openInsights);
        layout->addWidget(_insights);
        layout->addSpacing(12);
    }
    // Loading takes precedence over failure, so a retry shows the ring even if the failed flag is
    // still set. No grid is created in either case.
    if (spec.loading) {
        layout->addWidget(pickerProgress());
    } else if (spec.failed) {
        layout->addWidget(pickerFailure(QStringLiteral("Couldn't load this book's chapters."), actions.retry));
    } else {
        // The hidden number goes in with the spec, so that cell is already blank at its first
        // paint and does not flash before setHiddenNumber() could be called.
        _grid = new PickerNumberGrid({.count = spec.numberCount,
                                      .look = PickerNumberCell::Look::stage,
                                      .gap = kPickerStageGap,
                                      .hidden = spec.hiddenNumber},
                                     actions.numberTapped);
        _grid->setObjectName(QStringLiteral("PickerStageGrid"));
        layout->addWidget(_grid);
    }
    // Keeps the content at the top when the viewport is taller than it needs.
    layout->addStretch();

    _scroll = new QScrollArea;
    makeFramelessVerticalScroll(*_scroll);
    // The panel's own colour shows through: no light viewport or bar over the dark sheet.
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setWidget(_content);
    // Set after setWidget, which turns the content's fill on.
    _content->setAutoFillBackground(false);
    outer->addWidget(_scroll);
}

// While the stage shows the ring or the failure line there is no grid, and the call does nothing;
// the number is not remembered for later.
void PickerSubSelectorView::setHiddenNumber(std::optional<int> number)
{
    if (!_grid)
        return;
    // Every cell is visited, so the one hidden before comes back without being tracked. Passing 5
    // leaves only cell 5 blank, and an empty optional equals no cell's number, so all of them
    // show.
    for (PickerNumberCell *cell : _grid->cells())
        cell->setNumberHidden(cell->number() == number);
}

// Uses the content's hint, not the scroll area's, because the scroll area's own hint does not
// stand for the full height of what it scrolls.
int PickerSubSelectorView::preferredHeight() const { return _content->sizeHint().height(); }

PickerInsightsRow::PickerInsightsRow(const PickerInsightsLink &link, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("PickerInsightsRow"));
    const QString title = QStringLiteral("Overview of ") + link.bookName;
    const QString subtitle = QStringLiteral("Key terms, topics and where they cluster");
    auto *layout = paddedRow(this, QMargins(14, 12, 12, 12), 12);
    layout->addWidget(new KitIcon(QStringLiteral("insights"), 22, &AppColors::primary), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(title, {.font = kitFont(15, 600), .colour = &AppColors::text, .wrap = false}));
    texts->addWidget(new KitText(subtitle, {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false}));
    // The text column takes all the spare width, which pushes the chevron to the right edge.
    layout->addLayout(texts, 1);
    layout->addWidget(new KitIcon(QStringLiteral("chevron_right"), 20, &AppColors::textMuted), 0, Qt::AlignVCenter);
    // Title and subtitle are joined into one label for the row, such as "Overview of Genesis. Key
    // terms, topics and where they cluster".
    setSemantics(this, title + QStringLiteral(". ") + subtitle, true);
}

// Draws only the background; Qt paints the icons and texts afterwards, as child widgets, on top of
// it. The outline comes after the pressed tint, so the tint does not darken the border.
void PickerInsightsRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QPainterPath box = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(12));
    painter.fillPath(box, AppColors::surfaceLight());
    if (isPressed())
        painter.fillPath(box, withAlpha(AppColors::text(), 0.06));
    painter.setPen(QPen(AppColors::borderLight(), 1));
    painter.drawPath(box);
}

} // namespace lectorio
