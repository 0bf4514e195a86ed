#pragma once

// The tagged Greek and Hebrew text downloaded where a user meets it: Genesis
// 1:1's Interlinear tab, opened from the Bible, offers it; its button fetches it.

#include "journey_boot.h"
#include "journey_reader.h"

#include "features/verse_sheet/presentation/widgets/original_text/original_text_panel.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "shared/app/app_services.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"

// Leaves `panel` on the tab once it reads the downloaded text; a step that
// fails, or a wait that runs out, fails the test.
#define JOURNEY_DOWNLOAD_TAGGED_TEXT(journey, panel)                                                               \
    do {                                                                                                           \
        MainWindow &_window = (journey).window();                                                                  \
        const QString _toBible = (journey).clickRailEntry(QStringLiteral("Bible"));                                \
        QVERIFY2(_toBible.isEmpty(), qPrintable(_toBible));                                                        \
        const QString _opened = openVerseSheet(_window, QStringLiteral("genesis"), 1, 1, QStringLiteral("beginning")); \
        QVERIFY2(_opened.isEmpty(), qPrintable(_opened));                                                          \
        const QString _tab = selectSheetTab(_window, QStringLiteral("Interlinear"));                               \
        QVERIFY2(_tab.isEmpty(), qPrintable(_tab));                                                                \
        QTRY_VERIFY_WITH_TIMEOUT(((panel) = shownWidgetOf<OriginalTextPanel>(_window)) && (panel)->isLoaded(), 20000); \
        QVERIFY2((panel)->offersDownload(), qPrintable((panel)->message()));                                       \
        /* The sheet may build its tab again as it loads: the offer shown then. */                                 \
        const auto _offerButton = [&_window]() -> QWidget * {                                                      \
            OriginalTextPanel *_shown = shownWidgetOf<OriginalTextPanel>(_window);                                 \
            auto *_offer = _shown && _shown->isLoaded() && _shown->offersDownload()                                \
                               ? _shown->findChild<AssetPackProgressCard *>(QStringLiteral("OriginalTextDownload")) \
                               : nullptr;                                                                          \
            return _offer && _offer->isVisible() ? _offer->button() : nullptr;                                     \
        };                                                                                                         \
        QVERIFY(scrollFoundIntoView(_window, _offerButton));                                                       \
        JOURNEY_CLICK_FOUND(_window, _offerButton);                                                                \
        QTRY_VERIFY_WITH_TIMEOUT(_window.services()->assetPackStore().isInstalled(kTaggedCorpusPackId), 60000);    \
        QTRY_VERIFY_WITH_TIMEOUT(((panel) = shownWidgetOf<OriginalTextPanel>(_window)) && (panel)->isLoaded()      \
                                     && (panel)->alignment() && (panel)->originalVerse(),                          \
                                 20000);                                                                           \
    } while (false)
