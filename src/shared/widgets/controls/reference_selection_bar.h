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

// The hint of a bar whose action weighs one chosen link as a pair and two to
// six together: it asks for no more than the action needs.
[[nodiscard]] QString compareSelectionHint(int count);

class ReferenceSelectionBar final : public QWidget {
    Q_OBJECT
public:
    explicit ReferenceSelectionBar(ReferenceSelectionBarOptions options, QWidget *parent = nullptr);

    [[nodiscard]] QString countText() const;
    [[nodiscard]] const QString &hintText() const { return _options.hint; }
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
