#pragma once

// Previous and next circular buttons around a page counter ("2 / 5"),
// driving a page view; a single page shows the counter alone.

#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace lectorio {

class KitText;
class PageViewController;

struct PagerNavFooterOptions {
    QPointer<PageViewController> controller;
    int index = 0;
    int count = 1;
    std::optional<QString> label;
    QString previousTooltip;
    QString nextTooltip;
    QWidget *center = nullptr;
};

class PagerChevron final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kSize = 28;

    PagerChevron(QString icon, QString tooltip, std::function<void()> onTap, bool turns, QWidget *parent = nullptr);

    // Whether there is a page its way to turn to.
    void setTurns(bool turns);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QString _tooltip;
};

class PagerNavFooter final : public QWidget {
    Q_OBJECT
public:
    explicit PagerNavFooter(PagerNavFooterOptions options, QWidget *parent = nullptr);

    // The page turned to: the chevrons stay, so the keys and a second press stay on them.
    void setIndex(int index);
    [[nodiscard]] int shownIndex() const;
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] PagerChevron *previousChevron() const { return _previous; }
    [[nodiscard]] PagerChevron *nextChevron() const { return _next; }

private:
    void go(int page) const;

    PagerNavFooterOptions _options;
    PagerChevron *_previous = nullptr;
    PagerChevron *_next = nullptr;
    KitText *_counter = nullptr;
};

} // namespace lectorio
