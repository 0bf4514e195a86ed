/*
 * Shows the online catalogue's hymns for one verse and redraws the whole section whenever its
 * sources or the connectivity change. A rebuild asks the sources to load, drops the widget shown
 * before and puts at most one in its place: a loader, the overview note or a column of rows. What
 * was loaded stays in the sources, so the section keeps only guarded pointers and tests them on
 * each rebuild.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_hymns_online.h"

#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_hymn_cards.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_online_section_loader.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "shared/navigation/router.h"
#include "services/topics/topic_associations_service.h"
#include "shared/widgets/cards/hymn_card_hooks.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/layout/discard_later.h"
#include "utils/async.h"

#include <QVBoxLayout>

#include <memory>

namespace lectorio {
namespace {

// Returns null when no list card hook is set, and the caller then adds no row. The player and the
// connectivity store are dereferenced here, so both must be alive on entry.
QWidget *onlineHymnRow(const Hymn &hymn, const QStringList &traditions, const OnlineSectionServices &services)
{
    const HymnCardHooks &hooks = hymnCardHooks();
    if (!hooks.listCard)
        return nullptr;
    // Unset topics give an empty list, so the card is made without topic ids rather than waiting
    // for them.
    const std::optional<QHash<QString, QStringList>> &topics = TopicAssociationsService::instance().hymnTopicIds;
    const QStringList topicIds = topics ? topics->value(hymn.id) : QStringList();
    QWidget *card = hooks.listCard(hymn, traditions, topicIds, {*services.player, *services.connectivity, services.router});
    // The tap's messages show over the row, known only once it is made.
    auto context = std::make_shared<QPointer<QWidget>>();
    // The tap keeps its own copies of the hymn, the traditions and the hook, so it does not lean
    // on the loop in rebuild() that made the row.
    auto *row = new InteractiveCard(card, [context, hymn, traditions, services, play = hooks.play] {
        if (play)
            startDetached(play(*context, services.router, hymn, services.player, traditions));
    }, CornerRadii::all(12));
    *context = row;
    row->setObjectName(QStringLiteral("OnlineHymnRow"));
    return row;
}

} // namespace

OnlineHymnsForVerseSection::OnlineHymnsForVerseSection(QString bookId, int chapter, int verse, bool showOverview,
                                                       VerseOnlineSources &sources, OnlineSectionServices services,
                                                       QWidget *parent)
    : QWidget(parent), _bookId(std::move(bookId)), _chapter(chapter), _verse(verse), _showOverview(showOverview),
      _sources(&sources), _services(std::move(services)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("OnlineHymnsForVerseSection"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(8);
    // Connected before the first rebuild, whose load may report a change at once.
    connect(&sources, &VerseOnlineSources::changed, this, &OnlineHymnsForVerseSection::rebuild);
    if (_services.connectivity)
        connect(_services.connectivity.data(), &ConnectivityStore::changed, this, &OnlineHymnsForVerseSection::rebuild);
    rebuild();
}

QList<QWidget *> OnlineHymnsForVerseSection::rows() const
{
    QList<QWidget *> rows;
    for (InteractiveCard *card : findChildren<InteractiveCard *>(QStringLiteral("OnlineHymnRow")))
        rows.append(card);
    return rows;
}

void OnlineHymnsForVerseSection::rebuild()
{
    const bool online = _services.connectivity && _services.connectivity->isOnline();
    // First: a load that ends at once rebuilds the section before this goes on.
    if (online && _sources)
        _sources->ensureHymns(_bookId, _chapter, _verse);
    // Cleared before the new choice is made, so a branch that makes nothing leaves hasContent()
    // false.
    discardWidgetLater(std::exchange(_shown, nullptr));
    const bool loading = online && _sources && _sources->hymnsLoading();
    const QList<Hymn> hymns = online && _sources && !loading ? _sources->hymns() : QList<Hymn>();
    if (loading) {
        _shown = new OnlineSectionLoader;
    } else if (hymns.isEmpty()) {
        if (_showOverview)
            _shown = new MagisterialHymnalsOverview;
    } else if (_services.player && _services.connectivity) {
        _shown = new QWidget;
        auto *rows = new QVBoxLayout(_shown);
        // Room below for the tap cards' shadows, which the section would cut.
        rows->setContentsMargins(0, 0, 0, kOnlineRowShadowRoom);
        rows->setSpacing(8);
        // Reached only with hymns in hand, which takes a live _sources, so the pointer needs no
        // further test.
        const std::optional<HymnLibrary> &library = _sources->hymnLibrary();
        for (const Hymn &hymn : hymns)
            if (QWidget *row = onlineHymnRow(hymn, library ? library->traditionsFor(hymn.id) : QStringList(), _services))
                rows->addWidget(row);
    }
    if (_shown)
        _column->addWidget(_shown);
    // Without a parent it would show as a window; its host shows it once placed.
    if (parentWidget())
        setVisible(hasContent());
}

} // namespace lectorio
