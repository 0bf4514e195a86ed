/*
 * Puts the library's downloads and pages under conditions that keep content away, then checks the
 * sentence shown and whether a retry is offered. A page test builds a Rig, seeds what the server
 * is to offer, sets the network's state, and only then opens the page, which reads its catalogue
 * on opening. The helpers ending in Words start a real download and turn its exception or outcome
 * into one sentence. EmptyLibraryPage and CataloguePage show real screens and read their texts
 * back, so the retry tests can restore the server and wait for the page to change.
 */
#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"
#include "features/confessions/presentation/screens/confession_catalog_screen.h"
#include "features/confessions/presentation/widgets/confessions_search_view.h"
#include "features/hymns/presentation/screens/hymnal_catalog_screen.h"
#include "features/hymns/presentation/screens/hymns_screen.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/letters/presentation/screens/letter_collection_catalog_screen.h"
#include "features/letters/presentation/screens/drawer_letters_screen.h"
#include "features/letters/application/letter_collection_audio.h"
#include "features/library/application/bible_audio_bulk_download.h"
#include "features/library/application/bible_audio_download_words.h"
#include "features/library/presentation/screens/bible_audio_catalog_screen.h"
#include "services/audio/bible_audio_catalog_service.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/bible_json_service.h"
#include "installed_content_env.h"
#include "services/audio/bible_audio_catalog_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/confessions/downloads/confession_offline_pack_service.h"
#include "services/downloads/unavailable_reason.h"
#include "services/http/forwarding_proxy.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "platform/audio_queue_player.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "shared/navigation/router.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/status/install_required_empty_state.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "shared/widgets/catalog/catalog_installs.h"
#include "shared/widgets/catalog/library_download_all_button.h"
#include "support/file_bytes.h"
#include "support/loopback_http_server.h"
#include "support/pointed_backend.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"

#include <QAbstractButton>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Not every test uses every value: stopsMidway belongs to the download rows, while unreached and
// offersOne belong to the page and search rows.
enum class Condition { noServer, lacksIt, stopsMidway, refusingProxy, unreached, offersOne };

QByteArray narrationClip()
{
    return readFileBytes(qEnvironmentVariable("LECTORIO_TEST_LETTERS_DIR") + QStringLiteral("/clip_a.mp3"));
}

// An answer that announces more than it sends and closes: cut off midway.
// The first letter's narration comes whole, as a download cut off after it.
HttpAnswer cutOff(const HttpRequest &request)
{
    // HEAD finds nothing here, so it is the GET that gets the broken answer.
    if (request.method == "HEAD")
        return HttpAnswer{.status = 404};
    // "first" is the id of the first letter in letterNarrationWords. Its clip arrives whole, which
    // is what makes that download stop at 1 of 2 and not at none.
    if (request.path.contains(QStringLiteral("/first/")))
        return HttpAnswer{.body = narrationClip(), .headers = {{"Content-Type", "audio/mpeg"}}};
    // At most 200 bytes follow a Content-Length of 65536, so the client sees the connection close
    // long before the announced end.
    return HttpAnswer{.body = narrationClip().left(200),
                      .headers = {{"Content-Type", "audio/mpeg"}, {"Content-Length", "65536"}},
                      .withoutLength = true};
}

// Where each condition sends a library's file: the cut-off server, or the
// local backend (which lacks it, or which the proxy keeps out of reach).
struct Rig {
    InstalledContentEnv env{true};
    LoopbackHttpServer cutting{&cutOff};
    // Tests set this by name and leave the other members to their initialisers. Left out, it would
    // be zero, which is noServer.
    Condition condition;

    [[nodiscard]] QString fileUrl(const QString &bucket, const QString &name)
    {
        // For the bucket "letters" and the name "ignatius/index.json" the cut-off server is asked
        // for /letters/ignatius/index.json. In the other conditions the address is the backend's,
        // where the file is absent unless a test has put it there.
        return condition == Condition::stopsMidway ? cutting.url(QLatin1Char('/') + bucket + QLatin1Char('/') + name)
                                                   : env.publicUrl(bucket, name);
    }
};

// The device's network under a condition: no account server set up, the server out of
// reach, or every request through a proxy that refuses it.
struct ConditionNetwork {
    // The conditions not named here, lacksIt and offersOne, leave the network as it is; they
    // differ only in what the server has been given. The rig must outlive nothing here beyond the
    // constructor, since no reference to it is kept.
    explicit ConditionNetwork(Rig &rig)
        : proxied(rig.condition == Condition::refusingProxy ? proxy.address().toLatin1() : QByteArray())
    {
        if (rig.condition == Condition::noServer)
            unconfigured.emplace();
        if (rig.condition == Condition::unreached)
            rig.env.setReachable(false);
    }

    std::optional<UnconfiguredBackend> unconfigured;
    // The order of these members is needed: proxied is computed from the proxy's address, and the
    // variables below are set from proxied. Destruction runs the other way, so the variables are
    // let go before the proxy itself.
    ForwardingProxy proxy{ForwardingProxy::Mode::refusesRequests};
    QByteArray proxied;
    ScopedEnv http{"http_proxy", proxied};
    ScopedEnv https{"https_proxy", proxied};
    // The test servers are local, and local addresses are a usual entry in no_proxy. Emptying both
    // spellings keeps such an entry from sending requests past the proxy.
    ScopedEnv none{"no_proxy", {}};
    ScopedEnv noneUpper{"NO_PROXY", {}};
};

