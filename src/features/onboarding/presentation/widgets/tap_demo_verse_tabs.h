#pragma once

// The verse scope of the Bible tour's tap demo: a 3 × 3 grid of the verse
// sheet's tabs and, below it, the sample source cards of the chosen tab;
// four tabs embed a small live view in their first card.

#include "features/onboarding/presentation/widgets/tap_demo_source_card.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimatedHeightBox;
class SelectableChip;

struct DemoFeature {
    QString icon;
    QString label;
    QString body;
    std::function<QWidget *()> embedded; // builds the first card's live view
    std::optional<QString> portraitUrl;
    std::optional<QString> title; // the label stands in
    std::optional<QString> source;
    QList<DemoSourceRecord> more;
};

// The nine tabs, row by row.
[[nodiscard]] QList<DemoFeature> demoFeatures();

class TapDemoVerseTabs final : public QWidget {
    Q_OBJECT
public:
    explicit TapDemoVerseTabs(QWidget *parent = nullptr);

    void select(int index);
    [[nodiscard]] int selected() const { return _selected; }
    [[nodiscard]] const QList<SelectableChip *> &tabs() const { return _tabs; }
    // The selected tab's cards, in order.
    [[nodiscard]] QList<TapDemoSourceCard *> cards() const;

private:
    void showCards();

    int _selected = 0;
    QList<DemoFeature> _features;
    QList<SelectableChip *> _tabs;
    QWidget *_grid;
    AnimatedHeightBox *_box;
};

} // namespace lectorio
