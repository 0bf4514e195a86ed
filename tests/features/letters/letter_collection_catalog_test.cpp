// The letter collection catalogue: the narration state of a collection, the
// card's face, and the screen over the local backend's catalogue (installed,
// not installed and unnarrated collections, a collection whose file is gone,
// removals with their questions, a failed download and an unconfigured backend).

#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "features/letters/application/letter_collection_audio.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/letters/letters_env.h"
#include "features/letters/presentation/screens/letter_collection_audio_half.h"
#include "features/letters/presentation/screens/letter_collection_catalog_screen.h"
#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "features/letters/presentation/widgets/letter_collection_card.h"
#include "features/library/library_test_support.h"
#include "shared/widgets/catalog/library_download_all_button.h"
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "shared/navigation/router.h"
#include "services/library/letter_storage_service.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/pills/library_part_chips.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/byte_size.h"

#include <QFile>
#include <QPointer>
#include <QApplication>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

using State = LibraryPartState;

// Builds a row for the card tests. An empty optional means the size is unknown, which differs from
// 0: an audio size of 0 says that the collection has no narration.
LetterCollectionCatalogEntry catalogRow(const QString &id, std::optional<qint64> text, std::optional<qint64> audio)
{
    LetterCollectionCatalogEntry entry;
    entry.id = id;
    entry.author = QStringLiteral("A Test Writer");
    entry.tradition = QStringLiteral("Reformed");
    entry.letterCount = 3;
    entry.fileSizeBytes = text;
    entry.audioSizeBytes = audio;
    return entry;
}

