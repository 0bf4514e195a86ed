/*
 * Builds the reader's surfaces for the open trail: the bar, the docked panel and the modal sheet.
 * All of them read and change the same store, so a step or a close on one is a change of the
 * shared trail. The arrows of the bar and the panel go through stepConcordanceTrail, which waits
 * for the store's next stop and then navigates. The panel and the sheet wrap the same list widget
 * and differ in the actions they hand it. Tapping the bar's title opens the sheet.
 */
#include "features/bible/presentation/widgets/concordance_trail/concordance_trail_surfaces.h"

#include "features/bible/presentation/widgets/concordance_trail/concordance_trail_list.h"
#include "features/lexicon_text/presentation/widgets/concordance_trail_navigation.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/cast_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// The card is painted inside these margins, and the bar's layout adds 4 more to keep its content
// within the card.
constexpr int kBarMarginX = 12;
constexpr int kBarMarginY = 6;
constexpr double kBarRadius = 14;

// The button starts without an action; the bar's constructor and sync supply it.
PaintedIconButton *trailIconButton(const QString &icon, const QString &tip, double size)
{
    auto *button = new PaintedIconButton(QSize(36, 36), {.icon = icon, .iconSize = size, .iconColour = AppColors::text()});
    button->setTip(tip);
    return button;
}

BoxDecoration trailCardDecoration(double radius)
{
    // Built afresh on each call, so the theme colours are those of the moment of painting.
    BoxDecoration decoration;
    decoration.color = AppColors::surface();
    decoration.borderColor = AppColors::border();
    decoration.radii = CornerRadii::all(radius);
    decoration.shadows = {cardShadow()};
    return decoration;
}

} // namespace

QCoro::Task<> stepConcordanceTrail(QPointer<QWidget> surface, ConcordanceTrailStore &store, Router &router, int delta)
{
    // Guarded pointers are taken before the first suspension, because a plain reference cannot
    // tell afterwards whether its object still exists.
    QPointer<ConcordanceTrailStore> trail(&store);
    QPointer<Router> routes(&router);
    QCoro::Task<std::optional<ConcordanceTrailVerse>> stepping = store.step(delta);
    const std::optional<ConcordanceTrailVerse> stop = co_await std::move(stepping);
    // No stop means there is nowhere to go. The surface's pointer becomes null when the widget is
    // destroyed, not when it is merely hidden, so hiding the bar does not cancel a step.
    if (!stop || !surface || !trail || !routes)
        co_return;
    goToTrailVerse(*routes, *stop);
    // Tested again because navigation has run other code in between. Loading ahead starts from the
    // position the store holds now.
    if (trail)
        trail->prefetchAround(trail->index());
}

ConcordanceTrailBar::ConcordanceTrailBar(ConcordanceTrailStore &store, BibleJsonService &text, Router &router,
                                         QString translationId, ConcordanceTrailBarHooks hooks, QWidget *parent)
    : QWidget(parent), _store(store), _router(router), _text(text), _translationId(std::move(translationId)),
      _hooks(std::move(hooks)),
      _previous(trailIconButton(QStringLiteral("chevron_left"), QStringLiteral("Previous verse"), 24)),
      _list(new TapSurface([this] { showConcordanceTrailSheet(this, _store, _text, _router, _translationId); })),
      _title(new KitText(QString(), {.font = kitFont(14, 700), .wrap = false})),
      _subtitle(new KitText(QString(), {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false})),
      _next(trailIconButton(QStringLiteral("chevron_right"), QStringLiteral("Next verse"), 24)),
      _close(trailIconButton(QStringLiteral("close"), QStringLiteral("Close the list"), 18))
{
    setObjectName(QStringLiteral("ConcordanceTrailBar"));
    _list->setObjectName(QStringLiteral("ConcordanceTrailListButton"));
    _list->setAccessibleName(QStringLiteral("Show the list of verses"));
    _list->setCursor(Qt::PointingHandCursor);
    auto *titleRow = paddedRow(_list, QMargins(4, 0, 4, 0), 8);
    titleRow->addWidget(new KitIcon(QStringLiteral("format_list_bulleted"), 18, &AppColors::textSecondary));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    titleRow->addLayout(texts, 1);

    // The margins come to 16 at the sides and 10 above and below, so a bar 64 px high leaves 44
    // for the 36 px buttons.
    auto *row = paddedRow(this, QMargins(kBarMarginX + 4, kBarMarginY + 4, kBarMarginX + 4, kBarMarginY + 4), 2);
    row->addWidget(_previous);
    row->addWidget(_list, 1);
    row->addWidget(_next);
    row->addWidget(_close);
    _close->setAction([this] { _store.clear(); });
    // The bar is brought up to date before the host is told, so a host that asks for its size or
    // visibility in the callback gets the new answer.
    connect(&_store, &ConcordanceTrailStore::changed, this, [this] {
        sync();
        if (_hooks.changed)
            _hooks.changed();
    });
    sync();
}

bool ConcordanceTrailBar::isEmptyBar() const
{
    // Without a docked hook the bar counts as undocked.
    return !_store.isActive() || !_store.current() || (_hooks.docked && _hooks.docked());
}

QString ConcordanceTrailBar::titleText() const { return _title->text(); }
QString ConcordanceTrailBar::subtitleText() const { return _subtitle->text(); }

// An empty bar asks for no height, so it claims no room above the text.
QSize ConcordanceTrailBar::sizeHint() const { return {320, isEmptyBar() ? 0 : kHeight}; }

