#pragma once

// One connection of a topic as a pill: a dot filled when the shared verses
// are mostly cited by theologians (hollow when mostly AI-tagged), the other
// topic's name and the number of shared verses.

#include "features/topic_orbit/domain/topic_cloud.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QSet>

#include <functional>
#include <optional>

namespace lectorio {

class TopicCloudLinkChip final : public TapSurface {
    Q_OBJECT
public:
    TopicCloudLinkChip(TopicCloudLink link, QString name, std::function<void()> onTap, bool visited = false,
                       std::function<void(bool inside)> onHover = {}, QWidget *parent = nullptr);

    [[nodiscard]] const TopicCloudLink &link() const { return _link; }
    [[nodiscard]] bool filledDot() const { return !_link.mostlyAiTagged(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TopicCloudLink _link;
    QString _name;
    bool _visited;
    std::function<void(bool)> _onHover;
};

// A wrapping row of one chip per link of the node whose topic is in the cloud, in link order:
// a tap passes the topic's id on; `visited` dims names; `onSpotlight` hears the pointer come and go.
struct TopicCloudLinkChipRow {
    QWidget *row = nullptr;
    QList<TopicCloudLinkChip *> chips;
};
[[nodiscard]] TopicCloudLinkChipRow topicCloudLinkChipRow(
    const TopicCloud &cloud, const TopicCloudNode &node, std::function<void(const QString &id)> onTap,
    QWidget *parent, const QSet<QString> &visited = {},
    std::function<void(const std::optional<QString> &id)> onSpotlight = {});

// "Numbers are shared verses. A filled dot means …", under every row of link chips.
inline const QString kTopicCloudLinkFinePrint = QStringLiteral(
    "Numbers are shared verses. A filled dot means at least a quarter of them are cited by theologians.");

// What assistive technology hears of a chip: "<name>, <shared> shared verses, mostly cited".
[[nodiscard]] QString topicCloudLinkChipLabel(const TopicCloudLink &link, const QString &name);

} // namespace lectorio
