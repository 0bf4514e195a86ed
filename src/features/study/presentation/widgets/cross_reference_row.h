#pragma once

// One cross reference as a card: its label and votes over its text, and
// the "Connect" badge; a tap anywhere runs the action.

#include "services/study/cross_reference_resolver.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class PressBounce;

// The primary pill with an add-link icon and "Connect", the icon alone when
// the card is too narrow for both; it has no action of its own.
class CrossRefConnectBadge final : public QWidget {
    Q_OBJECT
public:
    explicit CrossRefConnectBadge(QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool isIconOnly() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// How wide a card must be for its reference, votes and whole badge on one line.
[[nodiscard]] int crossReferenceRowLineWidth(const ResolvedXref &item);

// The card in a press bounce that shrinks it to 0.97 while pressed.
[[nodiscard]] PressBounce *crossReferenceRow(const ResolvedXref &item, std::function<void()> onConnect,
                                             QWidget *parent = nullptr);

} // namespace lectorio