void ConcordanceTrailBar::sync()
{
    // Visibility depends on docking, but the texts and actions below do not: a bar hidden by the
    // panel stays current. Nothing here watches the docked state, so a host that changes it must
    // call sync itself.
    setVisible(!isEmptyBar());
    if (!_store.isActive() || !_store.current())
        return;
    _title->setText(concordance_trail_text::title(*_store.trail()));
    _subtitle->setText(concordance_trail_text::barSubtitle(_store));
    // Handed to the step as its surface, so a step still waiting when the bar is destroyed does
    // not navigate.
    QPointer<QWidget> self(this);
    // At index 0 the action is empty; from index 1 on a step back is possible.
    _previous->setAction(_store.index() >= 1 ? std::function<void()>([this, self] {
        startDetached(stepConcordanceTrail(self, _store, _router, -1));
    })
                                             : std::function<void()>());
    _next->setAction(concordanceTrailCanStepForward(_store) ? std::function<void()>([this, self] {
        startDetached(stepConcordanceTrail(self, _store, _router, 1));
    })
                                                            : std::function<void()>());
    // The size hint changes between 0 and 64 with the trail, and the parent layout has to be told
    // to ask again.
    updateGeometry();
}

void ConcordanceTrailBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // A bar of 320 by 64 gets a card of 296 by 52 at (12, 6), which leaves the margins free for
    // its shadow.
    paintBoxDecoration(painter, QRectF(rect()).adjusted(kBarMarginX, kBarMarginY, -kBarMarginX, -kBarMarginY),
                       trailCardDecoration(kBarRadius));
}

// The store is captured by reference and must outlive the panel. Picking a stop navigates and
// leaves the panel in place.
QWidget *buildConcordanceTrailPanel(ConcordanceTrailStore &store, BibleJsonService &text, Router &router,
                                    const QString &translationId, QWidget *parent)
{
    auto *panel = new DecoratedBox(
        [] {
            BoxDecoration decoration = trailCardDecoration(16);
            decoration.shadows.clear();
            return decoration;
        },
        parent);
    panel->setObjectName(QStringLiteral("ConcordanceTrailPanel"));
    // Its shadow is painted beside it, so that the panel paints straight to the screen.
    new CastShadow(*panel, [] { return trailCardDecoration(16).shadows; }, CornerRadii::all(16));
    auto *column = new QVBoxLayout(panel);
    // The side margin of 1 keeps the tint of the current row, which fills the list's whole width,
    // off the card's outer edge.
    column->setContentsMargins(1, 6, 1, 6);
    QPointer<QWidget> self(panel);
    QPointer<Router> routes(&router);
    column->addWidget(new ConcordanceTrailList(
        store, text, translationId,
        {.onVerse =
             [routes](const ConcordanceTrailVerse &stop) {
                 if (routes)
                     goToTrailVerse(*routes, stop);
             },
         .onOrigin =
             [routes](const QString &route) {
                 if (routes)
                     openTrailOrigin(*routes, route);
             },
         .onClose = [&store] { store.clear(); },
         .onStep = [self, &store,
                    &router](int delta) { startDetached(stepConcordanceTrail(self, store, router, delta)); }}));
    return panel;
}

void showConcordanceTrailSheet(QWidget *context, ConcordanceTrailStore &store, BibleJsonService &text, Router &router,
                               const QString &translationId)
{
    // A translation named in the top route's query wins over the one passed in. It is read once,
    // when the sheet opens, and holds for that sheet.
    const QString translation = router.top().state.queryValue(QStringLiteral("translation")).value_or(translationId);
    QPointer<Router> routes(&router);
    // The builder runs inside the coroutine below, so the route pointer and translation are
    // captured by value. The store and text service are references and must outlive the sheet.
    auto builder = [&store, &text, routes, translation](ModalSheet &sheet) -> QWidget * {
        QPointer<ModalSheet> open(&sheet);
        return new ConcordanceTrailList(store, text, translation,
                                        {.onVerse =
                                             [open, routes](const ConcordanceTrailVerse &stop) {
                                                 // Unlike the panel, the sheet closes on a choice,
                                                 // before navigation starts.
                                                 if (open)
                                                     open->close();
                                                 if (routes)
                                                     goToTrailVerse(*routes, stop);
                                             },
                                         .onOrigin =
                                             [open, routes](const QString &route) {
                                                 if (open)
                                                     open->close();
                                                 if (routes)
                                                     openTrailOrigin(*routes, route);
                                             },
                                         .onClose =
                                             [open, &store] {
                                                 // Ends the trail itself, not just the sheet.
                                                 // Dismissing the sheet in another way does not come
                                                 // through here and leaves the trail open.
                                                 store.clear();
                                                 if (open)
                                                     open->close();
                                             },
                                         .onStep = {}});
    };
    // The context and builder are passed as parameters so that they live in the coroutine's frame
    // for as long as the sheet is shown. The sheet's result is not used, since the list's actions
    // have already done the work.
    startDetached([](QPointer<QWidget> context, std::function<QWidget *(ModalSheet &)> builder) -> QCoro::Task<> {
        QCoro::Task<std::optional<QVariant>> showing = showModalBottomSheet(
            context, std::move(builder),
            {.draggableHeight = SheetHeightRange{.initial = 0.6, .min = 0.3, .max = 0.92}});
        co_await std::move(showing);
    }(QPointer<QWidget>(context), std::move(builder)));
}

} // namespace lectorio
