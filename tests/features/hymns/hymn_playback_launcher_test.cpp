// Starting a hymn: the reader's location, the recordings offered (saved
// files first, then the catalogue's columns), the instrument chosen, a tap
// that pauses, resumes, opens the reader or says there is no audio, and the
// cards' play button.

#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/hymns/application/hymn_playback_launcher.h"
#include "features/hymns/application/hymn_reader_entry.h"
#include "features/hymns/presentation/widgets/hymn_card_pieces.h"
#include "features/hymns/presentation/widgets/hymn_play_or_toggle.h"
#include "hymn_score_catalog_env.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/fake_audio_queue_player.h"
#include "support/file_bytes.h"
#include "support/kit_pointer.h"
#include "support/pointed_backend.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The title is made from the id, so "scored" becomes "Hymn scored", which the reader's location is
// later compared with. Pass nullopt for a missing author or meter, since leaving them out fills in
// the defaults.
Hymn launcherHymn(const QString &id, std::optional<QString> author = QStringLiteral("Isaac Watts"),
                  std::optional<QString> meter = QStringLiteral("C.M."))
{
    Hymn hymn;
    hymn.id = id;
    hymn.title = QStringLiteral("Hymn ") + id;
    hymn.author = std::move(author);
    hymn.meter = std::move(meter);
    return hymn;
}

// The catalogue, a fake player behind the app-wide store and a router with the reader.
struct LauncherRig {
    HymnScoreCatalogEnv env;
    QTemporaryDir artwork;
    // Not owned: the player belongs to the store, and this pointer is good only as long as the
    // store lives.
    FakeAudioQueuePlayer *player = nullptr;
    std::unique_ptr<HymnAudioPlaybackStore> store;
    std::unique_ptr<Router> router;

    LauncherRig()
    {
        auto owned = std::make_unique<FakeAudioQueuePlayer>();
        // Taken before the move below, which leaves owned empty.
        player = owned.get();
        store =
            std::make_unique<HymnAudioPlaybackStore>(std::move(owned), &env.content().preferences(), artwork.path());
        Router::Config config;
        for (const char *path : {"/hymns", "/hymns/read/:hymnId"}) {
            RouteEntry route;
            route.path = QString::fromLatin1(path);
            route.name = route.path;
            route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
            config.routes.append(route);
        }
        config.initialLocation = QStringLiteral("/hymns");
        router = std::make_unique<Router>(std::move(config));
    }

    // None when it played, else why not.
    std::optional<RecordingRefusal> refusal(const Hymn &hymn, std::optional<QString> preferred = std::nullopt)
    {
        // Runs the launcher's task to its end, so callers can look at the store straight away; one
        // that takes over ten seconds is not waited for further.
        return runWithin(HymnPlaybackLauncher::play(hymn, store.get(), {}, std::move(preferred)), 10s);
    }
    bool play(const Hymn &hymn, std::optional<QString> preferred = std::nullopt)
    {
        return !refusal(hymn, std::move(preferred));
    }
    [[nodiscard]] QStringList offered() const
    {
        // With no current track this is an empty list, so a failed start shows up as a plain
        // mismatch.
        return store->currentTrack() ? store->currentTrack()->instrumentUrls.keys() : QStringList{};
    }
};

} // namespace

class HymnPlaybackLauncherTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theReaderLocationAndWhatCanBeRead()
    {
        // The slash is encoded too, so the id stays a single path segment and still fits the
        // :hymnId route.
        QCOMPARE(hymnReaderRoute("a b/c"), QStringLiteral("/hymns/read/a%20b%2Fc"));
        QCOMPARE(hymnReaderRoute("holy", std::nullopt, RecordingBlock::noAudioDevice),
                 QStringLiteral("/hymns/read/holy?audio=no-device"));
        QCOMPARE(hymnReaderAudioMissing(QStringLiteral("no-account-server")), RecordingBlock::noAccountServer);
        // A word that names no known reason gives nothing, so a stray location cannot invent one.
        QCOMPARE(hymnReaderAudioMissing(QStringLiteral("elsewhere")), std::nullopt);
        // Query values are encoded differently from the path: a space becomes "+" here and "%20"
        // there.
        QCOMPARE(hymnReaderRoute("holy", QStringLiteral("Holy, holy")),
                 QStringLiteral("/hymns/read/holy?title=Holy%2C+holy"));
        QVERIFY(!hymnReaderRoute("holy").contains(QLatin1Char('?')));

        // Lyrics made of blanks and line breaks count as nothing to read, and so does a score map
        // without its picture, as the last check shows.
        QVERIFY(!hymnHasSomethingToRead(HymnScore{.lyrics = QStringLiteral("\n  \n\t")}));
        QVERIFY(hymnHasSomethingToRead(HymnScore{.svg = QStringLiteral("<svg/>")}));
        QVERIFY(hymnHasSomethingToRead(HymnScore{.lyrics = QStringLiteral("O God, our help")}));
        QVERIFY(!hymnHasSomethingToRead(HymnScore{.map = HymnScoreMap{}}));
    }

    void theSubtitleJoinsAuthorAndMeter()
    {
        QCOMPARE(HymnPlaybackLauncher::_subtitle(launcherHymn("a")),
                 std::optional<QString>("Isaac Watts · Meter C.M."));
        QCOMPARE(HymnPlaybackLauncher::_subtitle(launcherHymn("b", std::nullopt)),
                 std::optional<QString>("Meter C.M."));
        // Empty strings are treated like missing values, so no lone separator or bare "Meter" is
        // left over.
        QCOMPARE(HymnPlaybackLauncher::_subtitle(launcherHymn("c", QString(), QString())), std::nullopt);
    }

    void savedFilesStillOnDiskPlayWithoutAskingTheCatalogue()
    {
        LauncherRig rig;
        rig.env.seedRow("our-help", Json{{"audio_url_organ", "https://example.org/organ.mp3"}});
        const QString folder = rig.env.content().documentsPath("hymn_downloads/our-help");
        QDir().mkpath(folder);
        // Only the piano file is written. The record below also lists an organ file that is not on
        // disk.
        QVERIFY(writeFileBytes(folder + "/piano.mp3", "mp3"));
        DownloadedHymn saved;
        saved.id = "our-help";
        saved.instruments = {{"Piano", folder + "/piano.mp3"}, {"Organ", folder + "/organ.mp3"}};
        runWithin(DownloadedHymnsStore::instance().put(saved), 5s);
        // Counted after the set-up, so an equal count at the end shows that playing read nothing
        // from the catalogue.
        const int reads = rig.env.content().readsOf("hymn_catalog");

        // Organ is asked for and the catalogue has one, yet the saved piano wins: the missing
        // organ file is dropped from the offer, and one usable saved file is enough to stay local.
        QVERIFY(rig.play(launcherHymn("our-help"), QStringLiteral("Organ")));
        QCOMPARE(rig.offered(), QStringList{"Piano"});
        QCOMPARE(rig.store->currentTrack()->audioUri, QUrl::fromLocalFile(folder + "/piano.mp3").toString());
        // The track's author field carries the whole subtitle, meter included, and not just the
        // hymn's author.
        QCOMPARE(rig.store->currentTrack()->author, std::optional<QString>("Isaac Watts · Meter C.M."));
        QCOMPARE(rig.store->currentTrack()->hymnId, std::optional<QString>("our-help"));
        QCOMPARE(rig.env.content().readsOf("hymn_catalog"), reads);
    }

    void theCatalogueColumnsAndTheInstrumentChosen()
    {
        LauncherRig rig;
        // Of the four columns two survive: the choir column, offered as "Acappella", and the organ
        // column.
        rig.env.seedRow("watts", Json{{"audio_url_choir", "https://example.org/choir.mp3"},
                                      {"audio_url_piano", ""},
                                      {"audio_url_organ", "https://example.org/organ.mp3"},
                                      {"audio_url_piano_choir", "file:///etc/passwd"}});
        QVERIFY(rig.play(launcherHymn("watts"), QStringLiteral("Piano")));
        // An empty column and an address that is not http or https are not offered.
        QCOMPARE(rig.offered(), QStringList({"Acappella", "Organ"}));
        // The preference is a wish and not a condition: with Piano not offered, another recording
        // plays and the start still succeeds.
        QCOMPARE(rig.store->currentTrack()->instrument, std::optional<QString>("Acappella"));
        // The same hymn is already playing, so this also shows that asking for another instrument
        // changes the recording.
        QVERIFY(rig.play(launcherHymn("watts"), QStringLiteral("Organ")));
        QCOMPARE(rig.store->currentTrack()->audioUri, QStringLiteral("https://example.org/organ.mp3"));

        // A row whose only audio column is null and a hymn with no row at all are both refused.
        rig.env.seedRow("silent", Json{{"audio_url_piano", nullptr}});
        QVERIFY(!rig.play(launcherHymn("silent")));
        QVERIFY(!rig.play(launcherHymn("not-in-the-catalogue")));
    }

    // A hymn that does not play says the true reason, and the message says it too.
    void whyAHymnDoesNotPlay_data()
    {
        QTest::addColumn<QString>("situation");
        // The reason crosses the table as an int and is compared as one, so the enum needs no
        // meta-type registration.
        QTest::addColumn<int>("block");
        QTest::addColumn<QString>("told");
        QTest::newRow("no account server")
            << "unconfigured" << int(RecordingBlock::noAccountServer)
            << "Couldn't play this hymn: this copy has no account server to play it from.";
        QTest::newRow("not on the server")
            << "absent" << int(RecordingBlock::notOnServer) << "Audio for this hymn isn't available yet.";
        QTest::newRow("no audio device") << "deviceless" << int(RecordingBlock::noAudioDevice)
                                         << "Couldn't play this hymn: no audio output device.";
    }

    void whyAHymnDoesNotPlay()
    {
        QFETCH(QString, situation);
        QFETCH(int, block);
        QFETCH(QString, told);
        LauncherRig rig;
        // The row is there in all three situations, so a refusal comes from the situation itself
        // and not from a recording that was never set up.
        rig.env.seedRow("watts", Json{{"audio_url_piano", "https://example.org/piano.mp3"}});
        // Declared outside the condition so that, once made, it lives through the play call below.
        std::optional<PointedBackend> pointed;
        if (situation == QLatin1String("unconfigured"))
            pointed.emplace(QUrl());
        rig.player->outputDevice = situation != QLatin1String("deviceless");
        // Only "absent" asks for an id without a row; the other two ask for a hymn that has a
        // recording.
        const std::optional<RecordingRefusal> refused = rig.refusal(
            launcherHymn(situation == QLatin1String("absent") ? QStringLiteral("none") : QStringLiteral("watts")));
        QVERIFY(refused);
        QCOMPARE(int(refused->block), block);
        QCOMPARE(recordingRefusalMessage(QStringLiteral("this hymn"), *refused), told);
    }

    void aTapPausesResumesOrFallsBack()
    {
        LauncherRig rig;
        QWidget page;
        page.resize(420, 860);
        page.show();
        rig.env.seedRow("watts", Json{{"audio_url_piano", "https://example.org/piano.mp3"}});
        const auto tapHymn = [&](const Hymn &hymn) {
            // The task is run to its end inside each tap, which is why the location can be
            // compared right after one without polling.
            runWithin(playOrToggleHymn(&page, rig.router.get(), hymn, rig.store.get(), {}), 20s);
        };
        tapHymn(launcherHymn("watts"));
        QTRY_VERIFY(rig.store->isPlaying());
        // The hymn is built afresh for each tap, so the toggle has to recognise the playing hymn
        // by its contents and not by the object.
        tapHymn(launcherHymn("watts"));
        QTRY_VERIFY(!rig.store->isPlaying());
        QVERIFY(rig.player->calls.contains("pause"));
        tapHymn(launcherHymn("watts"));
        QTRY_VERIFY(rig.store->isPlaying());

        // No audio but a score: the reader, with the title.
        rig.env.publishScore("scored", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", smallScoreMap().toUtf8());
        tapHymn(launcherHymn("scored"));
        // The reason for the missing audio travels in the query, so the reader can tell it and no
        // message is shown over the page.
        QCOMPARE(rig.router->location(), QStringLiteral("/hymns/read/scored?title=Hymn+scored&audio=not-on-server"));
        QVERIFY(!SnackBar::shownOver(&page));

        // Nothing at all, and audio the player cannot open: the message.
        rig.router->go(QStringLiteral("/hymns"));
        // This hymn has neither a recording nor a score, so there is no reader to fall back to and
        // the message is all that is left.
        tapHymn(launcherHymn("bare"));
        QTRY_VERIFY(SnackBar::shownOver(&page));
        QCOMPARE(SnackBar::shownOver(&page)->message(), QStringLiteral("Audio for this hymn isn't available yet."));
        // Dismissed so that the next wait cannot be met by this same message.
        SnackBar::shownOver(&page)->dismiss();
        rig.env.seedRow("broken", Json{{"audio_url_piano", "https://example.org/broken.mp3"}});
        // This row has a proper address, so the launch gets as far as the player and fails there,
        // past the checks that stopped the hymn before.
        rig.player->failSourceWith = QStringLiteral("cannot decode");
        tapHymn(launcherHymn("broken"));
        QTRY_VERIFY(SnackBar::shownOver(&page));
        // A source that fails to open must not stay behind as the current track.
        QVERIFY(!rig.store->currentTrack());
        // The location was set back to the list before these two taps, so this shows that neither
        // opened the reader.
        QCOMPARE(rig.router->location(), QStringLiteral("/hymns"));
    }

    void theCardsPlayButton()
    {
        LauncherRig rig;
        QWidget page;
        page.resize(420, 300);
        rig.env.seedRow("watts", Json{{"audio_url_piano", "https://example.org/piano.mp3"}});
        // Both buttons have the page as parent, which deletes them; the page is declared after the
        // rig, so they go before the store they refer to.
        auto *playing =
            new HymnCardPlayButton(launcherHymn("watts"), {}, Qt::black, 44, *rig.store, rig.router.get(), &page);
        auto *bare =
            new HymnCardPlayButton(launcherHymn("bare"), {}, Qt::black, 44, *rig.store, rig.router.get(), &page);
        bare->move(60, 0);
        page.show();
        // Started through the launcher and not the button, so the button can show its pause sign
        // only by following the store.
        QVERIFY(rig.play(launcherHymn("watts")));
        QTRY_VERIFY(playing->showsPause());
        playing->press();
        // Pausing needs no search for a recording, so the button does not become busy; starting
        // the bare hymn below does.
        QVERIFY(!playing->isBusy());
        QTRY_VERIFY(rig.player->calls.contains("pause"));

        bare->press();
        // Checked before control goes back to the event loop, while the start is still under way.
        QVERIFY(bare->isBusy());
        // The start first has to find out that there is no recording, so it gets longer than the
        // five seconds QTRY_VERIFY allows by default.
        QTRY_VERIFY_WITH_TIMEOUT(SnackBar::shownOver(&page), 20000);
        QTRY_VERIFY(!bare->isBusy());
        QVERIFY(!bare->showsPause());
    }

    void thumbsAndChips()
    {
        const HymnLeadingThumb plain(QStringLiteral("Nobody Known"), {}, 40);
        // A name without a picture and an empty list of traditions leave just the plain square in
        // the primary colour.
        QVERIFY(!plain.pictureUrl());
        QCOMPARE(plain.colour(), AppColors::primary());
        QCOMPARE(plain.size(), QSize(40, 40));

        // Of six ids the unknown one and the second "love" drop out, leaving four: three become
        // chips and "grace" is counted in the "+1".
        const HymnTopicChipRow row({"trinity", "love", "not-a-topic", "prayer", "love", "grace"});
        QStringList labels;
        for (const HymnTopicChip *chip : row.findChildren<HymnTopicChip *>())
            labels.append(chip->topic().id);
        QCOMPARE(labels, QStringList({"trinity", "love", "prayer"}));
        QCOMPARE(row.findChild<HymnTopicOverflowChip *>()->label(), QStringLiteral("+1"));
        // When no known topic remains the row hides itself, so it takes no space in a card.
        QVERIFY(HymnTopicChipRow({"not-a-topic"}).isHidden());
    }
};

LECTORIO_TEST(HymnPlaybackLauncherTest)

#include "hymn_playback_launcher_test.moc"
