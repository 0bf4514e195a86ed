#pragma once

// "How the map is drawn": what the spheres, lines and places of the topic map
// mean, and three figures of the cloud; it hangs below the map's info button.

#include "features/topic_orbit/domain/topic_cloud.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class TopicsMapInfoCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 340;

    TopicsMapInfoCard(const TopicCloud &cloud, std::function<void()> onClose, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *closeButton() const { return _close; }
    // The figures' rows as read: "1,234 verses in the topic backbone".
    [[nodiscard]] const QStringList &figures() const { return _figures; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_close;
    QStringList _figures;
};

} // namespace lectorio
