// The status lines and controls of the catalogue rows, the lexicon and
// illustrations snapshots, and the browse cards' texts.

#include "features/library/application/catalog_row_status.h"
#include "features/library/application/illustrations_offline_status.h"
#include "features/library/application/library_browse_cards.h"
#include "features/library/application/lexicon_offline_status.h"
#include "features/library/presentation/widgets/history/library_summary_from_storage.h"
#include "library_pack_rig.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Returns a copy of the first edition-only translation that is downloadable and has
// standardVersification off. Both conditions matter: the "edition not downloaded" row expects the
// "own versification" ending, which an edition with the common numbering would not earn.
BibleTranslation editionWithOwnNumbering()
{
    for (const BibleTranslation &translation : editionOnlyTranslations())
        if (translation.downloadable && !translation.standardVersification)
            return translation;
    // qFatal ends the process and never returns, so no return value is needed after it. A
    // catalogue that lost its last matching entry therefore stops the whole run instead of failing
    // one row.
    qFatal("no downloadable edition text with its own numbering");
}

// The counterpart for rows with edition set to false. Editions are skipped so the status takes the
// "Streams online" wording, and the common numbering keeps "own versification" out of it.
BibleTranslation regularDownloadable()
{
    for (const BibleTranslation &translation : downloadableBibleTranslations())
        if (!isEditionOnlyTranslation(translation.id) && translation.standardVersification)
            return translation;
    qFatal("no downloadable translation with the common numbering");
}

// Serves as both the error put into the state and the status expected back, so the rows prove that
// the message reaches the user word for word. Only the tip adds " Tap to retry." to it.
const QString kFailed = QStringLiteral("Couldn't reach the account server for this translation. Check your connection "
                                       "and try again.");

// A chapter with one section of text, as a document read on the device has.
ConfessionChapter withText()
{
    // One chapter holding one section with text is enough for the confessions card to count a
    // document. A document given no chapters is left out of that count.
    ConfessionChapter chapter;
    ConfessionSection section;
    section.text = QStringLiteral("I believe in God the Father Almighty.");
    chapter.sections = {section};
    return chapter;
}

} // namespace

// The macro specialises a Qt template, so these lines stand at global scope, after the anonymous
// namespace closes and before the first table that uses the types as columns.
Q_DECLARE_METATYPE(TranslationRowState)
Q_DECLARE_METATYPE(TranslationRowControl)
Q_DECLARE_METATYPE(AssetPackRowState)
Q_DECLARE_METATYPE(AssetPackRowControl)

