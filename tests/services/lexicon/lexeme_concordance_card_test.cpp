#include "features/lexicon/presentation/widgets/lexeme_page_card.h"
#include "features/lexicon/presentation/widgets/lexeme_page_sections.h"
#include "lexicon_providers_rig.h"
#include "services/asset_packs/installed_asset_pack_service.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "shared/widgets/text/kit_text.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

QStringList concordanceTexts(const QWidget &root)
{
    QStringList texts;
    for (const KitText *text : root.findChildren<KitText *>())
        texts << text->text();
    return texts;
}

} // namespace

// "Every occurrence" over the tagged fixtures: the scoped subtitle and the
// empty forms that name the filter rather than a missing download.
class LexemeConcordanceCardTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesItsScopeAndItsEmptyForms()
    {
        LexiconProvidersRig rig;
        rig.installTaggedFixtures();
        rig.select(QStringLiteral("G0025"));
        const std::optional<LexemeDossier> dossier = rig.valueOf(rig.providers.dossier());
        QVERIFY(dossier && dossier->stats);
        QVERIFY(!rig.valueOf(rig.providers.occurrences()).isEmpty());
        AssetPackStore store(installedAssetPackService());
        LexemeConcordanceSection card({&rig.providers, &store, nullptr}, *dossier);
        const auto frame = [&card] { return qobject_cast<LexemePageCard *>(card.shown()); };
        QTRY_VERIFY_WITH_TIMEOUT(frame() && frame()->subtitle(), 10000);
        QCOMPARE(frame()->title(), QStringLiteral("Every occurrence"));
        // With rows to read there is no download card.
        QTRY_VERIFY_WITH_TIMEOUT(!card.findChild<AssetPackProgressCard *>(), 10000);

        rig.providers.viewState().toggleBookFilter(QStringLiteral("mark"));
        QTRY_VERIFY_WITH_TIMEOUT(frame() && frame()->subtitle() == QStringLiteral("Scoped to Mark."), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(concordanceTexts(card).contains(
                                     QStringLiteral("No occurrences in Mark with the current filters.")),
                                 10000);
        QVERIFY(!card.findChild<AssetPackProgressCard *>());

        // Tapping the book again removes the scope.
        rig.providers.viewState().toggleBookFilter(QStringLiteral("mark"));
        QTRY_VERIFY_WITH_TIMEOUT(frame() && frame()->subtitle() && !frame()->subtitle()->startsWith("Scoped"), 10000);
    }

    // Downloaded, the tagged text holds none of this word's verses: the card
    // says so instead of a download card that has nothing left to offer.
    void aDownloadWithoutTheWordsVersesSaysSo()
    {
        LexiconProvidersRig rig;
        rig.installTaggedFixtures();
        rig.select(QStringLiteral("G4151")); // no verse of the fixture John holds it
        const std::optional<LexemeDossier> dossier = rig.valueOf(rig.providers.dossier());
        QVERIFY(dossier && dossier->stats && dossier->stats->record.count > 0);
        QVERIFY(rig.valueOf(rig.providers.occurrences()).isEmpty());
        AssetPackStore store(installedAssetPackService());
        runToEnd(store.refresh());
        QVERIFY(store.isInstalled(QStringLiteral("tagged-corpus")));
        LexemeConcordanceSection card({&rig.providers, &store, nullptr}, *dossier);
        QTRY_VERIFY_WITH_TIMEOUT(concordanceTexts(card).contains(QStringLiteral(
                                     "The tagged Greek and Hebrew text on this device holds none of the verses this "
                                     "word occurs in.")),
                                 10000);
        QVERIFY(!card.findChild<AssetPackProgressCard *>());
    }
};

LECTORIO_TEST(LexemeConcordanceCardTest)
#include "lexeme_concordance_card_test.moc"
