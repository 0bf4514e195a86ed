#pragma once

// The card under the narrow topic cloud about the focused topic: how it was
// reached from the previous one, its verses and grounding, the topics it
// connects to as chips, and "Open topic". Without a topic it asks for a tap.

#include "features/topic_orbit/domain/topic_cloud.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class TopicCloudLinkChip;

struct TopicsCloudCardInputs {
    TopicCloudPtr cloud;
    const TopicCloudNode *node = nullptr;     // the focused topic, or none
    std::optional<QString> description;       // of the study topic with the same id
    const TopicCloudNode *previous = nullptr; // visited just before the focused one
};

struct TopicsCloudCardActions {
    std::function<void(const QString &id)> onFocus;
    std::function<void(const QString &id)> onOpen;
    std::function<void(const TopicCloudVerse &)> onVerse;
};

// A small pill with a leading icon and a label ("Gen 1:1", "Open topic").
class TopicsCloudPill final : public TapSurface {
    Q_OBJECT
public:
    struct Look {
        QString leadingIcon;
        QString trailingIcon;
        QColor text;
        bool framed = true; // a bordered surface pill; false is a bare text button
    };

    TopicsCloudPill(QString label, Look look, QString spokenLabel, std::function<void()> onTap,
                    QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    Look _look;
};

// "From <name>", the link's summary and its example verses.
class TopicsCloudRelation final : public QWidget {
    Q_OBJECT
public:
    TopicsCloudRelation(const QString &fromName, const TopicCloudLink &link,
                        std::function<void(const TopicCloudVerse &)> onVerse, QWidget *parent = nullptr);

    [[nodiscard]] QList<TopicsCloudPill *> verseChips() const { return _verses; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<TopicsCloudPill *> _verses;
};

class TopicsCloudCard final : public QWidget {
    Q_OBJECT
public:
    TopicsCloudCard(TopicsCloudCardInputs inputs, TopicsCloudCardActions actions, QWidget *parent = nullptr);

    [[nodiscard]] TopicsCloudRelation *relation() const { return _relation; }
    [[nodiscard]] const QList<TopicCloudLinkChip *> &chips() const { return _chips; }
    [[nodiscard]] TopicsCloudPill *openButton() const { return _open; }
    // Every text the card shows, in order.
    [[nodiscard]] QStringList texts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TopicsCloudRelation *_relation = nullptr;
    QList<TopicCloudLinkChip *> _chips;
    TopicsCloudPill *_open = nullptr;
};

// The link between the previous and the focused topic: the previous topic's, else the focused one's.
[[nodiscard]] const TopicCloudLink *topicsCloudRelationLink(const TopicCloud &cloud, const QString &previous,
                                                             const QString &focused);

} // namespace lectorio
