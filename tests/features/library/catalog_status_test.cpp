// The status lines and controls of the catalogue rows, the lexicon and
// illustrations snapshots, and the browse cards' texts.

#include "features/library/application/catalog_row_status.h"
#include "features/library/application/illustrations_offline_status.h"
#include "features/library/application/library_browse_cards.h"
#include "features/library/application/lexicon_offline_status.h"
#include "library_pack_rig.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

BibleTranslation editionWithOwnNumbering()
{
    for (const BibleTranslation &translation : editionOnlyTranslations())
        if (translation.downloadable && !translation.standardVersification)
            return translation;
    qFatal("no downloadable edition text with its own numbering");
}

BibleTranslation regularDownloadable()
{
    for (const BibleTranslation &translation : downloadableBibleTranslations())
        if (!isEditionOnlyTranslation(translation.id) && translation.standardVersification)
            return translation;
    qFatal("no downloadable translation with the common numbering");
}

const QString kFailed = QString::fromUtf8(kTranslationDownloadFailedMessage);

} // namespace

Q_DECLARE_METATYPE(TranslationRowState)
Q_DECLARE_METATYPE(TranslationRowControl)
Q_DECLARE_METATYPE(AssetPackRowState)
Q_DECLARE_METATYPE(AssetPackRowControl)

class CatalogStatusTest final : public QObject {
    Q_OBJECT
private slots:
    void translationRows_data()
    {
        QTest::addColumn<bool>("edition");
        QTest::addColumn<TranslationRowState>("state");
        QTest::addColumn<QString>("status");
        QTest::addColumn<TranslationRowControl>("control");
        QTest::addColumn<QString>("tip");
        using C = TranslationRowControl;
        QTest::newRow("starting") << false << TranslationRowState{.progress = 0.0} << "Downloading…" << C::spinner << "";
        QTest::newRow("under a percent") << false << TranslationRowState{.progress = 0.004} << "Downloading… 0%" << C::spinner << "";
        QTest::newRow("half goes up") << false << TranslationRowState{.progress = 0.125} << "Downloading… 13%" << C::spinner << "";
        QTest::newRow("running clears error")
            << false << TranslationRowState{.progress = 0.5, .error = kFailed} << "Downloading… 50%" << C::spinner << "";
        QTest::newRow("failed") << false << TranslationRowState{.error = kFailed} << kFailed << C::retry
                                << "Download failed — check your connection. Tap to retry.";
        QTest::newRow("downloaded edition") << true << TranslationRowState{.downloaded = true}
                                            << "Available offline · comparison only" << C::remove << "Remove offline copy";
        QTest::newRow("downloaded") << false << TranslationRowState{.downloaded = true} << "Available offline" << C::remove
                                    << "Remove offline copy";
        QTest::newRow("edition not downloaded") << true << TranslationRowState{}
                                                << "Edition text · download to compare offline · own versification"
                                                << C::download << "Download for offline";
        QTest::newRow("not downloaded") << false << TranslationRowState{} << "Streams online · download to read offline"
                                        << C::download << "Download for offline";
    }
    void translationRows()
    {
        QFETCH(bool, edition);
        QFETCH(TranslationRowState, state);
        QFETCH(QString, status);
        QFETCH(TranslationRowControl, control);
        QFETCH(QString, tip);
        const BibleTranslation translation = edition ? editionWithOwnNumbering() : regularDownloadable();
        QCOMPARE(translationRowStatus(translation, state), status);
        QCOMPARE(translationRowControl(state), control);
        QCOMPARE(translationRowTip(state), tip);
    }

    void ownNumberingIsNamedOnlyBeforeDownload()
    {
        BibleTranslation translation = regularDownloadable();
        translation.standardVersification = false;
        QCOMPARE(translationRowStatus(translation, {}), QStringLiteral("Streams online · download to read offline · own versification"));
        QCOMPARE(translationRowStatus(translation, {.downloaded = true}), QStringLiteral("Available offline"));
    }

