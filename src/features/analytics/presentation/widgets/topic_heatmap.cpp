/*
 * Holds four cards in one column, for no data, loading, failure and the chart, and shows one at a
 * time. refresh() decides which, from the store and the loaded index; it runs at the end of the
 * constructor and on each store change. Without an index it starts a detached load and returns.
 * indexLoadEnded() then takes the outcome and, on success, goes back through refresh() to build
 * the map and size the scroller.
 */
#include "features/analytics/presentation/widgets/topic_heatmap.h"

#include "features/analytics/application/topic_book_heatmap.h"
#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "features/analytics/presentation/widgets/topic_heatmap_painter.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kHeatmapCardRadius = 16;

KitText *centredMuted(const QString &text)
{
    return new KitText(text, {.font = kitFont(13), .colour = &AppColors::textMuted,
                              .alignment = Qt::AlignHCenter | Qt::AlignTop});
}

AnalyticsCardFrame *messageCard(KitText *text, const QString &name)
{
    auto *frame = new AnalyticsCardFrame(8, 8, 24);
    frame->setObjectName(name);
    frame->body()->addWidget(text);
    return frame;
}

// The surface with a border and a spinner, without the gradient and overlay.
QWidget *loadingCard()
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("TopicHeatmapLoading"));
    auto *outer = new QVBoxLayout(frame);
    outer->setContentsMargins(0, 8, 0, 8);
    // The decoration is a function, so the colours are looked up when it is called and not fixed
    // when the card is built.
    auto *box = new DecoratedBox([] {
        BoxDecoration decoration;
        decoration.color = AppColors::surface();
        decoration.borderColor = AppColors::border();
        decoration.radii = CornerRadii::all(kHeatmapCardRadius);
        return decoration;
    });
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(24, 24, 24, 24);
    auto *ring = new LoadingRing;
    ring->setFixedHeight(40);
    inner->addWidget(ring);
    outer->addWidget(box);
    return frame;
}

} // namespace

TopicHeatmap::TopicHeatmap(BibleStudyStore &store, KjvIndexAccess kjv, QWidget *parent)
    : QWidget(parent), _store(store), _kjv(std::move(kjv))
{
    setObjectName(QStringLiteral("TopicHeatmap"));
    auto *column = flushColumn(this, 0);
    _emptyText = centredMuted(QStringLiteral("No topic data available. Add topics to passages to see the heatmap."));
    _emptyCard = messageCard(_emptyText, QStringLiteral("TopicHeatmapEmpty"));
    _errorCard = messageCard(centredMuted(QStringLiteral("Unable to load Bible data.")), QStringLiteral("TopicHeatmapError"));
    _loadingCard = loadingCard();

    auto *chart = new AnalyticsCardFrame(8, 8, 16);
    chart->setObjectName(QStringLiteral("TopicHeatmapCard"));
    QVBoxLayout *body = chart->body();
    body->addWidget(new KitText(QStringLiteral("Topic Distribution by Book"), {.font = kitFont(18, 700), .colour = &AppColors::text}));
    _subtitle = new KitText(QString(), {.font = kitFont(13), .colour = &AppColors::textSecondary});
    body->addWidget(_subtitle);
    body->addSpacing(8);
    _canvas = new TopicHeatmapCanvas;
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("TopicHeatmapScroller"));
    _scroll->setFrameShape(QFrame::NoFrame);
    // The canvas fixes its own size from the map, so the scroll area must not stretch it. A canvas
    // wider than the viewport brings up the horizontal bar.
    _scroll->setWidgetResizable(false);
    // No vertical bar is needed because refresh() makes the area as tall as the canvas plus the
    // horizontal bar.
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    clearScrollAreaGround(*_scroll);
    _scroll->setWidget(_canvas);
    body->addWidget(_scroll);
    body->addSpacing(8);
    body->addWidget(new KitText(QStringLiteral("Cell color intensity = verse count"),
                                {.font = kitFont(11), .colour = &AppColors::textMuted, .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    _chartCard = chart;

    // The cards share one column; hidden widgets take no room in a layout, so the visible one
    // fills the place of the others.
    for (QWidget *card : {_emptyCard, _loadingCard, _errorCard, _chartCard})
        column->addWidget(card);
    // This comes last because refresh() uses the cards, the subtitle, the canvas and the scroller,
    // which must exist by then.
    _store.onChanged(this, [this] { refresh(); });
    refresh();
}

QString TopicHeatmap::subtitle() const { return _subtitle->text(); }

// Gives the text of the card on show, or an empty string while loading or showing the chart. The
// failure text is also written out in the constructor, so change both together.
QString TopicHeatmap::message() const
{
    if (_view == View::empty)
        return _emptyText->text();
    if (_view == View::loadFailed)
        return QStringLiteral("Unable to load Bible data.");
    return {};
}

// Sets _view together with the visibilities, so view() and message() agree with the card on
// screen. Switch cards through here and not with setVisible() alone.
void TopicHeatmap::showOnly(View view)
{
    _view = view;
    _emptyCard->setVisible(view == View::empty);
    _loadingCard->setVisible(view == View::loading);
    _errorCard->setVisible(view == View::loadFailed);
    _chartCard->setVisible(view == View::chart);
}

void TopicHeatmap::requestIndex()
{
    // The flag and the loading card are set before the load starts. If the end were reported at
    // once, setting them afterwards would cover the result and leave _loading stuck at true.
    _loading = true;
    _loadFailed = false;
    showOnly(View::loading);
    startDetached(awaitKjvIndex(QPointer<TopicHeatmap>(this), _kjv.load));
}

void TopicHeatmap::indexLoadEnded(bool failed)
{
    _loading = false;
    // A load that ends without an error but leaves no index counts as failed too. Otherwise
    // refresh() would find no index, ask again and could repeat without end.
    _loadFailed = failed || !_kjv.loadedIndex();
    if (_loadFailed)
        showOnly(View::loadFailed);
    else
        refresh();
}

void TopicHeatmap::refresh()
{
    // Tested before the index, so a study without topics does not start a load.
    if (_store.topics().isEmpty()) {
        showOnly(View::empty);
        return;
    }
    const BibleIndex *kjv = _kjv.loadedIndex();
    if (!kjv) {
        // Each new look at the study asks for the index again; a load under way is waited for.
        if (!_loading)
            requestIndex();
        return;
    }
    TopicBookHeatmap map = buildTopicBookHeatmap(_store.topics(), _store.passages(), _store.passageTopics(), *kjv);
    // Topics can exist and still give no counts; that shows the same card as having no topics.
    if (map.counts.isEmpty()) {
        showOnly(View::empty);
        return;
    }
    // The map is moved into the canvas on the next line, so its sizes have to be read here.
    _subtitle->setText(QStringLiteral("%1 topics • %2 books").arg(map.topTopics.size()).arg(map.bookNames.size()));
    _canvas->setHeatmap(std::move(map));
    // The canvas has its new height only after setHeatmap(). Ten topics give 10 × 36 + 100 + 40 =
    // 500, and the bar's height is added so that it does not cover the bottom.
    _scroll->setFixedHeight(_canvas->height() + _scroll->horizontalScrollBar()->sizeHint().height());
    showOnly(View::chart);
}

} // namespace lectorio
