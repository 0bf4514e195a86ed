#pragma once

// "Topics by Reference": how one saved passage's reference types spread over
// its topics, how often each type occurs, and what a picked type connects.

#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "models/study/reference_link.h"

#include <QStringList>

#include <optional>

namespace lectorio {

class BibleStudyStore;
class KitText;
class TopicReferenceBars;

class TopicsByReferenceRadar final : public AnalyticsCardFrame {
    Q_OBJECT
public:
    TopicsByReferenceRadar(BibleStudyStore &store, QString passageId, QList<ReferenceLink> referenceLinks,
                           QStringList topicIds, QWidget *parent = nullptr);

    // The host's new data.
    void setInput(QString passageId, QList<ReferenceLink> referenceLinks, QStringList topicIds);

    [[nodiscard]] const std::optional<QString> &selectedLabel() const { return _selectedLabel; }
    [[nodiscard]] TopicReferenceBars *bars() const { return _bars; }
    [[nodiscard]] KitText *hint() const { return _hint; }
    [[nodiscard]] QWidget *details() const { return _details; }

private:
    void refresh();
    void selectLabel(const std::optional<QString> &label);

    BibleStudyStore &_store;
    QString _passageId;
    QList<ReferenceLink> _links;
    QStringList _topicIds;
    std::optional<QString> _selectedLabel;
    bool _refreshing = false;
    KitText *_hint;
    TopicReferenceBars *_bars;
    QWidget *_details = nullptr;
};

} // namespace lectorio
