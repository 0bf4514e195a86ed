/*
 * Shows how a passage's reference types spread over its topics, and details for the type picked in
 * the bars. Constructor, setInput, store changes and picks all lead to refresh, which plans from
 * the store and the held input, feeds the bars and rebuilds the details from scratch. The bars can
 * report a changed pick while they are being fed, so refresh guards itself with a flag and plans a
 * second time if the pick was dropped.
 */
#include "features/analytics/presentation/widgets/topics_by_reference_radar.h"

#include "features/analytics/application/analytics_color.h"
#include "features/analytics/application/topics_by_reference_counts.h"
#include "features/analytics/presentation/widgets/topic_reference_bars.h"
#include "features/analytics/presentation/widgets/topics_by_reference_radar_helpers.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

QColor colorOfText(const QString &text) { return QColor::fromRgba(analyticsColorArgb(text)); }

// The plan carries colours as text; they become real colours only here, on the way to the widget.
QList<ReferenceTypeSeries> barSeriesOf(const TopicsByReferencePlan &plan)
{
    QList<ReferenceTypeSeries> series;
    for (const TopicTypeCounts &one : plan.series)
        series.push_back({one.label, colorOfText(one.colorText), one.values});
    return series;
}

// Returns a widget without a parent; the caller's layout takes it over. The sentence and connected
// passages appear only for a picked type, the occurrence bars in both cases.
QWidget *detailsOf(const TopicsByReferencePlan &plan, const std::optional<QString> &selectedLabel)
{
    auto *details = new QWidget;
    details->setObjectName(QStringLiteral("TopicsByReferenceDetails"));
    auto *column = flushColumn(details, 0);
    if (plan.picked && selectedLabel) {
        const QColor color = colorOfText(referenceTypeColorText(*plan.picked));
        column->addWidget(new SummarySentence(summarySentenceRuns(plan, *selectedLabel), color));
        column->addSpacing(12);
        column->addWidget(analyticsSectionHeader(QStringLiteral("Connected by ") + *selectedLabel));
        column->addSpacing(8);
        QList<ConnectedPassageList::Row> rows;
        rows.reserve(plan.connected.size());
        // The topic names become one string, which the list can wrap over several lines. A passage
        // without topics gives an empty string.
        for (const ConnectedPassageRow &row : plan.connected)
            rows.push_back({row.text, row.topicNames.join(QStringLiteral("  ·  "))});
        column->addWidget(new ConnectedPassageList(std::move(rows), color));
        column->addSpacing(16);
    }
    column->addWidget(analyticsSectionHeader(QStringLiteral("Reference Type Occurrence")));
    column->addSpacing(8);
    QList<AnalyticsBarItem> occurrences;
    for (const ReferenceTypeTally &tally : plan.occurrences)
        occurrences.push_back({referenceTypeDisplayLabel(tally.first), tally.second,
                               colorOfText(referenceTypeColorText(tally.first))});
    column->addWidget(new AnalyticsBarList(std::move(occurrences), plan.barScale));
    return details;
}

} // namespace

TopicsByReferenceRadar::TopicsByReferenceRadar(BibleStudyStore &store, QString passageId,
                                               QList<ReferenceLink> referenceLinks, QStringList topicIds,
                                               QWidget *parent)
    : AnalyticsCardFrame(12, 0, 20, parent), _store(store), _passageId(std::move(passageId)),
      _links(std::move(referenceLinks)), _topicIds(std::move(topicIds))
{
    setObjectName(QStringLiteral("TopicsByReferenceRadar"));
    QVBoxLayout *body = this->body();
    body->addWidget(new KitText(QStringLiteral("Topics by Reference"), {.font = kitFont(18, 700), .colour = &AppColors::text}));
    body->addSpacing(6);
    body->addWidget(new KitText(QStringLiteral("Tap a reference type to see its topic distribution."),
                                {.font = kitFont(13), .colour = &AppColors::textSecondary}));
    body->addSpacing(16);
    _hint = new KitText(QStringLiteral("Tag this passage with topics to see their distribution."),
                        {.font = kitFont(13), .colour = &AppColors::textMuted});
    body->addWidget(_hint);
    // The callback may run inside a call to the bars' setInput as well as on a tap; selectLabel
    // copes with both.
    _bars = new TopicReferenceBars({}, {}, [this](const std::optional<QString> &label) { selectLabel(label); });
    body->addWidget(_bars);
    body->addSpacing(12);
    _store.onChanged(this, [this] { refresh(); });
    refresh();
}

// Replaces the data but keeps the picked label, so a pick survives new input as long as the bars
// do not end it.
void TopicsByReferenceRadar::setInput(QString passageId, QList<ReferenceLink> referenceLinks, QStringList topicIds)
{
    _passageId = std::move(passageId);
    _links = std::move(referenceLinks);
    _topicIds = std::move(topicIds);
    refresh();
}

void TopicsByReferenceRadar::selectLabel(const std::optional<QString> &label)
{
    _selectedLabel = label;
    // During a refresh only the label is stored. Starting another refresh here would feed the bars
    // again while the outer call is still doing so.
    if (!_refreshing)
        refresh();
}

// Feeding the bars comes before building the details, because it can change _selectedLabel and so
// what the details must show.
void TopicsByReferenceRadar::refresh()
{
    _refreshing = true;
    TopicsByReferencePlan plan = planTopicsByReference(_store, _passageId, _links, _topicIds, _selectedLabel);
    // New bars without the picked type end the pick (reported back here).
    _bars->setInput(plan.rowNames, barSeriesOf(plan));
    // The first plan was made with a pick that the bars have just ended. For example, if a type is
    // picked and new links no longer contain it, the label is now empty while plan.picked is still
    // set; planning again removes the drill-down.
    if (!_selectedLabel && plan.picked)
        plan = planTopicsByReference(_store, _passageId, _links, _topicIds, _selectedLabel);
    _refreshing = false;
    // Deleting the widget also takes it out of the layout, and on the first run the pointer is
    // null, which delete accepts. It is reset at once because an empty plan returns below without
    // new details, and details() would otherwise hand out a dead pointer.
    delete _details;
    _details = nullptr;
    // Tells apart the two reasons for having nothing to draw: a tagged passage lacks links, an
    // untagged one lacks topics.
    _hint->setText(plan.tagged ? QStringLiteral("Link this passage to others to see its topics by reference.")
                               : QStringLiteral("Tag this passage with topics to see their distribution."));
    _hint->setVisible(plan.empty);
    _bars->setVisible(!plan.empty);
    if (plan.empty)
        return;
    _details = detailsOf(plan, _selectedLabel);
    body()->addWidget(_details);
    // A child added to a parent already on screen is not visible yet; this shows it without
    // waiting for the event loop.
    _details->show();
}

} // namespace lectorio
