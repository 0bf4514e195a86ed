/*
 * Checks the rule that says whether a translation can be read and, if not, why. The expected
 * answer is worked out from four hand-kept sets of ids, and a table compares it with the real rule
 * for each catalogue text and server state, with and without a download where one is possible.
 * Further tests reach the rule through stored server answers, the server setting and files in the
 * data folder. HostedTranslations and SupabaseService are shared instances, so the tests that
 * change them reset them at the end.
 */
#include "services/bible/translation_availability.h"
#include "config/app_paths.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/scoped_env.h"
#include "support/temp_data_dir.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

using A = TranslationAvailability;

// What the server is known to say in a row.
enum class Server { none, serves, lacks, notAnswered };

// The texts by where they come from, named here rather than read from the catalogue's flags.
const QSet<QString> kShipped{"kjv", "web"};
// No server state makes these readable; nasb changes once its books are installed, as the last
// test shows.
const QSet<QString> kNoTextHere{"bsb", "vulgate", "geneva", "rv", "nasb", "nbla"};
// Read through the server and not downloadable, so their rows have no downloaded variant.
const QSet<QString> kStreamed{"nkjv", "csb"};
const QSet<QString> kDownloadable{"swete",  "brenton", "tr",    "byz",        "sblgnt", "srgnt",   "wlc",
                                  "aleppo", "vulgj",   "vulgs", "vulgch",     "vulgcc", "drc",     "asv",
                                  "rv1909", "wh",      "tisch", "nestle1904", "miqra",  "onkelos", "targum-jonathan"};

// The order of the checks is the rule: shipped text first, then text this edition lacks, then a
// finished download, and the server last. So a downloaded asv is onDevice even with a server that
// lacks it, and without the download it is notOnThisServer.
A expected(const QString &id, Server server, bool downloaded)
{
    if (kShipped.contains(id))
        return A::onDevice;
    if (kNoTextHere.contains(id))
        return A::notInThisEdition;
    if (kDownloadable.contains(id) && downloaded)
        return A::onDevice;
    switch (server) {
    case Server::none:
        return A::noAccountServer;
    case Server::lacks:
        return A::notOnThisServer;
    // A server that has not answered is treated like one that has the text, so waiting for an
    // answer hides nothing.
    case Server::serves:
    case Server::notAnswered:
        break;
    }
    return kStreamed.contains(id) ? A::online : A::offered;
}

TranslationServer serverOf(Server server)
{
    switch (server) {
    case Server::none:
        return {};
    case Server::serves:
        return {.setUp = true, .serves = true};
    case Server::lacks:
        return {.setUp = true, .serves = false};
    case Server::notAnswered:
        break;
    }
    // The answer is left unset, which must stay distinct from false: unset leads to offered or
    // online, false to notOnThisServer.
    return {.setUp = true};
}

// Goes into the row name, so a failing row reads like "asv, a server without it, downloaded".
const char *nameOf(Server server)
{
    switch (server) {
    case Server::none:
        return "no server";
    case Server::serves:
        return "a server that has it";
    case Server::lacks:
        return "a server without it";
    case Server::notAnswered:
        break;
    }
    return "a server not yet answered";
}

} // namespace