// A router with just the two routes the screen needs here, both building blank widgets. The tests
// look at the location after a tap, not at the page that opens.
std::unique_ptr<Router> catalogRouter()
{
    Router::Config config;
    for (const char *path : {"/letters/catalog", "/letters/author/:authorSlug"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    // Starts on the catalogue, so a later change of location can only come from a tap on a card.
    config.initialLocation = QStringLiteral("/letters/catalog");
    return std::make_unique<Router>(std::move(config));
}

// One row as the backend would serve it. `extra` carries the optional columns, and leaving a size
// out is how a test says it is unknown.
Json catalogJsonRow(LettersEnv &env, const QString &id, const QString &author, int order, const Json &extra)
{
    // The fixed columns are written after the copy, so they win over a key of the same name in
    // `extra`.
    Json row = extra;
    row["id"] = id;
    row["author"] = author;
    row["tradition"] = "Apostolic";
    row["letter_count"] = 3;
    row["sort_order"] = order;
    // Points into the local server's "letters" bucket, for example .../letters/puritan.json. The
    // row exists whether or not that object was put there, which is how a download can be made to
    // fail.
    row["data_url"] = env.server().url().toString() + QStringLiteral("/storage/v1/object/public/letters/") + id
                      + QStringLiteral(".json");
    return row;
}

// The catalogue: the installed, fully narrated KJV letters; a collection
// without narration; one of unknown narration whose document is missing; and
// an installed one whose file was deleted.
void seedLetterCatalog(LettersEnv &env)
{
    // Only this document is in the bucket at first. The puritan row has a data_url without an
    // object behind it until a test adds one.
    env.server().putObject(QStringLiteral("letters"), QStringLiteral("apostolic.json"), LettersEnv::apostolicDocument());
    // The rows differ in audio_size_bytes: a real size for apostolic, 0 for reformed, and no
    // column for puritan and ghost, whose narration is therefore unknown.
    env.server().seedRows(
        QStringLiteral("letter_collection_catalog"),
        Json::array({catalogJsonRow(env, "apostolic", "The Apostles", 1,
                                    {{"file_size_bytes", 48000}, {"audio_size_bytes", 5200000}, {"period", "First century"},
                                     {"description", "The letters of the New Testament, in the King James text."}}),
                     catalogJsonRow(env, "reformed", "A Test Writer", 2,
                                    {{"file_size_bytes", 2048}, {"audio_size_bytes", 0}}),
                     catalogJsonRow(env, "puritan", "A Puritan Writer", 3,
                                    {{"file_size_bytes", LettersEnv::apostolicDocument().size()}}),
                     catalogJsonRow(env, "ghost", "A Lost Writer", 4, Json::object())}));
    const QString path = env.installCollection(QStringLiteral("apostolic"), LettersEnv::apostolicDocument(), 21);
    // Records alone are enough for the catalogue to count a letter as narrated, so no clips are
    // fetched. They are keyed by body id, and another collection with the same letters therefore
    // shares them.
    for (const LetterBody &body : LetterCollectionAudio::_bodiesIn(path))
        runToEnd(DownloadedLetterAudioStore::instance().put(DownloadedLetterAudio{.id = body.id, .clipCount = 1, .sizeBytes = 10}));
    // The file is deleted after the install, so the manifest keeps its entry while the bodies can
    // no longer be read.
    const QString ghost = env.installCollection(QStringLiteral("ghost"), LettersEnv::apostolicDocument(), 21);
    QFile::remove(ghost);
}

// Everything the screen needs, in an order that matters. Members are built from top to bottom and
// destroyed in reverse: the environment is up first, and the screen, which is given the router and
// both controllers by reference, goes first.
struct CatalogPage {
    LettersEnv env;
    LibraryBulkInstallController bulk;
    LetterNarrationInstallController narration;
    std::unique_ptr<Router> router = catalogRouter();
    std::unique_ptr<LetterCollectionCatalogScreen> screen;

    explicit CatalogPage(bool seeded = true)
    {
        // The rows and installed files have to be in place before the screen is built, since it
        // loads them on its own from then on.
        if (seeded)
            seedLetterCatalog(env);
        screen = std::make_unique<LetterCollectionCatalogScreen>(*router, bulk, narration);
        QPalette palette = screen->palette();
        // The screen stands here without the app's window around it, so it is told to fill its own
        // background. Without that the saved picture would have the default palette behind the
        // cards.
        palette.setColor(QPalette::Window, AppColors::background());
        screen->setPalette(palette);
        screen->setAutoFillBackground(true);
        screen->resize(1280, 800);
        screen->show();
    }
    bool loaded()
    {
        // Two waits, because the narration status arrives separately from the catalogue. A test
        // that looked at a narration chip after the first wait alone could still find it without
        // its status.
        return QTest::qWaitFor([this] { return !screen->isLoading(); }, 10000)
            && QTest::qWaitFor([this] { return screen->audio().audioStatus().contains(QStringLiteral("apostolic")); });
    }
    // Looks the chip up afresh at each call. Cards are rebuilt when storage changes, so a pointer
    // kept across a removal or an install may no longer be valid.
    LibraryPartChip *narrationChip(const QString &id) { return screen->card(id)->chips()->narrationChip(); }
};

// Waits for the removal question, copies its text to `body` and presses the button labelled
// `answer`. Use the result only as a yes or no: by the time it is returned the panel has closed
// and may have been deleted.
AlertDialogPanel *answerRemoval(QWidget *context, const QString &answer, QString *body)
{
    AlertDialogPanel *panel = nullptr;
    if (!QTest::qWaitFor([&] { return (panel = shownLibraryAlert(context)) != nullptr; }))
        return nullptr;
    *body = panel->body();
    // Becomes null if the panel is deleted, so the wait below can tell a deleted panel from a
    // hidden one without touching freed memory.
    QPointer<AlertDialogPanel> shown = panel;
    tap(panel->action(answer));
    // The next question finds no closing panel.
    return QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }) ? panel : nullptr;
}

} // namespace