    void assetPackRows_data()
    {
        QTest::addColumn<AssetPackRowState>("state");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("status");
        QTest::addColumn<AssetPackRowControl>("control");
        using C = AssetPackRowControl;
        QTest::newRow("under a percent") << AssetPackRowState{.downloadingThis = true, .storeBusy = true, .progress = 0.004}
                                         << false << "Downloading…" << C::spinner;
        QTest::newRow("percent") << AssetPackRowState{.downloadingThis = true, .storeBusy = true, .progress = 0.425}
                                 << false << "Downloading… 43%" << C::spinner;
        QTest::newRow("built in and installed") << AssetPackRowState{.builtIn = true, .installed = true} << false
                                                << "Built into this version of the app" << C::remove;
        QTest::newRow("built in") << AssetPackRowState{.builtIn = true} << false << "Built into this version of the app"
                                  << C::builtIn;
        QTest::newRow("installed") << AssetPackRowState{.installed = true} << false << "Available offline · 24 MB" << C::remove;
        QTest::newRow("removing") << AssetPackRowState{.installed = true} << true << "Available offline · 24 MB" << C::spinner;
        QTest::newRow("failed") << AssetPackRowState{.failed = true} << false
                                << "Couldn't finish the download · tap to retry" << C::retry;
        QTest::newRow("streams") << AssetPackRowState{} << false << "Streams online · download 24 MB to use offline"
                                 << C::download;
    }
    void assetPackRows()
    {
        QFETCH(AssetPackRowState, state);
        QFETCH(bool, busy);
        QFETCH(QString, status);
        QFETCH(AssetPackRowControl, control);
        const AssetPack plates = *packById("plates");
        QCOMPARE(plates.sizeBytes, qint64(25520886));
        QCOMPARE(assetPackRowStatus(plates, state), status);
        QCOMPARE(assetPackRowControl(state, busy), control);
    }

    void lexiconBeforeTheStoreLoads()
    {
        LibraryPackRig rig;
        const LexiconOfflineStatus status = LexiconOfflineStatus::of(rig.store);
        QCOMPARE(status.value(), QStringLiteral("—"));
        QCOMPARE(status.subtitle(), QStringLiteral("checking this device"));
        const LibraryBrowseCardData card = lexiconBrowseCard(status);
        QCOMPARE(card.subtitle, QStringLiteral("4 data sets"));
        QCOMPARE(IllustrationsOfflineStatus::of(rig.store).value(), QStringLiteral("—"));
    }

    void lexiconWithNothingOnTheDevice()
    {
        LibraryPackRig rig;
        rig.load();
        const LexiconOfflineStatus status = LexiconOfflineStatus::of(rig.store);
        QCOMPARE(status.offlineCount, 0);
        QCOMPARE(status.missing.size(), 4);
        QCOMPARE(status.missingSize(), QStringLiteral("104 MB"));
        QCOMPARE(status.value(), QStringLiteral("Online"));
        QCOMPARE(status.subtitle(), QStringLiteral("not on this device yet"));
        const LibraryBrowseCardData card = lexiconBrowseCard(status);
        QCOMPARE(card.subtitle, QStringLiteral("4 of 4 data sets not on this device"));
        QCOMPARE(card.description,
                 QStringLiteral("Download about 104 MB — tagged greek & hebrew text, lexicon indexes, greek & hebrew "
                                "dictionaries, word-study source text — to use Greek & Hebrew word study without a "
                                "connection. Only the dictionary entries stream while you are online."));
        QCOMPARE(card.samples, (QStringList{"Tagged Greek & Hebrew text", "Lexicon indexes", "Greek & Hebrew dictionaries",
                                            "Word-study source text"}));
        QCOMPARE(card.location, QStringLiteral("/library/lexicon"));
    }

    void lexiconWithEverythingOffline()
    {
        LibraryPackRig rig;
        rig.service->bundled = {"tagged-corpus", "lexicon-indexes"};
        rig.service->installed = {"lexicon-definitions", "word-study-sources"};
        rig.load();
        const LexiconOfflineStatus status = LexiconOfflineStatus::of(rig.store);
        QCOMPARE(status.offlineCount, 4);
        QVERIFY(status.allOffline());
        QCOMPARE(status.value(), QStringLiteral("Offline"));
        QCOMPARE(status.subtitle(), QStringLiteral("Greek & Hebrew on this device"));
        QCOMPARE(lexiconBrowseCard(status).subtitle, QStringLiteral("All 4 data sets on this device"));
    }

    void lexiconPartlyOfflineAndFailed()
    {
        LibraryPackRig rig;
        rig.service->installed = {"tagged-corpus"};
        rig.service->failing = {"lexicon-indexes"};
        rig.load();
        QCOMPARE(LexiconOfflineStatus::of(rig.store).value(), QStringLiteral("1 of 4"));
        QCOMPARE(LexiconOfflineStatus::of(rig.store).subtitle(), QStringLiteral("data sets offline"));
        rig.finish(rig.startDownload("lexicon-indexes", 0.3));
        const LexiconOfflineStatus status = LexiconOfflineStatus::of(rig.store);
        QVERIFY(status.anyFailed);
        QCOMPARE(status.subtitle(), QStringLiteral("download didn't finish · tap to retry"));
        QCOMPARE(status.value(), QStringLiteral("1 of 4"));
    }

