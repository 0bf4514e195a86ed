#pragma once

// The Analyze hub over two pages: the setup page, and beyond the hinge the
// discovery page, which an analysis panel replaces while it is shown.

#include <QWidget>

#include <chrono>
#include <functional>

namespace lectorio {

class KeyedSlideSwitcher;

class AnalyzeDuoPages final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSwitch{220};
    static constexpr double kSlideShare = 0.06;
    static constexpr double kDefaultGutter = 16;

    // The discovery page is built anew each time it comes back.
    using PageBuilder = std::function<QWidget *()>;

    AnalyzeDuoPages(QWidget *setupPage, PageBuilder discoveryPage, QWidget *parent = nullptr);

    void setPanel(QWidget *panel, int panelToken);

    [[nodiscard]] QWidget *setupPage() const { return _setupPage; }
    // The page beyond the hinge, its gutter on its left.
    [[nodiscard]] QWidget *rightPage() const { return _right; }
    [[nodiscard]] KeyedSlideSwitcher *switcher() const { return _switcher; }
    [[nodiscard]] double gutter() const { return _gutter; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePages();

    QWidget *_setupPage;
    PageBuilder _discoveryPage;
    QWidget *_right;
    KeyedSlideSwitcher *_switcher;
    double _gutter = kDefaultGutter;
};

} // namespace lectorio
