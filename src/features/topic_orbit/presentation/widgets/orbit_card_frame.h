#pragma once

// A card for hosts that draw their own node cards: the relation line, a
// header with the kind in its colour and a close button, the body views and
// the action below them, on the surface colour, as small as its content.

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class OrbitRelationLine;

struct OrbitCardFrameParts {
    QColor color;
    QString kindLabel;
    std::function<void()> onClose;
    QList<QWidget *> body;
    OrbitRelationLine *relationLine = nullptr;
    QWidget *action = nullptr;
};

class OrbitCardFrame final : public QWidget {
    Q_OBJECT
public:
    explicit OrbitCardFrame(OrbitCardFrameParts parts, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The card look both orbit cards share: rounded, on the surface colour at
// `opacity`, with a thin border.
void paintOrbitCard(QWidget &card, double opacity);

} // namespace lectorio
