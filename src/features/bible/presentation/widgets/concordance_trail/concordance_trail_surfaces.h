#pragma once

// Where the open concordance trail shows in the reader: a bar over the verses
// on narrow windows (its title opens the sheet of every stop), or a panel
// docked left of the text on wide desktop windows.

#include "features/lexicon_text/application/concordance_trail_store.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class BibleJsonService;

class ConcordanceTrailList;
class KitText;
class PaintedIconButton;
class Router;
class TapSurface;

// Steps by one stop from a surface and, while the surface is still shown,
// goes there and loads ahead.
QCoro::Task<> stepConcordanceTrail(QPointer<QWidget> surface, ConcordanceTrailStore &store, Router &router, int delta);

struct ConcordanceTrailBarHooks {
    // The panel is docked beside the text: the bar stays out of the way.
    std::function<bool()> docked;
    // After every change of the trail.
    std::function<void()> changed;
};

class ConcordanceTrailBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;

    ConcordanceTrailBar(ConcordanceTrailStore &store, BibleJsonService &text, Router &router, QString translationId,
                        ConcordanceTrailBarHooks hooks, QWidget *parent = nullptr);

    // Nothing to show: no stop, or the panel is docked.
    [[nodiscard]] bool isEmptyBar() const;
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString subtitleText() const;
    [[nodiscard]] PaintedIconButton *previousButton() const { return _previous; }
    [[nodiscard]] PaintedIconButton *nextButton() const { return _next; }
    [[nodiscard]] PaintedIconButton *closeButton() const { return _close; }
    [[nodiscard]] TapSurface *listButton() const { return _list; }
    [[nodiscard]] QSize sizeHint() const override;
    void sync();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConcordanceTrailStore &_store;
    Router &_router;
    BibleJsonService &_text;
    QString _translationId;
    ConcordanceTrailBarHooks _hooks;
    PaintedIconButton *_previous;
    TapSurface *_list;
    KitText *_title;
    KitText *_subtitle;
    PaintedIconButton *_next;
    PaintedIconButton *_close;
};

// The docked panel: the list with its steps, on a bordered card.
[[nodiscard]] QWidget *buildConcordanceTrailPanel(ConcordanceTrailStore &store, BibleJsonService &text, Router &router,
                                                  const QString &translationId, QWidget *parent);

// The sheet of every stop, at 60 % of the window, dragged between 30 % and 92 %.
void showConcordanceTrailSheet(QWidget *context, ConcordanceTrailStore &store, BibleJsonService &text, Router &router,
                               const QString &translationId);

} // namespace lectorio
