#pragma once

// After a link between two passages is made: the two references joined by
// a dotted connector that fills, then a "Linked" badge; 1.4 s of motion,
// 0.4 s of rest, then `onDone` once, unless the overlay is gone by then.

#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;

// Five dots down the middle that light as the progress passes each fifth,
// and an arrow head once all are lit.
void paintConnector(QPainter &painter, const QRectF &box, double progress, const QColor &colour);

class AiChatConnectionAnimation final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRunMs = 1400;
    static constexpr int kRestMs = 400;

    AiChatConnectionAnimation(QString fromLabel, QString toLabel, std::function<void()> onDone,
                              QWidget *parent = nullptr);

    [[nodiscard]] AnimationController &controller() const { return *_c; }
    [[nodiscard]] double connectorProgress() const;
    [[nodiscard]] double badgeReveal() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onRunEnded();

    QString _from;
    QString _to;
    std::function<void()> _onDone;
    AnimationController *_c;
    bool _scheduled = false;
};

} // namespace lectorio
