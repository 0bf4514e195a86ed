/*
 * Chooses what a card shows when the tagged text it counts is not there, and words the caption and
 * numbering for when it is. The checks run from the most certain reason to the least: text without
 * numbers, no pack to offer, a store that has not answered yet, an installed pack that lacks the
 * book, and last the download offer. Answers that are still pending come back through the caller's
 * reread callback, which is expected to build the card's content again.
 */
#include "features/insights/presentation/widgets/tagged_text_missing.h"

#include "services/insights/book_term_scan.h"

#include "constants/canon_divisions.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/bible/bible_canon.h"
#include "services/bible/reader/reference_selection.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "utils/async.h"
#include "utils/memo_cell.h"

#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {

// The name in reads opens or joins the sentences shown, so it has to read as their subject. The
// returned widget has no parent; the caller places it.
QWidget *taggedTextMissing(AssetPackStore *packs, const QString &bookId, const QString &reads,
                           const std::function<void()> &reread, bool wordsWithoutNumbers)
{
    // Before the canon has been read, the id spelt as a name.
    const BibleCanon &canon = BibleCanon::instance();
    const QString name = canon.byId(bookId) ? canon.nameOf(bookId) : capRefBook(bookId);
    const std::optional<AssetPack> pack = packById(kTaggedCorpusPackId);
    if (wordsWithoutNumbers) {
        const QString language = canonDivisionGroup(divisionForBookId(bookId)) == 1 ? QStringLiteral("Greek")
                                                                                      : QStringLiteral("Hebrew");
        return new InsightsCardNote(
            QStringLiteral("The %1 text of %2 on this device is not tagged with Strong's numbers in the built-in data, "
                           "so %3 has no terms to count.")
                .arg(language, name, reads));
    }
    if (!packs || !pack)
        return new InsightsCardNote(QStringLiteral("The tagged Greek and Hebrew text of %1 is not on this device.").arg(name));
    if (!packs->answered()) {
        auto *loading = new InsightsCardLoading;
        // Connected before the load starts, so that its end is not missed. The spinner is the
        // context object: once it is deleted, reread is no longer called from here.
        QObject::connect(packs, &AssetPackStore::refreshEnded, loading, [reread] { reread(); },
                         Qt::SingleShotConnection);
        startDetached(packs->ensureLoaded());
        return loading;
    }
    // A pack that is ready while the card still found no text means that the book is not in it, so
    // a download would not help.
    if (packs->isOfflineReady(pack->id))
        return new InsightsCardNote(taggedTextLacksBook(name, !packs->isBundled(pack->id)));
    // The card's reading may come back before the store has read the finished install: the
    // offer gives way to what the installed text lacks once the store knows of it.
    auto *host = new QWidget;
    auto *column = flushColumn(host, 0);
    auto *offer = new AssetPackProgressCard(
        *packs, pack, reads + QStringLiteral(" reads the tagged Greek and Hebrew text of %1.").arg(name));
    offer->setObjectName(QStringLiteral("InsightsTaggedTextDownload"));
    column->addWidget(offer);
    const QPointer<AssetPackStore> store(packs);
    const QString packId = pack->id;
    // The host is the context, so the connection ends with it. The card and the store are held
    // weakly because either may go first. Once the note is in place, shown is set to null, so
    // later changes of the store do not add a second note.
    QObject::connect(packs, &AssetPackStore::changed, host,
                     [column, shown = QPointer<AssetPackProgressCard>(offer), store, packId, name]() mutable {
                         if (!shown || !store || !store->isOfflineReady(packId))
                             return;
                         column->addWidget(new InsightsCardNote(taggedTextLacksBook(name, !store->isBundled(packId))));
                         // deleteLater() waits for the event loop, so the offer is hidden at once
                         // to keep it from showing beside the note.
                         shown->hide();
                         shown->deleteLater();
                         shown = nullptr;
                     });
    return host;
}

// The numbering is tested first: with the KJV's numbers the caption is the same for every book,
// and only otherwise does the book's source decide.
QString taggedTextCaption(const QString &bookId, TermNumbers numbers)
{
    if (numbers == TermNumbers::kjv)
        return QStringLiteral("Counted by the KJV's Strong's numbers · offline");
    return BookTermScan::sourceFor(bookId) == QLatin1String("TAHOT")
               ? QStringLiteral("Open Scriptures Hebrew Bible tagged text · offline")
               : QStringLiteral("SBL Greek New Testament text · offline");
}

// Without a finished scan this returns taggedText as a provisional answer and starts the scan. The
// first change then calls reread once, and the caller has to ask again there to learn the real
// numbering. The connection is made before prime() and ends with the context object.
TermNumbers scannedNumbers(MemoCell<BookTermScan> &scan, QObject *context, const std::function<void()> &reread)
{
    if (scan.value())
        return scan.value()->numbers();
    QObject::connect(&scan, &MemoCellSignals::changed, context, [reread] { reread(); }, Qt::SingleShotConnection);
    scan.prime();
    return TermNumbers::taggedText;
}

} // namespace lectorio