    void platesDownloadUnderAPercent()
    {
        LibraryPackRig rig;
        rig.load();
        auto running = rig.startDownload("plates", 0.004);
        QTRY_VERIFY(rig.store.currentPack().has_value());
        const AssetPack plates = *packById("plates");
        QCOMPARE(assetPackRowStatus(plates, AssetPackRowState::of(rig.store, "plates")), QStringLiteral("Downloading…"));
        QCOMPARE(IllustrationsOfflineStatus::of(rig.store).value(), QStringLiteral("0%"));
        // A download of the artwork is no lexicon download.
        QVERIFY(!LexiconOfflineStatus::of(rig.store).downloading);
        // Another pack's row keeps its state, its download turned off.
        const AssetPackRowState other = AssetPackRowState::of(rig.store, "tagged-corpus");
        QVERIFY(other.storeBusy);
        QCOMPARE(assetPackRowControl(other, false), AssetPackRowControl::download);
        rig.finish(std::move(running));
        QCOMPARE(IllustrationsOfflineStatus::of(rig.store).value(), QStringLiteral("Offline"));
    }

    void browseCardsSkipEmptySamples()
    {
        LibraryCatalogLists lists;
        for (const char *author : {"Matthew Henry", "", "John Gill", "Adam Clarke", "Albert Barnes", "Jamieson"})
            lists.commentaries.push_back(CatalogEntry{.id = QString::fromUtf8(author), .author = QString::fromUtf8(author)});
        ConfessionDocument withoutAbbreviation;
        withoutAbbreviation.meta.id = QStringLiteral("x");
        ConfessionDocument nicene;
        nicene.meta.id = QStringLiteral("nicene");
        nicene.meta.abbreviation = QStringLiteral("NC");
        lists.confessions = {withoutAbbreviation, nicene};
        const QList<LibraryBrowseCardData> cards = libraryCatalogCards(lists);
        QCOMPARE(cards.size(), 6);
        QCOMPARE(cards.at(1).subtitle, QStringLiteral("6 authors available remotely"));
        QCOMPARE(cards.at(1).samples, (QStringList{"Matthew Henry", "John Gill", "Adam Clarke", "Albert Barnes"}));
        QCOMPARE(cards.at(2).subtitle, QStringLiteral("2 documents in the active library"));
        QCOMPARE(cards.at(2).samples, QStringList{"NC"});
        QCOMPARE(cards.at(3).subtitle, QStringLiteral("0 authors available remotely"));
        QVERIFY(cards.at(3).samples.isEmpty());
        // One of a kind reads in the singular.
        LibraryCatalogLists ones;
        ones.commentaries = {CatalogEntry{.id = "henry", .author = "Matthew Henry"}};
        ones.confessions = {nicene};
        ones.letterCollections = {LetterCollectionCatalogEntry{.id = "ignatius", .author = "Ignatius"}};
        ones.hymnals = {HymnalCatalogEntry{.id = "pdh", .name = "Three Public-Domain Hymns"}};
        ones.bibleAudio = {BibleAudioCatalogEntry{.id = "kjv-audio", .name = "KJV narration"}};
        QStringList lines;
        for (const LibraryBrowseCardData &card : libraryCatalogCards(ones).mid(1))
            lines.append(card.subtitle);
        QCOMPARE(lines, (QStringList{"1 author available remotely", "1 document in the active library",
                                     "1 author available remotely", "1 hymnal available remotely",
                                     "1 translation available remotely"}));
        // The translation card counts what the server hosts, not the app's list.
        QCOMPARE(cards.at(0).subtitle, QStringLiteral("0 translations available remotely"));
        QVERIFY(cards.at(0).samples.isEmpty());
        ones.translations = {downloadableBibleTranslations().first()};
        QCOMPARE(libraryCatalogCards(ones).at(0).subtitle, QStringLiteral("1 translation available remotely"));
        QCOMPARE(libraryCatalogCards(ones).at(0).samples, QStringList{downloadableBibleTranslations().first().abbreviation});
        QStringList locations;
        for (const LibraryBrowseCardData &card : cards)
            locations.push_back(card.location);
        QCOMPARE(locations, (QStringList{"/bible-translations/catalog", "/commentaries/catalog", "/confessions",
                                         "/letters/catalog", "/hymns/catalog", "/bible-audio/catalog"}));
    }
};

LECTORIO_TEST(CatalogStatusTest)

#include "catalog_status_test.moc"
