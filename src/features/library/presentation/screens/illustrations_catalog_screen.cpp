/*
 * Shows one download row for the plates pack between a header line and a note, all fed from the
 * shared AssetPackStore. Each changed signal runs refresh(), which derives an
 * IllustrationsOfflineStatus from the store and writes it into the widgets. Downloads and removals
 * run as detached coroutines, whose outcome comes back through that signal or through the removing
 * flag. Callbacks and coroutines hold QPointers, because the page or the store can be gone by the
 * time they run.
 */
#include "features/library/presentation/screens/illustrations_catalog_screen.h"

#include "features/library/application/illustrations_offline_status.h"
#include "features/library/presentation/widgets/asset_pack_catalog_page.h"
#include "features/library/presentation/widgets/asset_pack_removal.h"
#include "features/library/presentation/widgets/asset_pack_row.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/catalog_row_parts.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/downloads/unavailable_reason.h"
#include "services/session/supabase_config.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_text.h"
#include "utils/async.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// An id that packById() does not know gives a default-constructed AssetPack, so callers get a
// value in either case.
AssetPack platesPack() { return packById(QString::fromLatin1(kPlatesPackId)).value_or(AssetPack{}); }

// The loaded flag is tested first, so a store whose state is still unknown reads as checking and
// not as a missing download.
QString illustrationsHeaderLine(const IllustrationsOfflineStatus &status)
{
    if (!status.loaded)
        return QStringLiteral("Checking this device…");
    return status.offline ? QStringLiteral("On this device") : QStringLiteral("Not on this device");
}

// Takes the QPointer by value so the coroutine owns its copy. With the store gone it does nothing,
// and the result of the download is dropped.
QCoro::Task<> downloadPlates(QPointer<AssetPackStore> store)
{
    if (store)
        (void)co_await store->downloadOne(platesPack());
}

} // namespace

IllustrationsCatalogScreen::IllustrationsCatalogScreen(AssetPackStore &store, Router &router, QWidget *parent)
    : QWidget(parent), _store(&store)
{
    setObjectName(QStringLiteral("IllustrationsCatalogScreen"));
    QPointer<IllustrationsCatalogScreen> self(this);
    QPointer<AssetPackStore> packs = &store;
    // The download callback needs the store alone, while removal needs the page as well, for its
    // feedback and its busy mark.
    _row = new AssetPackRow(platesPack(), store, false, [packs] { startDetached(downloadPlates(packs)); }, [self] {
        if (self)
            startDetached(_remove(self));
    });
    // Has to come before the first refresh(), which writes through _page.header and
    // _page.noteHost.
    _page = layOutAssetPackCatalog(
        this, router,
        {QStringLiteral("Illustrations"), QStringLiteral("Artwork pack"),
         QStringLiteral("Removing the download frees its space; the artwork goes back to streaming while you are "
                        "online. The picture marks in the Bible text can be switched off under Settings → Reading & "
                        "Text.")},
        {_row});

    connect(&store, &AssetPackStore::changed, this, &IllustrationsCatalogScreen::refresh);
    refresh();
    // Deferred past construction, so both the page and its store are checked again before the
    // offers are requested.
    deferCall(this, [self] {
        if (self && self->_store)
            startDetached(self->_store->loadOffers({platesPack()}));
    });
}

void IllustrationsCatalogScreen::refresh()
{
    if (!_store)
        return;
    const IllustrationsOfflineStatus status = IllustrationsOfflineStatus::of(*_store);
    _page.header->setSubtitle(illustrationsHeaderLine(status));
    _row->setBusy(_removing);
    // The note depends on the offline flag, so a change that leaves the flag alone keeps the
    // widget in place. A download moving from 10% to 60% is still not offline and rebuilds
    // nothing. On the first call _note is null, which forces a build whatever _noteOffline holds.
    if (_note && status.offline == _noteOffline)
        return;
    _noteOffline = status.offline;
    discardWidgetLater(_note);
    // A pack already on the device wins over the server check, so its note appears even without a
    // configured server. That check comes second and separates streaming from artwork that is
    // unavailable.
    _note = status.offline ? catalogNote(QStringLiteral("offline_pin"),
                                         QStringLiteral("The illustrations are on this device and open without a "
                                                        "connection."))
            : SupabaseConfig::isConfigured()
                ? catalogNote(QStringLiteral("cloud_download_outlined"),
                              QStringLiteral("The illustrations stream while you are online. Download them to keep "
                                             "them on this device."))
                : catalogNote(QStringLiteral("cloud_off"),
                              unavailableSentence(UnavailableReason::noAccountServer, QStringLiteral("the artwork")));
    _page.noteHost->addWidget(_note);
}

QString IllustrationsCatalogScreen::noteText() const
{
    const auto *text = _note ? _note->findChild<KitText *>(QStringLiteral("CatalogNoteText")) : nullptr;
    return text ? text->text() : QString();
}

// The caller has checked self, and a QCoro task runs at once up to its first suspension, so the
// lines before the co_await may use it directly. After the wait the page may have been closed,
// hence the second check. The removal's bool is ignored: the busy mark clears whatever the answer
// was.
QCoro::Task<> IllustrationsCatalogScreen::_remove(QPointer<IllustrationsCatalogScreen> self)
{
    self->_removing = true;
    self->refresh();
    QCoro::Task<bool> removal = removeAssetPackWithFeedback(self.get(), self->_store, platesPack());
    co_await std::move(removal);
    if (!self)
        co_return;
    self->_removing = false;
    self->refresh();
}

} // namespace lectorio
