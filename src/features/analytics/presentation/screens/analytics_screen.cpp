/*
 * Builds the Analytics landing column once, in the constructor, from a fixed table of lenses.
 * After that the screen itself only recomputes its margins, on each resize, while the summary row
 * follows the store on its own. A tap runs from a card's callback to the router as a plain path,
 * so this code needs no knowledge of the lens screens.
 */
#include "features/analytics/presentation/screens/analytics_screen.h"

#include "features/analytics/presentation/screens/analytics_screen_widgets.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/shell_layout.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

struct LensEntry {
    const char *icon;
    const char *title;
    const char *description;
    const char *location;
};

// The order here is the order on screen. The last part of a location is the view key, which is
// compared exactly, so a misspelt one would open the fallback lens instead of failing.
constexpr LensEntry kLenses[] = {
    {"compare_arrows", "Reference Patterns", "See which reference types and tags dominate your study graph.",
     "/analytics/references"},
    {"hub", "Topic Network", "Inspect the strongest topic co-occurrence relationships.", "/analytics/network"},
    {"grid_view", "Heatmaps", "Track topic distribution by testament and by biblical book.", "/analytics/heatmap"},
    {"account_tree_outlined", "Topic Links", "See which reference types cluster most often inside each topic.",
     "/analytics/topic-links"},
};

} // namespace

AnalyticsScreen::AnalyticsScreen(BibleStudyStore &store, Router &router, QWidget *parent)
    : QWidget(parent), _router(&router), _scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("AnalyticsScreen"));
    auto *outer = flushColumn(this);
    outer->addWidget(_scroll);
    _scroll->setObjectName(QStringLiteral("AnalyticsScreenList"));
    makeFramelessVerticalScroll(*_scroll);
    _scroll->viewport()->setAutoFillBackground(false);

    // The content gets its layout and children before setWidget below, which a scroll area needs
    // in order to show them; setWidget then takes ownership.
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    _column = new QVBoxLayout(content);
    _column->setSpacing(0);
    _column->addWidget(new PageHeader(QStringLiteral("Analytics"), 28, router));
    _column->addSpacing(18);
    _summary = new AnalyticsSummaryRow(store);
    _column->addWidget(_summary);
    _column->addSpacing(20);
    bool first = true;
    for (const LensEntry &lens : kLenses) {
        if (!first)
            _column->addSpacing(12);
        first = false;
        const QString location = QString::fromLatin1(lens.location);
        auto *card = new AnalyticsFocusCard(QString::fromLatin1(lens.icon), QString::fromUtf8(lens.title),
                                            QString::fromUtf8(lens.description), [guard = _router, location] {
                                                // The guarded pointer makes a tap do nothing once
                                                // the router is gone. The location is captured by
                                                // value because the loop's string ends with each
                                                // pass.
                                                if (guard)
                                                    guard->push(location);
                                            });
        _cards.push_back(card);
        _column->addWidget(card);
    }
    _column->addSpacing(12);
    _guide = new AnalyticsGuideCard;
    _column->addWidget(_guide);
    // Spare height goes to the stretch, so the cards stay together at the top.
    _column->addStretch(1);
    _scroll->setWidget(content);
    applyPadding();
}

void AnalyticsScreen::applyPadding()
{
    // Insets can be fractional: rounding turns 19.6 into 20, where a plain cast would give 19.
    const QMarginsF inset = shellContentPadding(ShellMetrics::of(this), 32, 20, 8, 20);
    _column->setContentsMargins(int(std::lround(inset.left())), int(std::lround(inset.top())),
                                int(std::lround(inset.right())), int(std::lround(inset.bottom())));
}

void AnalyticsScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The narrow layout leaves room at the end for its bottom bar.
    applyPadding();
}

} // namespace lectorio
