/*
 * Breaks the account server in one of four ways and checks, word for word, what reading, searching
 * and listening then tell the user. A table of twelve rows pairs each of the three features with
 * each fault. The test sets up the fault, calls the helper for the feature and compares the text
 * it returns. The helpers go through singleton services, so their state is reset after each row. A
 * helper that gets content, or no message at all, returns a bracketed text that no row expects,
 * which makes the row fail and say why.
 */
#include "features/bible_search/application/bible_search_controller.h"
#include "features/bible_search/application/bible_search_environment.h"
#include "features/bible_search/presentation/widgets/bible_search_entries.h"
#include "features/bible_search/presentation/widgets/bible_search_snapshot.h"
#include "features/listening/application/bible_listen_sources.h"
#include "features/reader_core/application/reader_chapter_notices.h"
#include "services/bible/bible_canon.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/online/api_bible_audio_service.h"
#include "services/bible/online/api_bible_search_service.h"
#include "services/bible/translation_availability.h"
#include "services/hymns/playback/recording_refusal.h"
#include "server_fault_rig.h"
#include "services/session/supabase_service.h"
#include "support/run_task.h"
#include "support/state_wait.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Starts with a space because it is joined straight onto the last sentence of a reading message.
const QString kBuiltIn = QStringLiteral(" KJV and WEB are built into the app and always available.");

// What the reader shows over a chapter of the streamed NKJV it asked for.
QString readingSays()
{
    // The fetch comes first on purpose: the text below is asked for by translation alone and is
    // handed nothing from this call, so it has to be read after the failed attempt.
    const QList<BibleVerseData> verses =
        runWithin(BibleJsonService::instance().getChapterVerses(QStringLiteral("psalms"), 117, QStringLiteral("nkjv")),
                  30s);
    if (!verses.isEmpty())
        return QStringLiteral("(the chapter came)");
    const ChapterUnavailableText text = chapterUnavailableText(QStringLiteral("nkjv"));
    // Title, line break, detail is also how the table's rows are written. A missing detail leaves
    // the line break at the end, so it cannot pass for a full message.
    return text.title + QLatin1Char('\n') + text.detail.value_or(QString());
}

// What a press on Listen says over a KJV chapter that is not downloaded.
QString listeningSays()
{
    // No exception is expected when the audio cannot be had: the paths come back empty and the
    // block in the same result carries the reason, which the message below is made from.
    const BibleChapterSources sources = runWithin(
        BibleListenSources::resolve(QStringLiteral("psalms"), 117, QStringLiteral("kjv"), false), 30s);
    if (!sources.paths.isEmpty())
        return QStringLiteral("(the chapter plays)");
    return recordingRefusalMessage(QStringLiteral("this chapter"), {.block = sources.block});
}

// What the search panel says when "grace" is searched in the streamed NKJV.
QString searchSays()
{
    BibleSearchController search(makeBibleSearchEnvironment(BibleJsonService::instance(), [] { return true; },
                                                            [](const QString &) { return false; }),
                                 QStringLiteral("nkjv"));
    search.submit(QStringLiteral("grace"));
    // Waits out idle as well as loading, so a status that has not yet moved when submit returns is
    // not taken for the end. After 30 seconds the row fails with a text instead of hanging.
    if (!test::waitForState([&] { return search.status() != BibleSearchStatus::loading && search.status() != BibleSearchStatus::idle; },
                         30000))
        return QStringLiteral("(the search never ended)");
    const std::optional<BibleSearchEntry> entry = bibleSearchStatusEntry(BibleSearchSnapshot::of(search, QStringLiteral("grace")));
    // Two things can be absent: there may be no status entry, or it may be of another kind than a
    // message. Both end as "(no message)".
    const auto *message = entry ? std::get_if<SearchMessageEntry>(&*entry) : nullptr;
    return message ? message->title + QLatin1Char('\n') + message->body.value_or(QString()) : QStringLiteral("(no message)");
}

} // namespace

