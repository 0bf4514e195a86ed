/*
 * Shows a hymn's backlink at once and adds its Scripture chips and topic pills when they have
 * loaded. setHymnId records the requested id and starts _load, which awaits the topics, then the
 * references, and stores both lists together before one _rebuild. _rebuild swaps the whole strip
 * for a new one from _builtStrip rather than editing it. _requested names the hymn asked for last
 * and _hymnId the one whose lists are shown, so the two differ while a load runs.
 */
#include "features/hymns/presentation/now_playing/hymn_now_playing_meta_bar.h"

#include "shared/widgets/layout/barless_scroll.h"
#include "shared/widgets/navigation/bible_location_navigation.h"
#include "features/hymns/application/hymn_topics.h"
#include "features/hymns/application/now_playing_labels.h"
#include "features/hymns/presentation/widgets/hymn_topic_pill.h"
#include "shared/widgets/catalog/history_backlink.h"
#include "services/bible/bible_reference_parser.h"
#include "services/hymns/hymn_data_service.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include <exception>

namespace lectorio {

namespace {

// Room for a chip of 28 with the row's margins of 3 above and below: 3 + 28 + 3 = 34.
constexpr int kMetaStripHeight = 34;

// A Scripture passage as a pill with a faint primary fill and border.
class HymnRefChip final : public TapSurface {
public:
    HymnRefChip(const QString &label, std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("HymnRefChip"));
        auto *row = paddedRow(this, QMargins(10, 0, 12, 0), 5);
        auto *book = new KitIcon(QStringLiteral("menu_book"), 14, &AppColors::primary);
        book->setFixedSize(16, 16);
        row->addWidget(book, 0, Qt::AlignVCenter);
        row->addWidget(new KitText(label, {.font = kitFont(12, 700), .colour = &AppColors::primary, .wrap = false}), 0,
                       Qt::AlignVCenter);
        setFixedHeight(28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Inset by half the pen's width so the 1 px border lies wholly inside the widget; a height
        // of 28 leaves 27, and ends of radius 13.5.
        const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(withAlpha(AppColors::primary(), 0.35), 1));
        painter.setBrush(withAlpha(AppColors::primary(), isPressed() ? 0.16 : 0.08));
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
};

// Takes the id by value because the coroutine still needs it after the wait, when a caller's
// string may be gone. The whole library is loaded and then narrowed to this hymn.
QCoro::Task<QList<HymnScriptureRef>> installedRefsOfHymn(QString hymnId)
{
    QCoro::Task<HymnLibrary> loading = HymnDataService::instance().load();
    const HymnLibrary library = co_await std::move(loading);
    co_return hymnMetaRefs(library.scriptureRefs, hymnId);
}

} // namespace

HymnNowPlayingMetaBar::HymnNowPlayingMetaBar(std::optional<QString> hymnId, Router &router, Sources sources,
                                             QWidget *parent)
    : QWidget(parent), _router(router), _sources(std::move(sources))
{
    setObjectName(QStringLiteral("HymnNowPlayingMetaBar"));
    // The defaults must be in place before setHymnId below, which hands a copy of _sources to the
    // load.
    if (!_sources.topics)
        _sources.topics = &builtInTopicsOfHymn;
    if (!_sources.refs)
        _sources.refs = &installedRefsOfHymn;
    // The layout has to exist before any strip is built, as _builtStrip adds to layout().
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    setHymnId(hymnId);
    _rebuild();
}

void HymnNowPlayingMetaBar::setHymnId(const std::optional<QString> &hymnId)
{
    // A missing id keeps the present strip. Comparing with _requested, not _hymnId, keeps a
    // repeated call from starting a second load while the first is still running.
    if (!hymnId || hymnId == _requested)
        return;
    _requested = hymnId;
    startDetached(_load(QPointer<HymnNowPlayingMetaBar>(this), _sources, *hymnId));
}

// Static, with a guarded pointer and its own copies of the arguments, because the bar may be
// destroyed during either wait; no member is touched until self has been checked.
QCoro::Task<> HymnNowPlayingMetaBar::_load(QPointer<HymnNowPlayingMetaBar> self, Sources sources, QString hymnId)
{
    QList<Topic> topics;
    QList<HymnScriptureRef> refs;
    // Each list has its own try block, so a failure of the topics leaves them empty and the
    // references are still loaded.
    try {
        QCoro::Task<QList<Topic>> loading = sources.topics(hymnId);
        topics = co_await std::move(loading);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("HymnNowPlayingMetaBar topic load failed: ") + QString::fromUtf8(error.what());
        topics.clear();
    }
    try {
        QCoro::Task<QList<HymnScriptureRef>> loading = sources.refs(hymnId);
        refs = co_await std::move(loading);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("HymnNowPlayingMetaBar ref load failed: ") + QString::fromUtf8(error.what());
        refs.clear();
    }
    // An answer for an earlier hymn never replaces the current one's.
    if (!self || self->_requested != hymnId)
        co_return;
    // If hymn A is still loading when B is requested, A's result has already left above, so these
    // members always describe one and the same hymn.
    self->_hymnId = hymnId;
    self->_topics = topics;
    self->_refs = refs;
    self->_rebuild();
}

QStringList HymnNowPlayingMetaBar::chipLabels() const
{
    QStringList labels;
    for (const HymnScriptureRef &ref : _refs)
        labels << hymnRefLabel(ref);
    return labels;
}

void HymnNowPlayingMetaBar::_openRef(const HymnScriptureRef &ref)
{
    // A name the parser does not know falls back to the stored id in lower case.
    const QString book = BibleReferenceParser::bookIdFromName(ref.bookId).value_or(ref.bookId.toLower());
    openBibleAt(_router, book, ref.chapterStart, ref.verseStart.value_or(1), {.flash = ref.verseStart.has_value()});
}

void HymnNowPlayingMetaBar::_rebuild()
{
    // A chip of the old strip may be the caller: it goes once that has returned.
    const int focusPlace = focusPlaceWithin(_strip);
    discardWidgetLater(_strip);
    _strip = _builtStrip();
    showNowWithFocus(_strip, focusPlace);
}

QWidget *HymnNowPlayingMetaBar::_builtStrip()
{
    // Until the first load is in, _hymnId is empty and the requested id serves for the backlink.
    HistoryBacklink *backlink = HistoryBacklink::hymn(_hymnId ? _hymnId : _requested, &_router);
    // Nothing but the backlink: it alone, taking only its own height.
    if (_refs.isEmpty() && _topics.isEmpty()) {
        // Undoes the fixed height of an earlier strip with chips; without this, a hymn that has
        // neither list would keep the bar at 34.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        static_cast<QHBoxLayout *>(layout())->addWidget(backlink, 0, Qt::AlignLeft | Qt::AlignVCenter);
        return backlink;
    }
    setFixedHeight(kMetaStripHeight);
    auto *scroll = new QScrollArea;
    makeBarlessScroll(*scroll);
    auto *items = new QWidget;
    items->setAutoFillBackground(false);
    auto *row = paddedRow(items, QMargins(0, 3, 0, 3), 6);
    row->addWidget(backlink, 0, Qt::AlignVCenter);
    // The reference is captured by value: _refs may be replaced by a later load while this chip
    // still exists.
    for (const HymnScriptureRef &ref : _refs)
        row->addWidget(new HymnRefChip(hymnRefLabel(ref), [this, ref] { _openRef(ref); }), 0, Qt::AlignVCenter);
    for (const Topic &topic : _topics)
        row->addWidget(new HymnTopicPill(topic), 0, Qt::AlignVCenter);
    // Takes up the spare width, so a short row stays at the left.
    row->addStretch(1);
    scroll->setWidget(items);
    layout()->addWidget(scroll);
    return scroll;
}

} // namespace lectorio
