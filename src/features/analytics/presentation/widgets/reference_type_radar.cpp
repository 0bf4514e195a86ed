/*
 * Charts the reference mix of one topic over that of all links, with a picker for the topic. A
 * pick stores the topic's id and a store change leaves it alone, but both end in refresh, which
 * derives the picker's entries, the series and the visibility of chart and message from the store.
 * The stored id is the one choice kept between refreshes.
 */
#include "features/analytics/presentation/widgets/reference_type_radar.h"

#include "features/analytics/application/analytics_color.h"
#include "features/analytics/application/study_radar_counts.h"
#include "features/analytics/presentation/widgets/radar_chart.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QComboBox>
#include <QEvent>
#include <QVBoxLayout>

namespace lectorio {

ReferenceTypeRadar::ReferenceTypeRadar(BibleStudyStore &store, QWidget *parent)
    : AnalyticsCardFrame(12, 0, 20, parent), _store(store)
{
    setObjectName(QStringLiteral("ReferenceTypeRadar"));
    QVBoxLayout *body = this->body();
    body->addWidget(new KitText(QStringLiteral("Reference Types by Topic"),
                                {.font = kitFont(18, 700), .colour = &AppColors::text}));
    body->addSpacing(6);
    body->addWidget(new KitText(QStringLiteral("Compare the reference mix of a topic against overall usage."),
                                {.font = kitFont(13), .colour = &AppColors::textSecondary}));
    body->addSpacing(16);
    _picker = makeTopicPicker();
    body->addWidget(_picker);
    body->addSpacing(12);
    _chart = new RadarChart({}, {}, 252, 4);
    _empty = new KitText(QStringLiteral("No reference data available yet."),
                         {.font = kitFont(13), .colour = &AppColors::textMuted});
    body->addWidget(_chart);
    body->addWidget(_empty);
    connect(_picker, &QComboBox::currentIndexChanged, this, &ReferenceTypeRadar::pickTopic);
    _store.onChanged(this, [this] { refresh(); });
    refresh();
}

void ReferenceTypeRadar::pickTopic(int index)
{
    // An index of −1, as when nothing is current, yields an empty id; the earlier choice is then
    // kept.
    const QString id = _picker->itemData(index).toString();
    if (id.isEmpty())
        return;
    _selectedTopicId = id;
    refresh();
}

void ReferenceTypeRadar::changeEvent(QEvent *event)
{
    AnalyticsCardFrame::changeEvent(event);
    // Palette events can arrive before the constructor has made the picker, hence its null default
    // and this check.
    if (_picker && isPaletteChange(event))
        styleTopicPicker(_picker);
}

void ReferenceTypeRadar::refresh()
{
    const QList<Topic> topics = topicsByPassageCount(_store.topics());
    const std::optional<Topic> charted = chartedTopic(topics, _selectedTopicId);
    // The fill must not report a change: the signal leads to pickTopic, which would call refresh
    // again from inside this one.
    fillTopicPicker(_picker, topics, _selectedTopicId);
    _picker->setVisible(!topics.isEmpty());
    const RadarPlan plan = planReferenceTypeRadar(_store.references(), _store.passageTopics(), charted);
    // The colour role lets this series follow the palette at each paint; the topic's series below
    // has a fixed colour.
    QList<RadarSeries> series{{QStringLiteral("Overall"), AppColors::textMuted(), plan.overall, &AppColors::textMuted}};
    // Added last, so the topic is painted over the overall shape. Without a charted topic or
    // values for it, the overall series stands alone.
    if (charted && plan.topic)
        series.push_back({charted->name, QColor::fromRgba(analyticsColorArgb(charted->color)), *plan.topic});
    _chart->setData(plan.labels, series);
    _chart->setVisible(!plan.labels.isEmpty());
    _empty->setVisible(plan.labels.isEmpty());
}

} // namespace lectorio
