/*
 * Shows one group of analytics views as a full screen with a back bar above a scrolling column. A
 * view name is mapped by configForView to a title and a list of view kinds, and the constructor
 * has buildView create a widget for each kind, in that order. The widgets are built once, in the
 * constructor, from the store and text service passed in.
 */
#include "features/analytics/presentation/screens/analytics_focus_screen.h"

#include "features/analytics/presentation/widgets/reference_insights.h"
#include "features/analytics/presentation/widgets/reference_type_radar.h"
#include "features/analytics/presentation/widgets/topic_circular_network.h"
#include "features/analytics/presentation/widgets/topic_heatmap.h"
#include "features/analytics/presentation/widgets/topic_reference_heatmap.h"
#include "features/analytics/presentation/widgets/topic_testament_radar.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// The widgets are created without a parent; the constructor's column layout gives them one when
// they are added. A new AnalyticsView value needs its own case, or the result is null.
QWidget *buildView(AnalyticsView view, BibleStudyStore &store, BibleJsonService &text)
{
    switch (view) {
    case AnalyticsView::referenceInsights: return new ReferenceInsights(store);
    case AnalyticsView::referenceTypeRadar: return new ReferenceTypeRadar(store);
    case AnalyticsView::topicNetwork:
        return new TopicCircularNetwork(store, TopicNetworkSettings{.minLinkCount = 1, .maxTopics = 12, .maxSide = 380});
    case AnalyticsView::topicTestamentRadar:
        return new TopicTestamentRadar(store, bibleJsonKjvIndex(text));
    case AnalyticsView::topicHeatmap:
        return new TopicHeatmap(store, bibleJsonKjvIndex(text));
    case AnalyticsView::topicReferenceHeatmap: return new TopicReferenceHeatmap(store);
    }
    return nullptr;
}

} // namespace

// Names that match none of the three comparisons, an empty one included, end in Topic Links.
AnalyticsFocusConfig configForView(const QString &view)
{
    using V = AnalyticsView;
    if (view == QLatin1String("references"))
        return {QStringLiteral("Reference Patterns"), {V::referenceInsights, V::referenceTypeRadar}};
    if (view == QLatin1String("network"))
        return {QStringLiteral("Topic Network"), {V::topicNetwork}};
    if (view == QLatin1String("heatmap"))
        return {QStringLiteral("Heatmaps"), {V::topicTestamentRadar, V::topicHeatmap}};
    return {QStringLiteral("Topic Links"), {V::topicReferenceHeatmap}};
}

// Only an empty parameter becomes "references"; an unknown name passes through unchanged and
// reaches the fallback of configForView.
QString focusViewOrDefault(const QString &parameter)
{
    return parameter.isEmpty() ? QStringLiteral("references") : parameter;
}

AnalyticsFocusScreen::AnalyticsFocusScreen(QString view, BibleStudyStore &store, BibleJsonService &text, Router &router,
                                           QWidget *parent)
    : QWidget(parent), _view(std::move(view)), _router(&router), _scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("AnalyticsFocusScreen"));
    // Reads the member, because the view parameter has already been moved from.
    const AnalyticsFocusConfig config = configForView(_view);
    _title = config.title;
    auto *layout = flushColumn(this, 0);

    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("AnalyticsFocusBar"));
    bar->setFixedHeight(56);
    auto *barRow = paddedRow(bar, QMargins(8, 0, 16, 0), 4);
    // The callback holds its own copy of _router rather than this, and tests it before going back.
    _back = new RoundIconButton(QStringLiteral("arrow_back"), 24, 44, QStringLiteral("Back"), true, [router = _router] {
        if (router)
            router->pop();
    });
    _back->setObjectName(QStringLiteral("AnalyticsFocusBack"));
    barRow->addWidget(_back, 0, Qt::AlignVCenter);
    // The stretch of 1 gives the title all the width the button leaves.
    barRow->addWidget(new KitText(_title, {.font = kitFont(20, 700), .colour = &AppColors::text, .wrap = false}), 1,
                      Qt::AlignVCenter);
    layout->addWidget(bar);

    _scroll->setObjectName(QStringLiteral("AnalyticsFocusList"));
    makePlainVerticalScroll(*_scroll);
    auto *content = new QWidget;
    // Without a fill of its own, the content lets the background drawn by paintEvent show through.
    content->setAutoFillBackground(false);
    auto *column = paddedColumn(content, QMargins(20, 8, 20, 32), 0);
    for (AnalyticsView kind : config.views) {
        QWidget *widget = buildView(kind, store, text);
        _views.push_back(widget);
        column->addWidget(widget);
    }
    // Takes up spare height, so a short list of views stays at the top instead of being spread
    // out.
    column->addStretch(1);
    // The content already has its layout at this point, which QScrollArea needs to show it; from
    // here on the scroll area owns it.
    _scroll->setWidget(content);
    // The bar's height is fixed, so the list takes all the height that remains.
    layout->addWidget(_scroll, 1);
}

// Fills the whole widget and asks AppColors for the colour at every paint, so no colour is stored
// here.
void AnalyticsFocusScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::scaffold());
}

} // namespace lectorio