class LetterCollectionCatalogTest final : public QObject {
    Q_OBJECT
private slots:
    void narrationStateOfACollection()
    {
        QWidget context;
        LetterCollectionAudioHalf half(&context);
        half._setAudioStatus(QStringLiteral("done"), {.downloaded = 3, .total = 3});
        half._setAudioStatus(QStringLiteral("part"), {.downloaded = 1, .total = 3});
        half._setAudioStatus(QStringLiteral("empty"), {.downloaded = 0, .total = 0});
        // Has a full count as well as the progress set on the next line, so the busy result below
        // shows that a running download outranks the count.
        half._setAudioStatus(QStringLiteral("running"), {.downloaded = 3, .total = 3});
        half._setAudioProgress(QStringLiteral("running"), 0.5);
        half._setAudioBusy(QStringLiteral("removing"));
        QCOMPARE(half.audioStateFor(QStringLiteral("running"), true), State::busy);
        QCOMPARE(half.audioStateFor(QStringLiteral("removing"), true), State::busy);
        // The same full count gives a different answer when the second argument is false: no
        // narration is offered at all.
        QCOMPARE(half.audioStateFor(QStringLiteral("done"), false), State::unavailable);
        QCOMPARE(half.audioStateFor(QStringLiteral("unknown"), true), State::unavailable);
        // 0 of 0 must not pass for complete, even though the two numbers are equal.
        QCOMPARE(half.audioStateFor(QStringLiteral("empty"), true), State::unavailable);
        QCOMPARE(half.audioStateFor(QStringLiteral("done"), true), State::installed);
        QCOMPARE(half.audioStateFor(QStringLiteral("part"), true), State::available);
    }

    void theCardsFace()
    {
        // The narration state handed in is always available, so a chip that shows anything else
        // got it from the card's own rules.
        const auto card = [](LetterCollectionCatalogEntry entry, bool installed = false, bool removing = false) {
            return std::make_unique<LetterCollectionCard>(LetterCollectionCardInputs{
                .entry = std::move(entry), .installed = installed, .onInstall = [] {},
                .narrationState = State::available, .onNarration = [] {}, .onRemove = [] {}, .removing = removing});
        };
        // An audio size of 0 overrides the available state that was passed in, and it also changes
        // the label of the open button.
        const auto silent = card(catalogRow("a", 2048, 0));
        QCOMPARE(silent->openLabel(), QStringLiteral("Read letters"));
        QCOMPARE(silent->chips()->narrationChip()->state(), State::unavailable);
        QVERIFY(silent->texts().contains(formatByteSize(2048) + QStringLiteral(" text · no narration")));

        // With the audio size unknown the narration is still offered, and the size line mentions
        // the text alone instead of claiming there is none.
        const auto unknown = card(catalogRow("b", 2048, std::nullopt));
        QCOMPARE(unknown->openLabel(), QStringLiteral("Read & listen"));
        QCOMPARE(unknown->chips()->narrationChip()->state(), State::available);
        QVERIFY(unknown->texts().contains(formatByteSize(2048) + QStringLiteral(" text")));

        // With neither size known the line is left out altogether, not shown empty.
        const auto bare = card(catalogRow("c", std::nullopt, std::nullopt));
        QVERIFY(!bare->findChild<QWidget *>(QStringLiteral("LetterCollectionSizeLine")));

        const auto installed = card(catalogRow("d", 2048, 5000), true);
        QVERIFY(installed->removeButton());
        // While a removal runs the text chip is busy and the remove button is gone, so a second
        // removal cannot be started from the card.
        const auto removing = card(catalogRow("e", 2048, 5000), true, true);
        QCOMPARE(removing->chips()->textChip()->state(), State::busy);
        QVERIFY(!removing->removeButton());
    }

