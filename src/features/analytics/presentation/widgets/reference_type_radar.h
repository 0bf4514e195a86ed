#pragma once

// "Reference Types by Topic": the reference links that touch one topic
// against all links, on a radar of the most used types.

#include "features/analytics/presentation/widgets/analytics_card_parts.h"

#include <optional>

class QComboBox;

namespace lectorio {

class BibleStudyStore;
class KitText;
class RadarChart;

class ReferenceTypeRadar final : public AnalyticsCardFrame {
    Q_OBJECT
public:
    explicit ReferenceTypeRadar(BibleStudyStore &store, QWidget *parent = nullptr);

    [[nodiscard]] const std::optional<QString> &selectedTopicId() const { return _selectedTopicId; }
    [[nodiscard]] QComboBox *picker() const { return _picker; }
    [[nodiscard]] RadarChart *chart() const { return _chart; }
    [[nodiscard]] KitText *emptyText() const { return _empty; }

protected:
    // The picker's style sheet follows the palette.
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void pickTopic(int index);

    BibleStudyStore &_store;
    std::optional<QString> _selectedTopicId;
    QComboBox *_picker = nullptr;
    RadarChart *_chart;
    KitText *_empty;
};

} // namespace lectorio
