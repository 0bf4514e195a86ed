#pragma once

// The Analyze hub on a wide window: its page, and beside it a column that
// widens to the panel's width while an analysis panel is shown (revealed
// from its left edge) and closes to nothing without one. A panel under a new
// token fades and slides in.

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

namespace lectorio {

class AnimationController;
class AnalyzeInlineCardInset;
class KeyedSlideSwitcher;

class AnalyzeDesktopSplit final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kWidthDuration{220};
    static constexpr std::chrono::milliseconds kPanelSwitch{180};
    static constexpr double kPanelSlideShare = 0.06;

    AnalyzeDesktopSplit(QWidget *mainPage, double panelWidth, QWidget *parent = nullptr);

    // Shows the panel under its token (none empties the column); the same
    // token keeps what is shown.
    void setPanel(QWidget *panel, int panelToken);

    [[nodiscard]] QWidget *mainPage() const { return _mainPage; }
    [[nodiscard]] double panelWidth() const { return _panelWidth; }
    [[nodiscard]] int columnWidth() const;
    [[nodiscard]] const AnimationController &widthAnimation() const { return *_width; }
    [[nodiscard]] QWidget *panel() const;
    [[nodiscard]] KeyedSlideSwitcher *switcher() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeColumn();
    // 1: the column at the panel's width; 0: closed.
    void widenTo(double open);

    QWidget *_mainPage;
    double _panelWidth;
    QWidget *_column;
    QPointer<AnalyzeInlineCardInset> _frame;
    QPointer<KeyedSlideSwitcher> _switcher;
    AnimationController *_width;
};

} // namespace lectorio