class CatalogStatusTest final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this first and then runs translationRows() once for each row. The values
    // streamed into a row must follow the order and the exact types of the columns added here.
    void translationRows_data()
    {
        // Chooses which of the two helper functions supplies the translation. Only the status text
        // depends on it, since control and tip are worked out from the state alone.
        QTest::addColumn<bool>("edition");
        QTest::addColumn<TranslationRowState>("state");
        QTest::addColumn<QString>("status");
        QTest::addColumn<TranslationRowControl>("control");
        QTest::addColumn<QString>("tip");
        using C = TranslationRowControl;
        // A progress of exactly 0.0 is a running download and differs from progress left unset,
        // which further down yields the "not downloaded" texts. At zero no percentage is shown.
        QTest::newRow("starting") << false << TranslationRowState{.progress = 0.0} << "Downloading…" << C::spinner << "";
        // Anything above zero brings the number in, even when it rounds to nothing: 0.004 is 0.4
        // percent and reads "0%". The asset pack rows treat the same figure differently.
        QTest::newRow("under a percent") << false << TranslationRowState{.progress = 0.004} << "Downloading… 0%" << C::spinner << "";
        // 0.125 is exactly 12.5 percent, and 13 is expected. Rounding halves to the even number,
        // or cutting off the fraction, would give 12 and fail here.
        QTest::newRow("half goes up") << false << TranslationRowState{.progress = 0.125} << "Downloading… 13%" << C::spinner << "";
        // Progress is looked at before the error, so a message left from an earlier attempt stays
        // hidden while a new one runs.
        QTest::newRow("running clears error")
            << false << TranslationRowState{.progress = 0.5, .error = kFailed} << "Downloading… 50%" << C::spinner << "";
        QTest::newRow("failed") << false << TranslationRowState{.error = kFailed} << kFailed << C::retry
                                << kFailed + " Tap to retry.";
        // Being an edition changes only the status of a downloaded text, by adding "comparison
        // only". The control and tip are the same as for an ordinary translation in the next row.
        QTest::newRow("downloaded edition") << true << TranslationRowState{.downloaded = true}
                                            << "Available offline · comparison only" << C::remove << "Remove offline copy";
        QTest::newRow("downloaded") << false << TranslationRowState{.downloaded = true} << "Available offline" << C::remove
                                    << "Remove offline copy";
        QTest::newRow("edition not downloaded") << true << TranslationRowState{}
                                                << "Edition text · download to compare offline · own versification"
                                                << C::download << "Download for offline";
        QTest::newRow("not downloaded") << false << TranslationRowState{} << "Streams online · download to read offline"
                                        << C::download << "Download for offline";
        // What cannot be had says why at once, and offers no download that would only fail.
        using A = TranslationAvailability;
        // Status, control and tip agree here: the reason replaces the streaming text and also
        // serves as the tip, so a row without a usable button still explains itself.
        QTest::newRow("no account server") << false << TranslationRowState{.availability = A::noAccountServer}
                                           << "No account server set up" << C::unavailable << "No account server set up";
        QTest::newRow("not on the server") << false << TranslationRowState{.availability = A::notOnThisServer}
                                           << "Not on this server" << C::unavailable << "Not on this server";
        // The reason also replaces the edition wording, so neither "download to compare offline"
        // nor the numbering note is left to suggest a download.
        QTest::newRow("edition not on the server")
            << true << TranslationRowState{.availability = A::notOnThisServer} << "Not on this server" << C::unavailable
            << "Not on this server";
        // The two fields split the row between them: the error wins the status line, while
        // availability decides control and tip. A retry button would be wrong, as the server does
        // not have the text.
        QTest::newRow("a failure said over the reason")
            << false << TranslationRowState{.error = kFailed, .availability = A::notOnThisServer} << kFailed
            << C::unavailable << "Not on this server";
        // A copy on the device stays readable and removable whatever the server now lists, so the
        // row matches the plain "downloaded" one.
        QTest::newRow("kept after the server dropped it")
            << false << TranslationRowState{.downloaded = true, .availability = A::onDevice} << "Available offline"
            << C::remove << "Remove offline copy";
    }
    void translationRows()
    {
        // QFETCH finds a column by name and checks its type at run time, so renaming a column or
        // changing its type must be done in the data function as well.
        QFETCH(bool, edition);
        QFETCH(TranslationRowState, state);
        QFETCH(QString, status);
        QFETCH(TranslationRowControl, control);
        QFETCH(QString, tip);
        const BibleTranslation translation = edition ? editionWithOwnNumbering() : regularDownloadable();
        // A failing QCOMPARE returns from the function at once. When the status is wrong, the
        // control and tip of that row are not checked until it is put right.
        QCOMPARE(translationRowStatus(translation, state), status);
        QCOMPARE(translationRowControl(state), control);
        QCOMPARE(translationRowTip(state), tip);
    }

    void ownNumberingIsNamedOnlyBeforeDownload()
    {
        // Works on a copy with the flag switched off, so the catalogue is untouched. It shows that
        // the numbering note follows standardVersification and not membership of the edition list.
        BibleTranslation translation = regularDownloadable();
        translation.standardVersification = false;
        QCOMPARE(translationRowStatus(translation, {}), QStringLiteral("Streams online · download to read offline · own versification"));
        // Once the text is on the device the note disappears, with the numbering flag still off.
        QCOMPARE(translationRowStatus(translation, {.downloaded = true}), QStringLiteral("Available offline"));
    }

    void assetPackRows_data()
    {
        QTest::addColumn<AssetPackRowState>("state");
        // Kept apart from the state because it is passed to the control function only. The status
        // function never receives it.
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("status");
        QTest::addColumn<AssetPackRowControl>("control");
        using C = AssetPackRowControl;
        // Below one percent the pack row drops the number altogether, where a translation row at
        // the same 0.004 says "0%".
        QTest::newRow("under a percent") << AssetPackRowState{.downloadingThis = true, .storeBusy = true, .progress = 0.004}
                                         << false << "Downloading…" << C::spinner;
        // 0.425 is 42.5 percent and is shown as 43, so halves go up here too.
        QTest::newRow("percent") << AssetPackRowState{.downloadingThis = true, .storeBusy = true, .progress = 0.425}
                                 << false << "Downloading… 43%" << C::spinner;
        // With both flags set, each output follows a different one: the status says built in,
        // while the control offers to remove the installed copy.
        QTest::newRow("built in and installed") << AssetPackRowState{.builtIn = true, .installed = true} << false
                                                << "Built into this version of the app" << C::remove;
        // With nothing installed besides the built-in copy there is nothing to remove, so the
        // control becomes builtIn.
        QTest::newRow("built in") << AssetPackRowState{.builtIn = true} << false << "Built into this version of the app"
                                  << C::builtIn;
        // The state gives no byte count, so the size falls back to the catalogue's: 25520886 /
        // 1048576 is about 24.3, shown as 24 MB.
        QTest::newRow("installed") << AssetPackRowState{.installed = true} << false << "Available offline · 24 MB" << C::remove;
        // Only busy differs from the row above. It turns the remove button into a spinner, and the
        // status goes on saying the pack is available.
        QTest::newRow("removing") << AssetPackRowState{.installed = true} << true << "Available offline · 24 MB" << C::spinner;
        // No reason is given, so the general sentence is used. The rows below set a reason, which
        // then takes the place of "Couldn't finish the download".
        QTest::newRow("failed") << AssetPackRowState{.failed = true} << false
                                << "Couldn't finish the download · tap to retry" << C::retry;
        // A failure the one reason rule knows says that reason, the proxy's above all.
        QTest::newRow("failed, refused by the proxy")
            << AssetPackRowState{.failed = true, .failure = UnavailableReason::refusedByProxy} << false
            << "Refused by the network's proxy · tap to retry" << C::retry;
        QTest::newRow("failed, not reached") << AssetPackRowState{.failed = true, .failure = UnavailableReason::noConnection}
                                             << false << "No connection · tap to retry" << C::retry;
        // A download that stopped with some files in says how many came; the next try fetches the rest.
        QTest::newRow("failed midway, some files in")
            << AssetPackRowState{.failed = true, .failure = UnavailableReason::stoppedMidway, .arrivedFiles = 1, .files = 3}
            << false << "Stopped midway · 1 of 3 files arrived · tap to retry" << C::retry;
        // The size offered is the server's, not the catalogue's: unsaid until the server says it.
        // Before the store has read the device it says nothing of the pack, and offers nothing.
        QTest::newRow("not read yet") << AssetPackRowState{.read = false} << false << "Checking this device…"
                                      << C::spinner;
        // Not having read the device outranks the missing account server. Saying "No account
        // server set up" this early could be wrong for a pack that turns out to be installed.
        QTest::newRow("not read yet, no account server")
            << AssetPackRowState{.accountServer = false, .read = false} << false << "Checking this device…" << C::spinner;
        QTest::newRow("streams") << AssetPackRowState{} << false << "Streams online · download to use offline"
                                 << C::download;
        // Sizes are not forced into megabytes: 118 bytes are written as "118 B" and not as a
        // rounded "0 MB".
        QTest::newRow("streams, the server's size") << AssetPackRowState{.bytes = 118} << false
                                                    << "Streams online · download 118 B to use offline" << C::download;
        // A byte count in the state beats the catalogue's 24 MB: 3 * 1024 * 1024 is 3145728 bytes,
        // which reads "3 MB".
        QTest::newRow("installed, the size it takes here")
            << AssetPackRowState{.installed = true, .bytes = 3 * 1024 * 1024} << false << "Available offline · 3 MB"
            << C::remove;
        // A server that answered without the pack closes the offer, so the control is unavailable.
        // Compare the next row, where the server could not be asked and download stays on offer.
        QTest::newRow("not on this server")
            << AssetPackRowState{.offerUnavailable = UnavailableReason::notOnThisServer} << false << "Not on this server"
            << C::unavailable;
        // This is a reason for the offer and not a failed download, so the text has no "tap to
        // retry" and the control is download, not retry.
        QTest::newRow("the server not reached")
            << AssetPackRowState{.offerUnavailable = UnavailableReason::refusedByProxy} << false
            << "Refused by the network's proxy" << C::download;
        // Without an account server a pack that is neither built in nor installed cannot be had.
        QTest::newRow("no account server") << AssetPackRowState{.accountServer = false} << false
                                           << "No account server set up" << C::unavailable;
        // What is already on the device does not need a server, so this row and the next keep the
        // results they have with one.
        QTest::newRow("no account server, installed") << AssetPackRowState{.installed = true, .accountServer = false}
                                                      << false << "Available offline · 24 MB" << C::remove;
        QTest::newRow("no account server, built in") << AssetPackRowState{.builtIn = true, .accountServer = false}
                                                     << false << "Built into this version of the app" << C::builtIn;
    }
    void assetPackRows()
    {
        QFETCH(AssetPackRowState, state);
        QFETCH(bool, busy);
        QFETCH(QString, status);
        QFETCH(AssetPackRowControl, control);
        // The dereference relies on the catalogue holding a pack with the id "plates". A copy is
        // taken and used for each row of the table.
        const AssetPack plates = *packById("plates");
        // Pins the figure behind the "24 MB" texts. If the catalogue's size changes, this line
        // says so directly, ahead of the status comparisons that depend on it.
        QCOMPARE(plates.sizeBytes, qint64(25520886));
        QCOMPARE(assetPackRowStatus(plates, state), status);
        QCOMPARE(assetPackRowControl(state, busy), control);
    }

    void lexiconBeforeTheStoreLoads()
    {
        // load() is deliberately not called, so the store has not yet read the device. A dash
        // stands for "not known", which is different from "None" or "Online".
        LibraryPackRig rig;
        const LexiconOfflineStatus status = LexiconOfflineStatus::of(rig.store);
        QCOMPARE(status.value(), QStringLiteral("—"));
        QCOMPARE(status.subtitle(), QStringLiteral("checking this device"));
        const LibraryBrowseCardData card = lexiconBrowseCard(status);
        // The card may state how many data sets exist, but it makes no claim about how many are on
        // the device before the store knows.
        QCOMPARE(card.subtitle, QStringLiteral("4 data sets"));
        QCOMPARE(IllustrationsOfflineStatus::of(rig.store).value(), QStringLiteral("—"));
    }

    // Without an account server the artwork's shelf says so, not that it streams.
    void illustrationsShelfWithoutAServer()
    {
        LibraryPackRig rig;
        // The service is set up before load(), which is when the store takes in what the device
        // and server have. The same order is kept in the tests below.
        rig.service->downloadable = false;
        rig.load();
        QCOMPARE(IllustrationsOfflineStatus::of(rig.store).value(), QStringLiteral("None"));
        QCOMPARE(illustrationsShelfCaption(&rig.store), QStringLiteral("no account server set up"));
        rig.service->installed = {"plates"};
        // Loads again after the installed list has changed. The server is still missing, yet the
        // shelf now reads "Offline", because an installed pack outweighs the reason it could not
        // be fetched.
        rig.load();
        QCOMPARE(IllustrationsOfflineStatus::of(rig.store).value(), QStringLiteral("Offline"));
        QCOMPARE(illustrationsShelfCaption(&rig.store), QStringLiteral("artwork on this device"));
    }

    void lexiconWithNothingOnTheDevice()
    {
        LibraryPackRig rig;
        rig.load();
        const LexiconOfflineStatus status = LexiconOfflineStatus::of(rig.store);
        QCOMPARE(status.offlineCount, 0);
        QCOMPARE(status.missing.size(), 4);
        // The total over the four missing data sets, and the same figure the card's description
        // gives as "about 104 MB".
        QCOMPARE(status.missingSize(), QStringLiteral("104 MB"));
        QCOMPARE(status.value(), QStringLiteral("Online"));
        QCOMPARE(status.subtitle(), QStringLiteral("not on this device yet"));
        const LibraryBrowseCardData card = lexiconBrowseCard(status);
        QCOMPARE(card.subtitle, QStringLiteral("4 of 4 data sets not on this device"));
        // The missing sets are listed in lower case because they stand inside a sentence. The
        // samples below carry the same four titles in the same order with their capitals kept.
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
        // Two sets come with the app and two are installed, with no overlap. Both kinds count as
        // offline, which gives 2 + 2 = 4.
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
        // Marks the pack to fail once it is tried. Until then nothing shows: the two checks after
        // load() still see a plain "1 of 4" with no mention of failure.
        rig.service->failing = {"lexicon-indexes"};
        rig.load();
        QCOMPARE(LexiconOfflineStatus::of(rig.store).value(), QStringLiteral("1 of 4"));
        QCOMPARE(LexiconOfflineStatus::of(rig.store).subtitle(), QStringLiteral("data sets offline"));
        // finish() takes what startDownload() returns and sees the attempt through. A new status
        // is then taken from the store, because one built earlier would describe the time before
        // the failure.
        rig.finish(rig.startDownload("lexicon-indexes", 0.3));
        const LexiconOfflineStatus status = LexiconOfflineStatus::of(rig.store);
        QVERIFY(status.anyFailed);
        // The failure takes over the subtitle only. The value still counts what is on the device,
        // one installed set out of four.
        QCOMPARE(status.subtitle(), QStringLiteral("download didn't finish · tap to retry"));
        QCOMPARE(status.value(), QStringLiteral("1 of 4"));
    }

    // A download a proxy refused says so on the row and on the reader's card, not "check your connection".
    void platesRefusedByAProxyNameTheProxy()
    {
        // Set before the rig is built. Locals are destroyed in reverse order, so the variable also
        // outlasts the rig and the store inside it.
        const ScopedEnv address("SUPABASE_URL", "http://127.0.0.1:9");
        LibraryPackRig rig;
        rig.service->refusedByProxy = {"plates"};
        rig.load();
        rig.finish(rig.startDownload("plates", 0.3));
        const AssetPack plates = *packById("plates");
        QVERIFY(rig.store.didFail("plates"));
        // Here the row state is derived from the store, where the table above fills it by hand.
        // This covers the path from a refused request to the words on the row.
        QCOMPARE(assetPackRowStatus(plates, AssetPackRowState::of(rig.store, "plates")),
                 QStringLiteral("Refused by the network's proxy · tap to retry"));
        const AssetPackCardView card = assetPackCardView(rig.store, plates, {});
        QCOMPARE(card.kind, AssetPackCardView::Kind::failed);
        QCOMPARE(card.body, QStringLiteral("The network's proxy refused the request for Bible illustrations. Everything "
                                           "else in the app keeps working without it."));
        // A try again that fails otherwise forgets the proxy.
        rig.service->refusedByProxy.clear();
        // The pack now fails without a proxy refusal. The general sentence is expected again, so
        // the reason from the first attempt must not survive the second.
        rig.service->failing = {"plates"};
        rig.finish(rig.startDownload("plates", 0.3));
        QCOMPARE(assetPackRowStatus(plates, AssetPackRowState::of(rig.store, "plates")),
                 QStringLiteral("Couldn't finish the download · tap to retry"));
    }

    void platesDownloadUnderAPercent()
    {
        const ScopedEnv address("SUPABASE_URL", "http://127.0.0.1:9");
        LibraryPackRig rig;
        rig.load();
        // The download is kept in a variable and left running, so the checks below see the store
        // in the middle of it.
        auto running = rig.startDownload("plates", 0.004);
        // QTRY_VERIFY keeps the event loop turning until the store reports a current pack, or
        // times out. A plain QVERIFY could look before the download had begun.
        QTRY_VERIFY(rig.store.currentPack().has_value());
        const AssetPack plates = *packById("plates");
        QCOMPARE(assetPackRowStatus(plates, AssetPackRowState::of(rig.store, "plates")), QStringLiteral("Downloading…"));
        // The shelf and the row word the same moment differently: at 0.004 the shelf shows "0%"
        // and the row shows no number.
        QCOMPARE(IllustrationsOfflineStatus::of(rig.store).value(), QStringLiteral("0%"));
        // A download of the artwork is no lexicon download.
        QVERIFY(!LexiconOfflineStatus::of(rig.store).downloading);
        // Another pack's row keeps its state, its download turned off.
        const AssetPackRowState other = AssetPackRowState::of(rig.store, "tagged-corpus");
        // storeBusy alone does not change the control, which stays download and not spinner.
        // Whoever draws the row has to read storeBusy to disable the button.
        QVERIFY(other.storeBusy);
        QCOMPARE(assetPackRowControl(other, false), AssetPackRowControl::download);
        // Ownership of the running download passes to finish(), so the variable must not be used
        // afterwards. With the pack in, the shelf moves from "0%" to "Offline".
        rig.finish(std::move(running));
        QCOMPARE(IllustrationsOfflineStatus::of(rig.store).value(), QStringLiteral("Offline"));
    }

    // A card counts and names only what can be had here; without an account server the
    // catalogues it would fill say so instead of "0 … available remotely", and no card's
    // description names a text, hymnal or collection no list holds.
    void browseCardsOfferOnlyWhatCanBeHad_data()
    {
        QTest::addColumn<bool>("accountServer");
        QTest::addColumn<QStringList>("subtitles");
        // The captions follow the order of the cards: translations, commentaries, confessions,
        // letters, hymnals, audio. The third is the same in both rows because confessions are
        // counted from the active library and need no server.
        QTest::newRow("no account server")
            << false
            << QStringList{"No account server set up", "No account server set up", "1 document in the active library",
                           "No account server set up", "No account server set up", "No account server set up"};
        QTest::newRow("a server with nothing")
            << true
            << QStringList{"0 translations available remotely", "0 authors available remotely",
                           "1 document in the active library", "0 authors available remotely",
                           "0 hymnals available remotely", "0 translations available remotely"};
    }
    void browseCardsOfferOnlyWhatCanBeHad()
    {
        QFETCH(bool, accountServer);
        // The remaining lists stay empty, so with a server each remote card counts 0, and without
        // one the same emptiness is explained by the missing server.
        LibraryCatalogLists lists{.accountServer = accountServer};
        ConfessionDocument read;
        read.meta.id = QStringLiteral("nicene");
        read.meta.abbreviation = QStringLiteral("NC");
        read.chapters = {withText()};
        ConfessionDocument textless;
        textless.meta.id = QStringLiteral("belgic");
        textless.meta.abbreviation = QStringLiteral("BC");
        // The document without text comes first on purpose. Counting it would give "2 documents",
        // and taking samples without the text check would bring in "BC".
        lists.confessions = {textless, read};
        const QList<LibraryBrowseCardData> cards = libraryCatalogCards(lists);
        QStringList subtitles;
        for (const LibraryBrowseCardData &card : cards) {
            subtitles.append(card.subtitle);
            // These titles are in none of the lists passed in, so a description that mentions one
            // promises something the user cannot get. The offending description is printed on
            // failure.
            for (const char *named : {"Geneva", "Tyndale", "Vulgate", "Septuagint", "Trinity Hymnal", "Psalter Hymnal"})
                QVERIFY2(!card.description.contains(QLatin1String(named)), qPrintable(card.description));
        }
        // QTEST compares with the named column of the current row, which is why that column has no
        // QFETCH.
        QTEST(subtitles, "subtitles");
        QCOMPARE(cards.at(2).samples, QStringList{"NC"});
    }

    void browseCardsSkipEmptySamples()
    {
        LibraryCatalogLists lists;
        // Six entries, one with a blank author. The blank one still counts towards "6 authors" but
        // gives no sample, and samples stop at four, so "Jamieson" is left out.
        for (const char *author : {"Matthew Henry", "", "John Gill", "Adam Clarke", "Albert Barnes", "Jamieson"})
            lists.commentaries.push_back(CatalogEntry{.id = QString::fromUtf8(author), .author = QString::fromUtf8(author)});
        // This document has text but no abbreviation: it is counted among the "2 documents" and
        // adds no sample, leaving only "NC".
        ConfessionDocument withoutAbbreviation;
        withoutAbbreviation.meta.id = QStringLiteral("x");
        withoutAbbreviation.chapters = {withText()};
        ConfessionDocument nicene;
        nicene.meta.id = QStringLiteral("nicene");
        nicene.meta.abbreviation = QStringLiteral("NC");
        nicene.chapters = {withText()};
        lists.confessions = {withoutAbbreviation, nicene};
        const QList<LibraryBrowseCardData> cards = libraryCatalogCards(lists);
        // Checked before the cards are reached by position: a failure here returns from the test,
        // so the at() calls below never run past the end.
        QCOMPARE(cards.size(), 6);
        QCOMPARE(cards.at(1).subtitle, QStringLiteral("6 authors available remotely"));
        QCOMPARE(cards.at(1).samples, (QStringList{"Matthew Henry", "John Gill", "Adam Clarke", "Albert Barnes"}));
        QCOMPARE(cards.at(2).subtitle, QStringLiteral("2 documents in the active library"));
        QCOMPARE(cards.at(2).samples, QStringList{"NC"});
        QCOMPARE(cards.at(3).subtitle, QStringLiteral("0 authors available remotely"));
        QVERIFY(cards.at(3).samples.isEmpty());
        // One of a kind reads in the singular.
        LibraryCatalogLists ones;
        // One entry in each list except translations. That card would still say 0, so mid(1) skips
        // it below and its singular is checked separately further down.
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
        // Adding a single translation to the list moves the card from 0 to 1, and its sample is
        // the translation's abbreviation, not its name.
        ones.translations = {downloadableBibleTranslations().first()};
        QCOMPARE(libraryCatalogCards(ones).at(0).subtitle, QStringLiteral("1 translation available remotely"));
        QCOMPARE(libraryCatalogCards(ones).at(0).samples, QStringList{downloadableBibleTranslations().first().abbreviation});
        QStringList locations;
        for (const LibraryBrowseCardData &card : cards)
            locations.push_back(card.location);
        // Fixes the order of the cards as well as their routes. The checks by index in this class
        // rely on that order.
        QCOMPARE(locations, (QStringList{"/bible-translations/catalog", "/commentaries/catalog", "/confessions",
                                         "/letters/catalog", "/hymns/catalog", "/bible-audio/catalog"}));
    }
};

// Since the class has Q_OBJECT in a source file, its generated .moc must be included after the
// class. Without that include the meta-object code would be missing at link time.
LECTORIO_TEST(CatalogStatusTest)

#include "catalog_status_test.moc"