// One rule says for every text of the catalogue whether it can be read here
// and, when not, why: with no server, with one that has its text, one that
// has none, and one that has not answered yet.
class TranslationAvailabilityTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTranslationIsAsReadableAsItsTextIs_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("server");
        QTest::addColumn<bool>("downloaded");
        QTest::addColumn<int>("availability");
        for (const QList<BibleTranslation> *list : {&bibleTranslations(), &editionOnlyTranslations()})
            for (const BibleTranslation &translation : *list) {
                const QString &id = translation.id;
                // A text added to the catalogue must be put in one of the sets above. Without this
                // check, expected would fall through and give it the answers of an offered text.
                QVERIFY2(kShipped.contains(id) || kNoTextHere.contains(id) || kStreamed.contains(id) ||
                             kDownloadable.contains(id),
                         qPrintable(id + QStringLiteral(" has no expected row")));
                for (const Server server : {Server::none, Server::serves, Server::lacks, Server::notAnswered})
                    for (const bool downloaded : {false, true}) {
                        // A downloadable text thus gets 8 rows, 4 server states with and without
                        // the download, and the others get 4.
                        if (downloaded && !kDownloadable.contains(id))
                            continue;
                        // The enums travel as int, which Qt Test can store and print without a
                        // metatype declaration.
                        QTest::addRow("%s, %s%s", qPrintable(id), nameOf(server), downloaded ? ", downloaded" : "")
                            << id << int(server) << downloaded << int(expected(id, server, downloaded));
                    }
            }
    }
    void everyTranslationIsAsReadableAsItsTextIs()
    {
        QFETCH(QString, id);
        QFETCH(int, server);
        QFETCH(bool, downloaded);
        QFETCH(int, availability);
        // Each id comes from the catalogue lists themselves, so the lookup must find it.
        const A found = translationAvailability(*translationById(id), downloaded, serverOf(Server(server)));
        QCOMPARE(int(found), availability);
        QCOMPARE(isReadable(found), found == A::onDevice || found == A::online || found == A::offered);
        // A reason is given exactly when the text cannot be read, so the two functions have to
        // change together.
        QCOMPARE(unavailableReason(found).isEmpty(), isReadable(found));
    }

    // By id: the server's answers kept, the setting of the account server and
    // the downloads folder; an unknown id is not in this edition.
    void byIdFromWhatIsKnownHere()
    {
        TempDataDir data;
        // csb is left out, so it stands for a text the server has not answered about, and reads as
        // online until an answer is noted.
        HostedTranslations::instance().setForTesting(
            {{QStringLiteral("rv1909"), true}, {QStringLiteral("asv"), false}, {QStringLiteral("nkjv"), false}});
        {
            ScopedEnv url("SUPABASE_URL", "http://127.0.0.1:9");
            QCOMPARE(translationAvailability(QStringLiteral("rv1909"), nullptr), A::offered);
            QCOMPARE(translationAvailability(QStringLiteral("ASV"), nullptr), A::notOnThisServer);
            QCOMPARE(translationAvailability(QStringLiteral("nkjv"), nullptr), A::notOnThisServer);
            QCOMPARE(translationAvailability(QStringLiteral("csb"), nullptr), A::online);
            QCOMPARE(translationAvailability(QStringLiteral("tyndale"), nullptr), A::notInThisEdition);
            // A chapter the server refuses tells the rule too.
            HostedTranslations::instance().noteAnswer(QStringLiteral("CSB"), false);
            QCOMPARE(translationAvailability(QStringLiteral("csb"), nullptr), A::notOnThisServer);
            // A finished download reads from the device, whatever the server says.
            const QString folder = QDir(appDataDir()).filePath(QStringLiteral("bibles/asv"));
            QVERIFY(QDir().mkpath(folder));
            // An empty index.json is enough: the rule looks for the file and not at its content.
            QFile index(folder + QStringLiteral("/index.json"));
            QVERIFY(index.open(QIODevice::WriteOnly));
            index.close();
            QCOMPARE(translationAvailability(QStringLiteral("asv"), nullptr), A::onDevice);
        }
        // This placeholder address counts as no server set up. The stored answer for rv1909 is
        // still true, yet it turns to noAccountServer, while the downloaded asv stays readable.
        ScopedEnv none("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        QCOMPARE(translationAvailability(QStringLiteral("rv1909"), nullptr), A::noAccountServer);
        QCOMPARE(translationAvailability(QStringLiteral("nkjv"), nullptr), A::noAccountServer);
        QCOMPARE(translationAvailability(QStringLiteral("asv"), nullptr), A::onDevice);
        // The instance is shared, so these answers must not reach the next test.
        HostedTranslations::instance().setForTesting({});
    }

    // A server that takes the questions and never answers ends the ask at its
    // own limit, long before a request would give up on it: the choosers'
    // rows show, every text counting as not reached.
    void aServerThatNeverAnswersEndsTheAskAtItsLimit()
    {
        using namespace std::chrono_literals;
        TempDataDir data;
        // The reply is held back for 600 s, far beyond the waits below, so no answer can end the
        // ask.
        LoopbackHttpServer server([](const HttpRequest &) { return HttpAnswer{.body = "{}", .delay = 600s}; });
        const QUrl url(server.url(QStringLiteral("/")));
        const ScopedEnv address("SUPABASE_URL", url.toString().toUtf8());
        HostedTranslations &hosted = HostedTranslations::instance();
        SupabaseService::instance().resetForTesting();
        // askLimit is static and so outlives this test; the guard below puts the kept value back.
        const auto keptLimit = HostedTranslations::askLimit;
        HostedTranslations::askLimit = 200ms;
        // Runs on the early return of a failed check too. Declared after the server, the folder
        // and the address, it resets the services while those still exist.
        const auto reset = qScopeGuard([&hosted, keptLimit] {
            HostedTranslations::askLimit = keptLimit;
            SupabaseService::instance().resetForTesting();
            hosted.setForTesting({});
        });
        // Both times given here are longer than the 60 s wait below, so a request that runs out
        // cannot pass for the ask reaching its 200 ms limit.
        runToEnd(SupabaseService::instance().initialize(BackendConfig{url, QStringLiteral("key"), 300s, 600s},
                                                        std::make_shared<MemorySessionVault>()));
        hosted.setForTesting({});
        // Made before the ask starts, so that no signal is missed.
        QSignalSpy ended(&hosted, &HostedTranslations::changed);
        hosted.ensureAsked();
        QVERIFY(hosted.isAsking());
        // Shows that a question did reach the server, so the ask was really waiting on a reply.
        QTRY_VERIFY_WITH_TIMEOUT(!server.requests().isEmpty(), 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(!hosted.isAsking(), "the ask waited on the server as long as a request may", 60000);
        // One signal for the whole ask, not one for each text.
        QCOMPARE(ended.size(), 1);
        for (const QList<BibleTranslation> *translations : {&bibleTranslations(), &editionOnlyTranslations()})
            for (const BibleTranslation &translation : *translations)
                QVERIFY2(!hosted.serves(translation.id), qPrintable(translation.id));
        // Unanswered is not the same as refused: serves is false for both, yet the rule still
        // gives online and offered.
        QCOMPARE(translationAvailability(QStringLiteral("nkjv"), nullptr), A::online);
        QCOMPARE(translationAvailability(QStringLiteral("asv"), nullptr), A::offered);
    }

    // A publisher's text is on the device once its books are installed, and not in this edition before.
    void aPublishersTextOnceInstalled()
    {
        TempDataDir data;
        const BibleTranslation &nasb = *translationById(QStringLiteral("nasb"));
        // The downloaded flag stays false and no server is given, so the later change to onDevice
        // comes from the data folder alone.
        QCOMPARE(translationAvailability(nasb, false, {}), A::notInThisEdition);
        const QString books = QDir(appDataDir()).filePath(QStringLiteral("licensed-bibles/nasb/books"));
        QVERIFY(QDir().mkpath(books));
        // A single book file, even an empty one, is enough for the text to count as installed.
        QFile john(books + QStringLiteral("/john.json"));
        QVERIFY(john.open(QIODevice::WriteOnly));
        john.close();
        QCOMPARE(translationAvailability(nasb, false, {}), A::onDevice);
        // Installing one publisher's text must not make another's readable.
        QCOMPARE(translationAvailability(*translationById(QStringLiteral("nbla")), false, {}), A::notInThisEdition);
    }
};

LECTORIO_TEST(TranslationAvailabilityTest)
#include "translation_availability_test.moc"
