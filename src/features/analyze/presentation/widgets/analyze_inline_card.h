#pragma once

// The raised card that frames an analysis shown beside the Analyze hub, and
// the inset around it (12 above, 16 right and below) that also carries the
// card's shadow, so the panel's own repaints stay off any offscreen effect.

#include <QWidget>

namespace lectorio {

class AnalyzeInlineCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRadius = 24;

    explicit AnalyzeInlineCard(QWidget *child, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *child() const { return _child; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_child;
};

// The card in its inset, painting the card's shadow in the inset.
class AnalyzeInlineCardInset final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyzeInlineCardInset(AnalyzeInlineCard *card, QWidget *parent = nullptr);

    [[nodiscard]] AnalyzeInlineCard *card() const { return _card; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnalyzeInlineCard *_card;
};

} // namespace lectorio