// The Bible's streamed text and its audio, which the server's "bible-text"
// and "bible-audio" give, say the one reason they cannot be had.
class BibleOnlineReasonsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first row, so the list of books is loaded before a fault is set up.
    void initTestCase() { runToEnd(BibleCanon::instance().books()); }
    // Qt Test calls this after each data row, including a failed one. Without it, what a service
    // keeps from one fault could decide the next row's message.
    void cleanup()
    {
        HostedTranslations::instance().setForTesting({});
        ApiBibleAudioService::instance().resetForTesting();
        ApiBibleSearchService::instance().resetForTesting();
        SupabaseService::instance().resetForTesting();
    }

    void eachSaysItsOneReason_data()
    {
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("reading, no server")
            << "reading" << "no server"
            << QStringLiteral("NKJV is not available here\nIt comes from an account server, and this copy has none "
                              "set up.") + kBuiltIn;
        QTest::newRow("reading, not offered")
            << "reading" << "not offered"
            << QStringLiteral("NKJV is not on this server\nThe account server this copy uses has no text of it.") +
                   kBuiltIn;
        QTest::newRow("reading, server down")
            << "reading" << "server down"
            << QStringLiteral("NKJV needs an internet connection\nThis translation streams chapter by chapter, so it "
                              "cannot be read offline.") + kBuiltIn;
        QTest::newRow("reading, refused by a proxy")
            << "reading" << "refused by a proxy"
            << QStringLiteral("NKJV can't be fetched through this network\nThe network's proxy refused the request "
                              "for the NKJV.") + kBuiltIn;
        // The title shared by the search rows. It has the typographic apostrophe while the
        // sentences after it have the plain one; the comparison is exact, so neither can be
        // swapped for the other.
        const QString unfinished = QStringLiteral("The search didn\u2019t finish\n");
        QTest::newRow("search, no server")
            << "search" << "no server"
            << unfinished + QStringLiteral("This copy of Lectorio has no account server set up, so NKJV search isn't "
                                           "available.");
        QTest::newRow("search, not offered")
            << "search" << "not offered" << unfinished + QStringLiteral("The account server doesn't offer NKJV search.");
        QTest::newRow("search, server down")
            << "search" << "server down"
            << unfinished + QStringLiteral("Couldn't reach the account server for NKJV search. Check your connection and "
                                           "try again.");
        QTest::newRow("search, refused by a proxy")
            << "search" << "refused by a proxy"
            << unfinished + QStringLiteral("The network's proxy refused the request for NKJV search.");
        QTest::newRow("listening, no server")
            << "listening" << "no server"
            << QStringLiteral("Couldn't play this chapter: this copy has no account server to play it from.");
        // The odd one among the listening rows: audio the server does not offer is worded as not
        // there yet, without "Couldn't play this chapter".
        QTest::newRow("listening, not offered")
            << "listening" << "not offered" << QStringLiteral("Audio for this chapter isn't available yet.");
        QTest::newRow("listening, server down")
            << "listening" << "server down" << QStringLiteral("Couldn't play this chapter: the server can't be reached.");
        QTest::newRow("listening, refused by a proxy")
            << "listening" << "refused by a proxy"
            << QStringLiteral("Couldn't play this chapter: the network's proxy refused the request.");
    }

    void eachSaysItsOneReason()
    {
        QFETCH(QString, feature);
        QFETCH(QString, fault);
        QFETCH(QString, said);
        // The fault has to be in place before the helper sends its first request. Both server
        // functions get the same one, so a row need not know which of them its feature calls.
        ServerFaultRig rig(fault);
        rig.apply({"bible-text", "bible-audio"});

        // Anything but "reading" or "search" ends up at listening, so a misspelt feature in the
        // table would test listening.
        const QString heard = feature == QLatin1String("reading") ? readingSays()
                              : feature == QLatin1String("search") ? searchSays()
                                                                   : listeningSays();
        QCOMPARE(heard, said);
        // Asked last, since the proxy can only have been reached once the feature has run.
        QVERIFY(rig.proxyAskedWhenItIsTheFault());
    }
};

LECTORIO_TEST(BibleOnlineReasonsTest)
#include "bible_online_reasons_test.moc"
