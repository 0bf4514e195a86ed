#pragma once

#include "shared/navigation/app_router_transitions.h"

#include <QList>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace lectorio {

class PageHeroFlight;

// One page a navigator should show; a page whose key and signature are
// unchanged keeps its widget (and its state) across updates.
struct PageEntry {
    QString key;
    QString signature;
    std::function<QWidget *()> create;
    PageTransition transition;
};

// A navigator: a stack of pages of which the top one shows, filling the
// navigator; covered pages stay alive but hidden. A new top page plays its
// forward transition, a removed top page its reverse transition.
class PageStack final : public QWidget {
    Q_OBJECT
public:
    explicit PageStack(QWidget *parent = nullptr);
    ~PageStack() override;

    void setPages(const QList<PageEntry> &pages);

    [[nodiscard]] QStringList keys() const;
    [[nodiscard]] QWidget *page(const QString &key) const;
    [[nodiscard]] QWidget *currentPage() const;
    [[nodiscard]] bool isAnimating() const { return _animation != nullptr; }
    // The transition started by the last update (style none when there was none).
    [[nodiscard]] const PageTransition &lastTransition() const { return _lastTransition; }
    // Jumps a running transition to its end.
    void finishTransition();
    // While the pages taken off hear it, before the pages that come are made: what changes
    // then is in place as they show.
    [[nodiscard]] bool pagesLeaving() const { return _pagesLeaving; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Page {
        QString key;
        QString signature;
        QPointer<QWidget> widget;
        PageTransition transition;
    };

    void animateIn(QWidget *incoming, QWidget *below, bool belowRemoved, const PageTransition &transition);
    void animateOut(QWidget *outgoing, QWidget *below, const PageTransition &transition);
    void runAnimation(int durationMs, std::function<void(double)> step, std::function<void()> done);
    // Entering plays the forward transition on the page, else the reverse one.
    void playTransition(QWidget *page, const PageTransition &transition, bool entering, QPointer<PageHeroFlight> hero,
                        std::function<void()> finish);
    void slidePage(QWidget *page, const PageTransition &transition, bool entering, QPointer<PageHeroFlight> hero,
                   std::function<void()> finish);
    void playOverlay(QWidget *page, const PageTransition &transition, bool entering, QPointer<PageHeroFlight> hero,
                     std::function<void()> finish);

    QList<Page> _pages;
    QPointer<QVariantAnimation> _animation;
    std::function<void()> _animationDone;
    PageTransition _lastTransition;
    bool _pagesLeaving = false;
};

} // namespace lectorio
