#pragma once

// The bar under a list while the user picks items for a joint analysis:
// cancel, "<count> selected" with a hint, and the action button (disabled
// without an action; ringed by the spinning AI spectrum when emphasised).

#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimatedGradientBorder;

struct ReferenceSelectionBarOptions {
    int count = 0;
    QString hint;
    QString actionLabel;
    std::function<void()> onCancel;
    std::function<void()> onAction; // absent: the action is disabled
    double topBorderWidth = 1;
    bool useSafeArea = false;
    double bottomInset = 14;
    bool emphasized = false;
};

class ReferenceSelectionBar final : public QWidget {
    Q_OBJECT
public:
    explicit ReferenceSelectionBar(ReferenceSelectionBarOptions options, QWidget *parent = nullptr);

    [[nodiscard]] QString countText() const;
    [[nodiscard]] QWidget *actionButton() const { return _action; }
    [[nodiscard]] AnimatedGradientBorder *ring() const { return _ring; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReferenceSelectionBarOptions _options;
    QWidget *_action;
    AnimatedGradientBorder *_ring = nullptr;
};

} // namespace lectorio
