/*
 * Shows which lexicon packs are on the device, as a section of rows and as a single browse card.
 * Both widgets build once in the constructor and run rebuild() again on each changed signal of the
 * pack store. The section replaces its card every time, while the browse card is replaced only
 * when its data differs. Taps in both lead to one route through a guarded router pointer.
 */
#include "features/library/presentation/widgets/library_lexicon_section.h"

#include "features/library/application/lexicon_offline_status.h"
#include "features/library/application/library_browse_cards.h"
#include "features/library/presentation/widgets/library_browse_card.h"
#include "features/library/presentation/widgets/library_installed_row.h"
#include "features/library/presentation/widgets/library_section_card.h"
#include "shared/navigation/router.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_text.h"
#include "utils/download_size.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

const QString kLexiconRoute = QStringLiteral("/library/lexicon");

} // namespace

LibraryLexiconSection::LibraryLexiconSection(LibraryLexiconSectionInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("LibraryLexiconSection"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without a store nothing is connected, and the section stays on the note that rebuild() shows
    // before the store is loaded.
    if (_inputs.store)
        connect(_inputs.store, &AssetPackStore::changed, this, &LibraryLexiconSection::rebuild);
    rebuild();
}

void LibraryLexiconSection::rebuild()
{
    // If a removal begun from a row makes the store signal at once, that row's handler is still
    // running here, so the old card can't be destroyed on the spot.
    discardWidgetLater(_card);
    _card = nullptr;
    const QString title = QStringLiteral("Installed Lexicon");
    const QString subtitle = QStringLiteral("Greek & Hebrew word study available offline on this device.");
    AssetPackStore *store = _inputs.store;
    QWidget *child = nullptr;
    // Before the store is loaded, an empty list would read as nothing installed, so a separate
    // note is shown.
    if (!store || !store->loaded()) {
        child = librarySectionNote(QStringLiteral("Checking this device…"));
    } else {
        QList<LibraryInstalledRow *> rows;
        QPointer<Router> router = _inputs.router;
        for (const AssetPack &pack : lexiconPacks()) {
            if (!store->isOfflineReady(pack.id))
                continue;
            const bool builtIn = store->isBundled(pack.id);
            std::function<void()> remove;
            // Removal depends on isInstalled() and the status text on isBundled(); a pack that is
            // offline ready but not installed gets a row without a removal.
            if (store->isInstalled(pack.id))
                remove = [onRemove = _inputs.onRemove, id = pack.id] {
                    if (onRemove)
                        onRemove(id);
                };
            // bool(remove) has to be read here, before remove is moved into the row below.
            LibraryInstalledRowData data{
                .key = {LibraryItemKind::lexiconPack, pack.id},
                .icon = QStringLiteral("translate"),
                .title = pack.title,
                .subtitle = pack.description,
                .status = builtIn ? QStringLiteral("Built into this version of the app")
                                  : QStringLiteral("Downloaded · ") + formatDownloadSize(pack.sizeBytes),
                .removable = bool(remove),
                .openLocation = kLexiconRoute};
            const bool busy = _inputs.isRemoving && _inputs.isRemoving(pack.id);
            rows.push_back(new LibraryInstalledRow(std::move(data), busy, [router] {
                if (router)
                    router->push(kLexiconRoute);
            }, std::move(remove)));
        }
        child = rows.isEmpty()
                    ? librarySectionNote(QStringLiteral(
                          "Nothing on this device yet. Dictionary entries stream while you are online; the counts, "
                          "concordance and word study need their data downloaded from Browse."))
                    : installedRowsLayout(_inputs.desktop, rows);
    }
    _card = new LibrarySectionCard(title, subtitle, child);
    layout()->addWidget(_card);
}

QList<LibraryInstalledRow *> LibraryLexiconSection::rows() const
{
    return _card ? _card->findChildren<LibraryInstalledRow *>() : QList<LibraryInstalledRow *>{};
}

QString LibraryLexiconSection::noteText() const
{
    // The cast succeeds only when the card holds a note; with rows it gives null and the result is
    // empty.
    const auto *note = _card ? qobject_cast<KitText *>(_card->child()) : nullptr;
    return note ? note->text() : QString();
}

LexiconBrowseCard::LexiconBrowseCard(AssetPackStore *store, Router *router, QWidget *parent)
    : QWidget(parent), _store(store), _router(router)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Makes the parent layout ask heightForWidth(), which passes the question on to the card.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (store)
        connect(store, &AssetPackStore::changed, this, &LexiconBrowseCard::rebuild);
    rebuild();
}

void LexiconBrowseCard::rebuild()
{
    // A missing or destroyed store gives the default status, so a card is built either way.
    const LexiconOfflineStatus status = _store ? LexiconOfflineStatus::of(*_store) : LexiconOfflineStatus{};
    const LibraryBrowseCardData data = lexiconBrowseCard(status);
    if (_card && _card->data() == data)
        return;
    discardWidgetLater(_card);
    QPointer<Router> router = _router;
    _card = new LibraryBrowseCard(data, [router] {
        if (router)
            router->push(kLexiconRoute);
    });
    layout()->addWidget(_card);
    // The new card can need another height at the same width, so the parent layout has to ask
    // again.
    updateGeometry();
}

int LexiconBrowseCard::heightForWidth(int width) const { return _card ? _card->heightForWidth(width) : 0; }

} // namespace lectorio