    void theCatalogueShowsEachCollectionsTextAndNarration()
    {
        CatalogPage page;
        QVERIFY(page.loaded());
        QCOMPARE(page.screen->card(QStringLiteral("apostolic"))->chips()->textChip()->state(), State::installed);
        QCOMPARE(page.narrationChip(QStringLiteral("apostolic"))->state(), State::installed);
        // Its audio size is 0 in the catalogue, so there is nothing to offer.
        QCOMPARE(page.narrationChip(QStringLiteral("reformed"))->state(), State::unavailable);
        // In the catalogue but not installed, so its text can be downloaded.
        QCOMPARE(page.screen->card(QStringLiteral("puritan"))->chips()->textChip()->state(), State::available);
        // Installed, but its file is gone: no narration record.
        QVERIFY(!page.screen->audio().audioStatus().contains(QStringLiteral("ghost")));
        QCOMPARE(page.narrationChip(QStringLiteral("ghost"))->state(), State::unavailable);
        QCOMPARE(libraryPartPhrase(page.narrationChip(QStringLiteral("ghost"))->state()), QStringLiteral("not available"));
        QVERIFY(page.screen->downloadAll());
        QVERIFY(page.screen->narrationButton());

        // A text download running, for the picture.
        page.screen->_setDownloadProgress(QStringLiteral("puritan"), 0.4);
        QCOMPARE(page.screen->card(QStringLiteral("puritan"))->chips()->textChip()->state(), State::busy);
        // Lets the chip's change be laid out and painted before the picture is taken.
        QCoreApplication::processEvents();
        QVERIFY(saveSettledShot(*page.screen, QStringLiteral("letter-collection-catalog-1280x800.png")));

        // The portrait leads to the author's page. The slug comes from the author's name, "The
        // Apostles" turning into the_apostles, and not from the collection id.
        tap(page.screen->card(QStringLiteral("apostolic"))->portrait());
        QTRY_COMPARE(page.router->location(), QStringLiteral("/letters/author/the_apostles"));
    }

    // A storage change builds the cards again: the new ones can be pressed in
    // the turn they come, and the keys stay on the same control.
    void aStorageChangeShowsTheNewCardsAtOnce()
    {
        CatalogPage page;
        QVERIFY(page.loaded());
        QTRY_VERIFY_WITH_TIMEOUT(isShown(page.screen->card(QStringLiteral("apostolic"))->removeButton()), 15000);
        // Keyboard focus needs an active window. Without this wait focusWidget() could be null and
        // the last check would fail for a reason unrelated to the cards.
        QVERIFY(QTest::qWaitForWindowActive(page.screen.get()));
        page.screen->card(QStringLiteral("apostolic"))->removeButton()->setFocus();
        // A guarded pointer: if the old button is deleted this turns null, so a new button that
        // happens to get the same address is not mistaken for the old one.
        const QPointer<QWidget> before = page.screen->card(QStringLiteral("apostolic"))->removeButton();
        // Sent by hand although nothing in storage has changed. The lines below run without
        // returning to the event loop, so they see the cards exactly as the signal's handlers left
        // them.
        Q_EMIT LetterStorageService::instance().changed();
        QWidget *remove = page.screen->card(QStringLiteral("apostolic"))->removeButton();
        QVERIFY2(remove != before, "the storage change built no new card");
        QVERIFY2(isShown(remove), "the new card's Remove was hidden in the turn it came");
        // The focus was on the old card's button and must have moved to its replacement, otherwise
        // a keyboard user would lose their place.
        QCOMPARE(QApplication::focusWidget(), remove);
    }