QString failureOfInstall(QCoro::Task<> install, const QString &what)
{
    try {
        // A task that has already failed holds its exception until it is waited for, so the
        // failure surfaces here even though the install was started by the caller.
        runToEnd(std::move(install));
    } catch (...) {
        return failureSentence(std::current_exception(), what);
    }
    // Matches no expected sentence, so an install that succeeds by mistake fails the comparison
    // and says so.
    return QStringLiteral("(installed)");
}

// Without a server the catalogue is where a user meets it: its body says why.
template <typename Entry> QString catalogueWords(QCoro::Task<QList<Entry>> fetch, const QString &what)
{
    try {
        runToEnd(std::move(fetch));
    } catch (...) {
        // The name in `what` is the catalogue's and not the download's, which is why the no-server
        // rows expect different words from the others.
        return failureSentence(std::current_exception(), what);
    }
    return QStringLiteral("(catalogue read)");
}

std::unique_ptr<Router> libraryRouter()
{
    Router::Config config;
    for (const char *path : {"/letters", "/letters/catalog", "/hymns", "/hymns/catalog"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        // The pages are blank widgets: the tests look at the router's location, not at what a
        // route shows.
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    // Hymn pages start here as well, so reaching /hymns/catalog is a real change of location for
    // them.
    config.initialLocation = QStringLiteral("/letters");
    return std::make_unique<Router>(std::move(config));
}

// The server's catalogue of `library` ("letters", "hymns", "commentaries", "creeds") offers one collection.
void offerOneCollection(Rig &rig, const QString &library)
{
    // The names match the ones the tests pass in, and anything unrecognised is treated as hymns.
    // The title, name or author seeded here is the text aCatalogueNotReachedTriesAgain later looks
    // for on the page, such as "Council Creed", so the two have to change together. Seeding does
    // not depend on the network's state, so a row may be put in place while the server is out of
    // the app's reach.
    if (library == QStringLiteral("bible audio"))
        rig.env.server().seedRows(QStringLiteral("bible_audio_catalog"),
                                  Json{{"id", "kjv-read"},
                                       {"translation", "kjv"},
                                       {"name", "KJV read aloud"},
                                       {"base_url", rig.fileUrl("bible-audio", "kjv-read").toStdString()},
                                       {"sort_order", 1}});
    else if (library == QStringLiteral("creeds"))
        rig.env.server().seedRows(QStringLiteral("confession_catalog"),
                                  Json{{"id", "council-creed"},
                                       {"title", "Council Creed"},
                                       {"kind", "creed"},
                                       {"data_url", rig.fileUrl("confessions", "council-creed.json").toStdString()},
                                       {"version", 1}});
    else if (library == QStringLiteral("commentaries"))
        rig.env.server().seedRows(QStringLiteral("commentary_catalog"),
                                  Json{{"id", "gill"},
                                       {"author", "John Gill"},
                                       {"category", "Commentary"},
                                       {"data_url", rig.fileUrl("commentaries", "gill/index.json").toStdString()}});
    else if (library == QStringLiteral("letters"))
        rig.env.server().seedRows(QStringLiteral("letter_collection_catalog"),
                                  Json{{"id", "ignatius"},
                                       {"author", "Ignatius"},
                                       {"data_url", rig.fileUrl("letters", "ignatius/index.json").toStdString()}});
    else
        rig.env.server().seedRows(QStringLiteral("hymnal_catalog"),
                                  Json{{"id", "trinity"},
                                       {"name", "Trinity Hymnal"},
                                       {"short_code", "TH"},
                                       {"data_url", rig.fileUrl("hymnals", "trinity/index.json").toStdString()}});
}

QString offeredMessage(const QString &library)
{
    // Only letters and hymns have an empty page under test; any name other than letters gets the
    // hymnal text.
    return library == QStringLiteral("letters")
               ? QStringLiteral("Open the Library to download letter collections for offline reading.")
               : QStringLiteral("Download hymnals from the Library to read them offline with lyrics, scripture refs, "
                                "and tune metadata.");
}

// Presses a control as a user does: on the window, where it is drawn.
void pressThroughTheWindow(QWidget *control)
{
    requireShown(control, std::source_location::current());
    QWindow *window = control->window()->windowHandle();
    // The centre of the control is turned into window coordinates because the events go to the
    // window, which finds the widget at that point. A control that is covered or has moved away
    // would not get the press, as it would if the event were sent to it directly.
    const QPoint at = control->mapTo(control->window(), control->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
}

// A library's page with nothing installed, opened as the tab opens it.
struct EmptyLibraryPage {
    explicit EmptyLibraryPage(const QString &library, InstalledContentEnv &env)
    {
        // Both loaders finish at once with an empty library, so the page has nothing installed
        // whatever the environment holds. The hymns screen takes a playback store by reference, so
        // the store is created within the argument and kept in the player member; for letters that
        // member stays null.
        if (library == QStringLiteral("letters"))
            screen = std::make_unique<DrawerLettersScreen>(
                *router, visibility, []() -> QCoro::Task<LetterLibrary> { co_return LetterLibrary{}; }, &connectivity);
        else
            screen = std::make_unique<HymnsScreen>(
                *router, visibility, connectivity,
                *(player = std::make_unique<HymnAudioPlaybackStore>(std::unique_ptr<AudioQueuePlayer>(),
                                                                    &env.preferences(), artwork.path())),
                [](bool) -> QCoro::Task<HymnLibrary> { co_return HymnLibrary{}; });
        screen->resize(420, 860);
        screen->show();
    }
    [[nodiscard]] InstallRequiredEmptyState *emptyState() const
    {
        // Null until the page has drawn its empty state. The tests ask again after a retry instead
        // of keeping the pointer, so they follow the page if it builds a new one.
        return screen->findChild<InstallRequiredEmptyState *>();
    }
    [[nodiscard]] QStringList texts() const
    {
        QStringList all;
        // Returns an empty list while there is no empty state, so callers can poll it. Hidden
        // texts are included here, unlike in CataloguePage.
        if (InstallRequiredEmptyState *empty = emptyState())
            for (KitText *text : empty->findChildren<KitText *>())
                all.append(text->text());
        return all;
    }

    QTemporaryDir artwork;
    BottomNavVisibilityStore visibility;
    ConnectivityStore connectivity;
    std::unique_ptr<Router> router = libraryRouter();
    std::unique_ptr<HymnAudioPlaybackStore> player;
    // Declared last so that it is destroyed first: the screen holds references to the router, the
    // stores and the player above.
    std::unique_ptr<QWidget> screen;
};

// A library's catalogue, opened as the Library opens it.
struct CataloguePage {
    explicit CataloguePage(const QString &library)
    {
        // Each screen is given its real catalogue source, so what appears depends on the rig's
        // server and network. The controllers and the router are members of this page and are
        // passed by reference. Any name not listed opens the hymnal catalogue.
        if (library == QStringLiteral("bible audio"))
            screen = std::make_unique<BibleAudioCatalogScreen>(
                audioBulk, *router,
                BibleAudioCatalogScreen::Sources{.fetchCatalog = [] { return BibleAudioCatalogService::readCatalog(); },
                                                 .library = &BibleAudioStorageService::instance(),
                                                 .text = &BibleJsonService::instance()},
                &connectivity);
        else if (library == QStringLiteral("creeds"))
            screen = std::make_unique<ConfessionCatalogScreen>(*router, bulk, &connectivity);
        else if (library == QStringLiteral("commentaries"))
            screen = std::make_unique<CommentaryCatalogScreen>(
                bulk, *router,
                CommentaryCatalogScreen::Sources{.fetchCatalog = [] {
                    return CommentaryCatalogService::instance().fetchCatalog();
                }},
                &connectivity);
        else if (library == QStringLiteral("letters"))
            screen = std::make_unique<LetterCollectionCatalogScreen>(*router, bulk, narration, &connectivity);
        else
            screen = std::make_unique<HymnalCatalogScreen>(*router, bulk, &connectivity);
        // Shown at once, so the reading of the catalogue may already be under way when the
        // constructor returns. Network conditions have to be set before this object is built.
        screen->resize(900, 800);
        screen->show();
    }
    [[nodiscard]] QStringList texts() const
    {
        QStringList all;
        for (KitText *text : screen->findChildren<KitText *>())
            if (text->isVisible())
                all.append(text->text());
        return all;
    }
    [[nodiscard]] QAbstractButton *tryAgain() const
    {
        // Found by object name whether shown or hidden, and null when there is none. A test that
        // asks for no button therefore asks for it to be gone, not merely hidden.
        return screen->findChild<QAbstractButton *>(QStringLiteral("CatalogTryAgain"));
    }
    // What the page says of the catalogue's rows as if it had read them: a count, a "none yet", a
    // "Download all"; none of it holds when the catalogue could not be read.
    [[nodiscard]] QStringList claims() const
    {
        // The bar splits the whole pattern: a text matches if it starts with digits and a space,
        // like "3 collections", or if it ends in " yet.". A number further inside a sentence does
        // not match.
        static const QRegularExpression claim(QStringLiteral("^\\d+ | yet\\.$"));
        QStringList said;
        for (const QString &text : texts())
            if (claim.match(text).hasMatch())
                said.append(text);
        // The button is looked for by type, as its wording is not among what the pattern catches;
        // a hidden one claims nothing.
        for (LibraryDownloadAllButton *all : screen->findChildren<LibraryDownloadAllButton *>())
            if (all->isVisible())
                said.append(QStringLiteral("Download all"));
        return said;
    }
    // Whether the catalogue's rows are shown: `offered` among its texts, or the Bible audio list.
    [[nodiscard]] bool offers(const QString &offered) const
    {
        // The audio screen is judged by whether it has a list at all, and `offered` is not used
        // for it. The other screens have to show the seeded title or name as a visible text.
        if (auto *audio = qobject_cast<BibleAudioCatalogScreen *>(screen.get()))
            return audio->list();
        return texts().contains(offered);
    }

    LibraryBulkInstallController bulk;
    BibleAudioBulkDownload audioBulk{BibleAudioStorageService::instance()};
    LetterNarrationInstallController narration;
    ConnectivityStore connectivity;
    std::unique_ptr<Router> router = libraryRouter();
    // Last again, so the screen goes before the controllers, the store and the router it refers
    // to.
    std::unique_ptr<QWidget> screen;
};

QString creedTextWords(Rig &rig)
{
    // When the server lacks the text, no catalogue row is seeded and the service has nothing to
    // find. Otherwise the row is there and its data_url decides how the download fails. With no
    // server the row is seeded too, but the app is not pointed at that server.
    if (rig.condition != Condition::lacksIt)
        rig.env.server().seedRows(QStringLiteral("confession_catalog"),
                                  Json{{"id", "belgic-confession"},
                                       {"title", "Belgic Confession"},
                                       {"kind", "confession"},
                                       {"data_url", rig.fileUrl("confessions", "belgic/index.json").toStdString()}});
    const auto outcome =
        runToEnd(ConfessionOfflinePackService::instance().installText(QStringLiteral("belgic-confession")));
    // This service reports a failure in its outcome and not by throwing, so the sentence is taken
    // from there.
    return outcome.sentence(QStringLiteral("this text"));
}

QString creedNarrationWords(Rig &rig)
{
    // The built-in creed has its text; its narration comes from the account server's storage.
    std::optional<PointedBackend> cutting;
    // The narration's address comes from the backend and not from a catalogue row, so a cut-off
    // download needs the whole app pointed at the cutting server. The redirection has to last
    // until the download below has ended.
    if (rig.condition == Condition::stopsMidway)
        cutting.emplace(QUrl(rig.cutting.url(QString())));
    const auto outcome =
        runToEnd(ConfessionOfflinePackService::instance().downloadAudio(QStringLiteral("apostles-creed")));
    return outcome.sentence(QStringLiteral("this narration"));
}

QString lettersWords(Rig &rig)
{
    // Without a server there is no catalogue to choose from, so reading it is the step that fails.
    // In the other conditions the entry is built by hand and the catalogue is skipped, which
    // leaves the file's own address as the only thing that can go wrong.
    if (rig.condition == Condition::noServer)
        return catalogueWords(LetterCollectionCatalogService::instance().fetchCatalog(),
                              QStringLiteral("the catalogue"));
    const LetterCollectionCatalogEntry entry{
        .id = "ignatius", .author = "Ignatius", .dataUrl = rig.fileUrl("letters", "ignatius/index.json")};
    return failureOfInstall(LetterCollectionCatalogService::instance().downloadAndInstall(entry),
                            QStringLiteral("this download"));
}

// Two letters, the second's narration missing, cut off or refused as the condition has it.
QString letterNarrationWords(Rig &rig)
{
    Json letters = Json::array();
    // Each letter has one section, s1, with one paragraph. Its narration is therefore a single
    // file, such as first/s1.1.mp3.
    for (const char *id : {"first", "second"})
        letters.push_back(
            Json{{"body", Json{{"id", id},
                               {"title", id},
                               {"author", "A"},
                               {"sections", Json::array({Json{{"id", "s1"}, {"paragraphs", {"One."}}}})}}}});
    const QString path = rig.env.documentsPath(QStringLiteral("letters.json"));
    QFile file(path);
    // Failing to write the input is returned as a text of its own, so it cannot be taken for one
    // of the download's reasons.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QByteArray::fromStdString(Json{{"letters", letters}}.dump())) < 0)
        return QStringLiteral("(no data file)");
    // Closed before the bundling starts, so the whole text is on disk when the path is read.
    file.close();
    // Only the first letter's clip is stored. When the server is reached normally the second is
    // missing, and the count comes to 1 of 2.
    rig.env.server().putObject(QStringLiteral("letter-audio"), QStringLiteral("first/s1.1.mp3"), narrationClip(),
                               QStringLiteral("audio/mpeg"));
    std::optional<PointedBackend> cutting;
    // Here too the backend itself is replaced. The cutting server answers for /first/ in full and
    // breaks off the other, so the count is again 1 of 2.
    if (rig.condition == Condition::stopsMidway)
        cutting.emplace(QUrl(rig.cutting.url(QString())));
    LetterBundleReport report;
    // The run fills the report through the pointer, and the sentence is read only once the run has
    // ended.
    runToEnd(LetterCollectionAudio::bundleCollectionAudio(path, {}, {.report = &report}));
    return report.sentence();
}

QString hymnalWords(Rig &rig)
{
    // The same split as for letters: the catalogue is what fails without a server, and the file is
    // what fails otherwise.
    if (rig.condition == Condition::noServer)
        return catalogueWords(HymnCollectionCatalogService::instance().fetchCatalog(), QStringLiteral("the catalogue"));
    const HymnalCatalogEntry entry{.id = "pdh",
                                   .name = "Hymns",
                                   .shortCode = "PDH",
                                   .tradition = "Protestant",
                                   .dataUrl = rig.fileUrl("hymnals", "pdh/index.json"),
                                   .hymnCount = 3};
    return failureOfInstall(HymnCollectionCatalogService::instance().downloadAndInstall(entry),
                            QStringLiteral("this download"));
}

QString commentaryWords(Rig &rig)
{
    // Commentaries follow the same split but have names of their own, "the commentary catalogue"
    // and "this commentary", where letters and hymns share theirs.
    if (rig.condition == Condition::noServer)
        return catalogueWords(CommentaryCatalogService::instance().fetchCatalog(),
                              QStringLiteral("the commentary catalogue"));
    const CatalogEntry entry{.id = "gill",
                             .author = "John Gill",
                             .category = "Commentary",
                             .dataUrl = rig.fileUrl("commentaries", "gill/index.json")};
    return failureOfInstall(CommentaryCatalogService::instance().downloadAndInstall(entry),
                            QStringLiteral("this commentary"));
}

QString bibleAudioWords(Rig &rig)
{
    if (rig.condition == Condition::noServer)
        return catalogueWords(BibleAudioCatalogService::readCatalog(), QStringLiteral("the Bible audio catalogue"));
    // The entry takes a base address and not that of one file, so the two cases are written out
    // here without fileUrl.
    const QString base = rig.condition == Condition::stopsMidway ? rig.cutting.url(QStringLiteral("/kjv-read"))
                                                                 : rig.env.publicUrl("bible-audio", "kjv-read");
    const BibleAudioCatalogEntry entry{.id = "kjv-read", .translation = "kjv", .name = "KJV", .baseUrl = base};
    int stored = 0;
    try {
        // Jude has a single chapter, so one failed request is enough to end the book with nothing
        // stored.
        stored = runToEnd(BibleAudioCatalogService::instance().downloadAndInstallBook(entry, QStringLiteral("jude")));
    } catch (...) {
        return bibleAudioDownloadWords(std::current_exception(), 0);
    }
    // An empty exception pointer stands for no failure, and the words then go by the number of
    // chapters stored.
    return bibleAudioDownloadWords({}, stored);
}

using Words = QString (*)(Rig &);

// The keys have to match the library column of everyLibrarySaysWhy_data exactly, capitals
// included. value() gives a null function for an unknown name, and the test calls the result
// without looking.
const QHash<QString, Words> kLibraries{
    {QStringLiteral("creed text"), &creedTextWords},   {QStringLiteral("creed narration"), &creedNarrationWords},
    {QStringLiteral("letters"), &lettersWords},        {QStringLiteral("letter narration"), &letterNarrationWords},
    {QStringLiteral("hymnal"), &hymnalWords},          {QStringLiteral("commentary"), &commentaryWords},
    {QStringLiteral("Bible audio"), &bibleAudioWords},
};

} // namespace

// Needed before Condition can be a column of test data or be fetched from one. The macro has to
// stand at global scope, so it comes after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Condition)

// Every library, asked for something it cannot have, says why in the same
// words: no account server, not on this server, stopped midway, or refused
// by a proxy on the way.
class UnavailableReasonsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyLibrarySaysWhy_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<Condition>("condition");
        QTest::addColumn<QString>("words");
        // The expected sentences are written out here and not taken from unavailableSentence, so a
        // change of wording in the program shows up as a failed row.
        const auto noServer = [](const QString &what) {
            return QStringLiteral("This copy of Lectorio has no account server set up, so %1 can't be downloaded.")
                .arg(what);
        };
        const auto lacks = [](const QString &what) {
            return QStringLiteral("The account server doesn't offer %1.").arg(what);
        };
        const auto midway = [](const QString &what) {
            return QStringLiteral("The download of %1 stopped midway. Try again to fetch the rest.").arg(what);
        };
        const auto proxy = [](const QString &what) {
            return QStringLiteral("The network's proxy refused the request for %1.").arg(what);
        };
        // Each library, what its download is called, and what a user meets without a server.
        struct Library {
            QString name;
            QString what;
            QString withoutServer;
        };
        // `what` and `withoutServer` are the same for the creed rows, whose helpers run the same
        // call in every condition. They differ where the helper reads the catalogue instead when
        // there is no server.
        const QList<Library> libraries{
            {QStringLiteral("creed text"), QStringLiteral("this text"), QStringLiteral("this text")},
            {QStringLiteral("creed narration"), QStringLiteral("this narration"), QStringLiteral("this narration")},
            {QStringLiteral("letters"), QStringLiteral("this download"), QStringLiteral("the catalogue")},
            {QStringLiteral("hymnal"), QStringLiteral("this download"), QStringLiteral("the catalogue")},
            {QStringLiteral("commentary"), QStringLiteral("this commentary"),
             QStringLiteral("the commentary catalogue")},
            {QStringLiteral("Bible audio"), QStringLiteral("this book's audio"),
             QStringLiteral("the Bible audio catalogue")},
        };
        // Six libraries under four conditions make twenty-four rows. Letter narration is added by
        // hand below because two of its sentences count letters.
        for (const auto &[library, what, withoutServer] : libraries) {
            QTest::newRow(qPrintable(library + QStringLiteral(", no server")))
                << library << Condition::noServer << noServer(withoutServer);
            QTest::newRow(qPrintable(library + QStringLiteral(", not on the server")))
                << library << Condition::lacksIt << lacks(what);
            QTest::newRow(qPrintable(library + QStringLiteral(", stopped midway")))
                << library << Condition::stopsMidway << midway(what);
            QTest::newRow(qPrintable(library + QStringLiteral(", refusing proxy")))
                << library << Condition::refusingProxy << proxy(what);
        }
        // A collection's narration says how far it came when some letters arrived.
        const QString narration = QStringLiteral("letter narration");
        QTest::newRow("letter narration, no server")
            << narration << Condition::noServer << noServer(QStringLiteral("the narration"));
        const QString partly = QStringLiteral(
            "The narration download stopped midway: 1 of 2 letters arrived. Try again to fetch the rest.");
        // Both rows expect the same words for different reasons: here the second clip was never
        // stored, and in the next row it breaks off. In each case the first letter has arrived.
        QTest::newRow("letter narration, not on the server") << narration << Condition::lacksIt << partly;
        QTest::newRow("letter narration, stopped midway") << narration << Condition::stopsMidway << partly;
        // A refusing proxy lets nothing through, not even the first letter, so the plain refusal
        // is expected and not a count.
        QTest::newRow("letter narration, refusing proxy")
            << narration << Condition::refusingProxy << proxy(QStringLiteral("the narration"));
    }
    void everyLibrarySaysWhy()
    {
        QFETCH(QString, library);
        QFETCH(Condition, condition);
        // The rig comes first, so its servers are running before the app is told that it has none
        // or that a proxy is in the way.
        Rig rig{.condition = condition};
        std::optional<UnconfiguredBackend> unconfigured;
        if (condition == Condition::noServer)
            unconfigured.emplace();
        ForwardingProxy proxy(ForwardingProxy::Mode::refusesRequests);
        // Outside the proxy rows the variables are set from an empty value, so a proxy configured
        // on the machine running the tests does not change the results.
        const QByteArray proxied = condition == Condition::refusingProxy ? proxy.address().toLatin1() : QByteArray();
        const ScopedEnv http("http_proxy", proxied);
        const ScopedEnv https("https_proxy", proxied);
        const ScopedEnv none("no_proxy", {});
        const ScopedEnv noneUpper("NO_PROXY", {});
        // QTEST compares with the current row's "words" column, so that column needs no QFETCH of
        // its own.
        QTEST(kLibraries.value(library)(rig), "words");
        // Shows that the refusal came from the proxy and was not merely worded like one.
        if (condition == Condition::refusingProxy)
            QVERIFY(!proxy.requests().isEmpty());
    }

    // A creed search that could not read the texts it lacks offers to open one only when
    // the server has one; otherwise it says the one reason none can come.
    void theCreedSearchOffersOnlyTextsThatCanBeHad_data()
    {
        QTest::addColumn<Condition>("condition");
        QTest::addColumn<QString>("ending");
        QTest::newRow("no server") << Condition::noServer
                                   << QStringLiteral("This copy of Lectorio has no account server set up, so their "
                                                     "texts can't be downloaded.");
        QTest::newRow("not on the server") << Condition::lacksIt
                                           << QStringLiteral("The account server doesn't offer their texts.");
        QTest::newRow("server not reached")
            << Condition::unreached
            << QStringLiteral("Couldn't reach the account server for their texts. Check your connection and try again.");
        QTest::newRow("refusing proxy") << Condition::refusingProxy
                                        << QStringLiteral("The network's proxy refused the request for their texts.");
        // The only row that invites the user to open a text; the other four end with the reason
        // none can be downloaded.
        QTest::newRow("one on the server") << Condition::offersOne << QStringLiteral("Open one to download it.");
    }
    void theCreedSearchOffersOnlyTextsThatCanBeHad()
    {
        QFETCH(Condition, condition);
        QFETCH(QString, ending);
        Rig rig{.condition = condition};
        // The seeded creed is one of the two passed to the view as unsearched. The other is not
        // offered, so this row also shows that one available text is enough for the invitation.
        if (condition == Condition::offersOne)
            rig.env.server().seedRows(QStringLiteral("confession_catalog"),
                                      Json{{"id", "belgic-confession"},
                                           {"title", "Belgic Confession"},
                                           {"kind", "confession"},
                                           {"data_url", rig.fileUrl("confessions", "belgic/index.json").toStdString()}});
        const ConditionNetwork network(rig);
        // The screen reads the catalogue as it opens, and draws whatever that read gave.
        try {
            // The read is waited for before the view exists, because the view's text is taken
            // straight after it is built, with no turn of the event loop between. A failure is
            // expected in four of the five rows and is dropped: the note should show it.
            runToEnd(ConfessionCatalogService::instance().fetchCatalog());
        } catch (...) {
        }
        const ConfessionsSearchView view(
            {.query = QStringLiteral("grace"),
             .unsearched = {QStringLiteral("belgic-confession"), QStringLiteral("heidelberg-catechism")}});
        const QString note = view.unsearchedText();
        // The count comes from the two unsearched ids and is the same in every row, so the fixed
        // start and the ending that varies are checked apart.
        QVERIFY2(note.startsWith(QStringLiteral("2 documents have no text on this device, so their words were not searched. ")),
                 qPrintable(note));
        QVERIFY2(note.endsWith(ending), qPrintable(note));
        if (condition == Condition::refusingProxy)
            QVERIFY(!network.proxy.requests().isEmpty());
    }

    // An empty library's page says at once why nothing can be had, and leads to the catalogue
    // only when the server offers some of it.
    void anEmptyLibrarySaysWhyNothingCanBeHad_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<Condition>("condition");
        QTest::addColumn<QString>("message");
        // The button under the message: none, "Try again" or the way to the catalogue.
        QTest::addColumn<QString>("button");
        const QList<std::pair<QString, QString>> libraries{{QStringLiteral("letters"), QStringLiteral("letter collections")},
                                                           {QStringLiteral("hymns"), QStringLiteral("hymnals")}};
        for (const auto &[library, what] : libraries) {
            const QString offered = offeredMessage(library);
            // Starts a row and fills its first column, so each use below streams only the
            // remaining three.
            const auto row = [&library](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(library + QLatin1Char(' ') + QLatin1String(name))) << library;
            };
            // No button goes with this row or the next, since asking again would not give the app
            // a server or the server a collection. The two rows after them may clear by themselves
            // and expect "Try again".
            row("no server") << Condition::noServer
                             << QStringLiteral("This copy of Lectorio has no account server set up, so %1 can't be downloaded.").arg(what)
                             << QString();
            row("not on the server") << Condition::lacksIt
                                     << QStringLiteral("The account server doesn't offer %1.").arg(what) << QString();
            row("server not reached")
                << Condition::unreached
                << QStringLiteral("Couldn't reach the account server for %1. Check your connection and try again.").arg(what)
                << QStringLiteral("Try again");
            row("refusing proxy") << Condition::refusingProxy
                                  << QStringLiteral("The network's proxy refused the request for %1.").arg(what)
                                  << QStringLiteral("Try again");
            row("one on the server") << Condition::offersOne << offered << QStringLiteral("Open Library");
        }
    }
    void anEmptyLibrarySaysWhyNothingCanBeHad()
    {
        QFETCH(QString, library);
        QFETCH(Condition, condition);
        QFETCH(QString, message);
        QFETCH(QString, button);
        Rig rig{.condition = condition};
        // Put on the server before the page opens, so that the page's first reading of the
        // catalogue finds it.
        if (condition == Condition::offersOne)
            offerOneCollection(rig, library);
        // Built before the page and, being declared first, destroyed after it, so the page never
        // reads under another condition.
        const ConditionNetwork network(rig);
        EmptyLibraryPage page(library, rig.env);
        QTRY_VERIFY_WITH_TIMEOUT(page.emptyState(), 20000);
        QVERIFY2(page.texts().contains(message), qPrintable(page.texts().join(QLatin1Char('|'))));
        QWidget *pressable = page.emptyState()->button();
        // A page without a button gives an empty name, which equals the empty string in the data.
        // One comparison thus covers both a wrong button and an unexpected one.
        QCOMPARE(pressable ? pressable->accessibleName() : QString(), button);
        if (condition == Condition::offersOne) {
            tap(page.emptyState()->button());
            // The names are chosen to be route names as well: "hymns" leads to /hymns/catalog.
            QTRY_COMPARE(page.router->location(), QLatin1Char('/') + library + QStringLiteral("/catalog"));
        }
        if (condition == Condition::refusingProxy)
            QVERIFY(!network.proxy.requests().isEmpty());
    }

    // A page told to try again can: "Try again" reads the catalogue again, and so does the
    // network coming back. With the server back the page leads on to what it offers;
    // behind a proxy still refusing it says so again.
    void anEmptyLibraryTriesAgain_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<Condition>("condition");
        QTest::addColumn<bool>("byReconnecting");
        for (const QString library : {QStringLiteral("letters"), QStringLiteral("hymns")}) {
            const auto row = [&library](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(library + QLatin1Char(' ') + QLatin1String(name))) << library;
            };
            // Reconnecting is tried only with the server back. For the proxy there is just the
            // button, since what is checked there is that a new attempt is made and refused again.
            row("server back, Try again") << Condition::unreached << false;
            row("server back, network back") << Condition::unreached << true;
            row("proxy still refusing, Try again") << Condition::refusingProxy << false;
        }
    }
    void anEmptyLibraryTriesAgain()
    {
        QFETCH(QString, library);
        QFETCH(Condition, condition);
        QFETCH(bool, byReconnecting);
        const QString what = library == QStringLiteral("letters") ? QStringLiteral("letter collections")
                                                                   : QStringLiteral("hymnals");
        // Here the sentence comes from the program's own function, because these rows are about
        // the retry; its wording is compared with written-out text in the tests above.
        const QString reason = unavailableSentence(condition == Condition::unreached ? UnavailableReason::noConnection
                                                                                     : UnavailableReason::refusedByProxy,
                                                   what);
        auto network = std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::wifi});
        // Set before the page is built, so that its connectivity store starts from this source and
        // from a network that is present.
        ConnectivityService::instance().setSourceForTesting(network);
        // A failed QVERIFY returns from the test at once. The guard runs on that path too, so the
        // scripted source does not stay behind in the singleton for later rows.
        const auto restoreSource = qScopeGuard([] { ConnectivityService::instance().setSourceForTesting(nullptr); });
        Rig rig{.condition = condition};
        // The collection is on the server from the start, although the page cannot see it yet.
        // Once the way is open, a new reading has something to find.
        offerOneCollection(rig, library);
        const ConditionNetwork conditions(rig);
        EmptyLibraryPage page(library, rig.env);
        // The press below goes through the window, which therefore has to be really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(page.screen.get()));
        QTRY_VERIFY_WITH_TIMEOUT(page.emptyState() && page.texts().contains(reason), 20000);
        QWidget *tryAgain = page.emptyState()->button();
        QVERIFY2(tryAgain, "no way to try again");
        QCOMPARE(tryAgain->accessibleName(), QStringLiteral("Try again"));
        // Counted before the retry, because the first reading has already left requests at the
        // proxy.
        const qsizetype refusedBefore = conditions.proxy.requests().size();
        // The server is made reachable before the retry; the other way round, the new reading
        // could fail as the first did.
        if (condition == Condition::unreached)
            rig.env.setReachable(true);
        if (byReconnecting) {
            network->deliver({ConnectionKind::none});
            // The loss has to be seen before the network returns. Delivered back to back, the two
            // changes might leave the page with no change to act on.
            QTRY_VERIFY(!page.connectivity.isOnline());
            network->deliver({ConnectionKind::wifi});
        } else {
            // The button may exist before it can be seen, and a press at its place would then hit
            // something else.
            QTRY_VERIFY_WITH_TIMEOUT(isShown(tryAgain), 15000);
            pressThroughTheWindow(tryAgain);
        }
        if (condition == Condition::unreached) {
            // The empty state is asked for again, as the page may have replaced it. It stays an
            // empty library, since nothing was installed, but its message now leads to the
            // catalogue.
            QTRY_VERIFY_WITH_TIMEOUT(page.emptyState() && page.texts().contains(offeredMessage(library)), 20000);
            QVERIFY(page.emptyState()->button());
            QCOMPARE(page.emptyState()->button()->accessibleName(), QStringLiteral("Open Library"));
        } else {
            // The same reason was already on the page before the press, so the text alone would
            // pass at once. The higher count shows that another request was made and refused.
            QTRY_VERIFY_WITH_TIMEOUT(conditions.proxy.requests().size() > refusedBefore && page.emptyState() &&
                                         page.texts().contains(reason),
                                     20000);
            QVERIFY(page.emptyState()->button());
        }
    }

    // A catalogue that could not be read for a reason another read may clear says so with
    // "Try again"; pressed once the server is back, the catalogue's rows come.
    void aCatalogueNotReachedTriesAgain_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<Condition>("condition");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("byReconnecting");
        // Each entry holds the library, the name its failure uses, and the text that shows its
        // rows have come. The last must equal what offerOneCollection seeds for that library.
        const QList<std::array<QString, 3>> catalogues = {
            {QStringLiteral("letters"), QStringLiteral("the catalogue"), QStringLiteral("Ignatius")},
            {QStringLiteral("hymns"), QStringLiteral("the catalogue"), QStringLiteral("Trinity Hymnal")},
            {QStringLiteral("commentaries"), QStringLiteral("the commentary catalogue"), QStringLiteral("John Gill")},
            {QStringLiteral("creeds"), QStringLiteral("the creed catalogue"), QStringLiteral("Council Creed")},
            {QStringLiteral("bible audio"), QStringLiteral("the Bible audio catalogue"), QStringLiteral("KJV read aloud")},
        };
        // Five catalogues with four rows each make twenty. The no-server row carries `offered`
        // only to fill the column; the test returns before using it.
        for (const auto &[library, what, offered] : catalogues) {
            QTest::newRow(qPrintable(library + QStringLiteral(" server back, Try again")))
                << library << Condition::unreached << what << offered << false;
            QTest::newRow(qPrintable(library + QStringLiteral(" server back, network back")))
                << library << Condition::unreached << what << offered << true;
            QTest::newRow(qPrintable(library + QStringLiteral(" proxy still refusing")))
                << library << Condition::refusingProxy << what << offered << false;
            QTest::newRow(qPrintable(library + QStringLiteral(" no server")))
                << library << Condition::noServer << what << offered << false;
        }
    }
    void aCatalogueNotReachedTriesAgain()
    {
        QFETCH(QString, library);
        QFETCH(Condition, condition);
        QFETCH(QString, what);
        QFETCH(QString, offered);
        QFETCH(bool, byReconnecting);
        auto network = std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::wifi});
        ConnectivityService::instance().setSourceForTesting(network);
        const auto restoreSource = qScopeGuard([] { ConnectivityService::instance().setSourceForTesting(nullptr); });
        Rig rig{.condition = condition};
        // Seeded in the no-server rows too, where it changes nothing because the app is not
        // pointed at this server.
        offerOneCollection(rig, library);
        const ConditionNetwork conditions(rig);
        // Opened only after the source, the rows and the network are in place, as the screen
        // starts reading when it is shown.
        CataloguePage page(library);
        QVERIFY(QTest::qWaitForWindowExposed(page.screen.get()));
        const UnavailableReason reason = condition == Condition::unreached      ? UnavailableReason::noConnection
                                         : condition == Condition::noServer ? UnavailableReason::noAccountServer
                                                                                : UnavailableReason::refusedByProxy;
        const QString said = unavailableSentence(reason, what);
        // The page's texts are joined into the failure message, so a timeout shows what was on the
        // screen instead.
        QTRY_VERIFY2_WITH_TIMEOUT(page.texts().contains(said), qPrintable(page.texts().join(QLatin1Char('|'))), 20000);
        // Under the failure only the failure and its way out show, not an empty catalogue; the
        // creeds' page keeps its proposals and installed count below an empty live list.
        if (library == QStringLiteral("creeds"))
            QVERIFY(page.texts().contains(QStringLiteral("No remote confession documents are live yet.")));
        else
            QVERIFY2(page.claims().isEmpty(), qPrintable(page.claims().join(QLatin1Char('|'))));
        // With no server set up another reading cannot help, so the absence of the button is the
        // last thing checked and the row ends here.
        if (condition == Condition::noServer) {
            QVERIFY(!page.tryAgain());
            return;
        }
        QAbstractButton *tryAgain = page.tryAgain();
        QVERIFY2(tryAgain, "no way to try again");
        QTRY_VERIFY_WITH_TIMEOUT(isShown(tryAgain), 15000);
        // Taken just before the retry, so that the requests of the first reading are not mistaken
        // for a new attempt.
        const qsizetype refusedBefore = conditions.proxy.requests().size();
        if (condition == Condition::unreached)
            rig.env.setReachable(true);
        if (byReconnecting) {
            // The network drops and comes back: the catalogue is read again, nothing pressed.
            network->deliver({ConnectionKind::none});
            QTRY_VERIFY(!page.connectivity.isOnline());
            // No button is pressed on this path: the page itself has to notice that the network is
            // back and read again.
            network->deliver({ConnectionKind::wifi});
        } else {
            pressThroughTheWindow(tryAgain);
        }
        if (condition == Condition::unreached) {
            // Both halves are needed: the rows have to appear and the retry button has to be gone,
            // so a page that shows its rows under an old failure does not pass.
            QTRY_VERIFY2_WITH_TIMEOUT(page.offers(offered) && !page.tryAgain(),
                                      qPrintable(page.texts().join(QLatin1Char('|'))), 20000);
        } else {
            // The sentence and the button were there before the press as well. The larger request
            // count is what tells a second refusal from a page that did nothing.
            QTRY_VERIFY_WITH_TIMEOUT(conditions.proxy.requests().size() > refusedBefore && page.texts().contains(said) &&
                                         page.tryAgain(),
                                     20000);
        }
    }
};

LECTORIO_TEST(UnavailableReasonsTest)

#include "unavailable_reasons_test.moc"
