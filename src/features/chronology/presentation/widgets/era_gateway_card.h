#pragma once

// The card the reader sets before the first passage of an era: its number,
// name, span and reading note, its first three world events, and "Open this
// era", which opens the era's page.

#include "models/chronology/bible_era.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class EraGatewayCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxWorldEvents = 3;

    EraGatewayCard(BibleEra era, std::function<void()> onOpen, QWidget *parent = nullptr);

    [[nodiscard]] static double heightFor(const BibleEra &era, double width);
    [[nodiscard]] static QString eraLabel(const BibleEra &era);
    [[nodiscard]] static QString spanLine(const BibleEra &era);
    [[nodiscard]] static QList<BibleEra::WorldEvent> shownEvents(const BibleEra &era);
    [[nodiscard]] QRect openButtonRect() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    BibleEra _era;
    std::function<void()> _onOpen;
    bool _pressedOpen = false;
};

} // namespace lectorio