    void removalsAskWithTheirOwnSentences()
    {
        CatalogPage page;
        QVERIFY(page.loaded());
        QString body;
        QTRY_VERIFY_WITH_TIMEOUT(isShown(page.screen->card(QStringLiteral("apostolic"))->removeButton()), 15000);
        tap(page.screen->card(QStringLiteral("apostolic"))->removeButton());
        QVERIFY(answerRemoval(page.screen.get(), QStringLiteral("Cancel"), &body));
        // This collection has narration on the device, so the question names both the letters and
        // their narration.
        QCOMPARE(body, QStringLiteral("The Apostles's letters and their narration will no longer be available offline. You can "
                                      "download it again from the catalog anytime."));
        // The ghost collection has no narration status, so it gets the general sentence, which
        // does not mention narration.
        tap(page.screen->card(QStringLiteral("ghost"))->removeButton());
        QVERIFY(answerRemoval(page.screen.get(), QStringLiteral("Cancel"), &body));
        QCOMPARE(body, QStringLiteral("A Lost Writer will no longer be available offline. You can download it again from the "
                                      "catalog anytime."));
        // Both questions were cancelled, so apostolic and ghost are still listed.
        QCOMPARE(LetterStorageService::instance().manifest().size(), 2);

        // The narration alone: the letters stay.
        tap(page.narrationChip(QStringLiteral("apostolic")));
        QVERIFY(answerRemoval(page.screen.get(), QStringLiteral("Remove"), &body));
        QCOMPARE(body, QStringLiteral("The narration for The Apostles will be deleted from this device. The letters themselves "
                                      "stay. You can download it again from the catalog anytime."));
        QTRY_COMPARE(librarySnackText(page.screen.get()), QStringLiteral("The Apostles narration removed from this device"));
        // The chip goes back to available, not unavailable: the catalogue still gives an audio
        // size, so the narration can be fetched again.
        QTRY_COMPARE(page.narrationChip(QStringLiteral("apostolic"))->state(), State::available);
        QVERIFY(LetterStorageService::instance().getEntry(QStringLiteral("apostolic")));

        // Then the collection, now with the default sentence.
        tap(page.screen->card(QStringLiteral("apostolic"))->removeButton());
        QVERIFY(answerRemoval(page.screen.get(), QStringLiteral("Remove"), &body));
        QVERIFY(body.startsWith(QStringLiteral("The Apostles will no longer be available offline.")));
        QTRY_VERIFY(!LetterStorageService::instance().getEntry(QStringLiteral("apostolic")));
        // The card stays after its collection is removed, because it comes from the catalogue row,
        // and it offers the text again.
        QTRY_COMPARE(page.screen->card(QStringLiteral("apostolic"))->chips()->textChip()->state(), State::available);
    }

    void downloadsInstallOrReportTheirFailure()
    {
        CatalogPage page;
        QVERIFY(page.loaded());
        // The Puritan document is not in the bucket.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(page.screen->card(QStringLiteral("puritan"))->chips()->textChip()), 15000);
        tap(page.screen->card(QStringLiteral("puritan"))->chips()->textChip());
        // The failure is reported in a snack bar over the screen instead of replacing the
        // catalogue.
        QTRY_COMPARE_WITH_TIMEOUT(librarySnackText(page.screen.get()),
                                  QStringLiteral("The account server doesn't offer this download."), 15000);
        // The chip has to leave its busy state after the failure, since the second half of this
        // test presses it again.
        QTRY_COMPARE(page.screen->card(QStringLiteral("puritan"))->chips()->textChip()->state(), State::available);

        // Adding the missing object is the only change, so the second tap shows that a failed
        // download can simply be repeated.
        page.env.server().putObject(QStringLiteral("letters"), QStringLiteral("puritan.json"), LettersEnv::apostolicDocument());
        tap(page.screen->card(QStringLiteral("puritan"))->chips()->textChip());
        QTRY_VERIFY_WITH_TIMEOUT(LetterStorageService::instance().getEntry(QStringLiteral("puritan")), 15000);
        QTRY_COMPARE(page.screen->card(QStringLiteral("puritan"))->chips()->textChip()->state(), State::installed);
        // Its letters are the KJV letters, whose narration is already on the device.
        QTRY_COMPARE(page.narrationChip(QStringLiteral("puritan"))->state(), State::installed);
    }

    void anUnconfiguredBackendShowsTheFailureUnderTheButtons()
    {
        CatalogPage page(false);
        // Done before the new screen is built, because the constructor of CatalogPage has already
        // made one against the configured backend. The replacement starts its load with no
        // backend.
        SupabaseService::instance().resetForTesting();
        page.screen = std::make_unique<LetterCollectionCatalogScreen>(*page.router, page.bulk, page.narration);
        QTRY_VERIFY(!page.screen->isLoading());
        QVERIFY(page.screen->error());
        QCOMPARE(page.screen->bodyMessage(),
                 QStringLiteral(
                     "This copy of Lectorio has no account server set up, so the catalogue can't be downloaded."));
        // The two download buttons are still there beside the message, so the failure takes the
        // place of the cards alone.
        QVERIFY(page.screen->downloadAll());
        QVERIFY(page.screen->narrationButton());
    }
};

LECTORIO_TEST(LetterCollectionCatalogTest)

#include "letter_collection_catalog_test.moc"
