/*
 * Checks text search and match counts against a local "bible-text" function that gives one
 * replaceable reply to every call. SearchFunctionBackend stores the request bodies, and their
 * number shows whether a result was fetched or kept. Pages are told apart by Bible, offset, range
 * and lower-case query, and a page without a range can serve a count too. The default reply mixes
 * good and malformed verses, which matters to the first test, while later ones mostly rely on its
 * total of 40.
 */
#include "support/local_backend_env.h"
#include "services/backend/session_vault.h"
#include "services/bible/online/api_bible_search_service.h"
#include "services/session/supabase_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// "bible-text" of a local backend answering every call with one reply, with every body kept.
class SearchFunctionBackend final {
public:
    SearchFunctionBackend() : _previousUrl(qgetenv("SUPABASE_URL"))
    {
        qputenv("SUPABASE_URL", _env.server().url().toString().toUtf8());
        SupabaseService::instance().resetForTesting();
        ApiBibleSearchService::instance().resetForTesting();
        runToEnd(SupabaseService::instance().initialize(_env.config(), std::make_shared<MemorySessionVault>()));
        auto calls = _calls;
        auto answer = _answer;
        // The reply is read through the shared pointer at each call, so answer() also takes effect
        // after the handler is installed.
        _env.server().setFunctionHandler("bible-text", [calls, answer](const Json &body) {
            calls->push_back(body);
            return *answer;
        });
    }
    ~SearchFunctionBackend()
    {
        SupabaseService::instance().resetForTesting();
        ApiBibleSearchService::instance().resetForTesting();
        qputenv("SUPABASE_URL", _previousUrl);
    }

    void answer(Json body, int status = 200) { *_answer = Json{{"status", status}, {"body", std::move(body)}}; }
    [[nodiscard]] const QList<Json> &calls() const { return *_calls; }

private:
    LocalBackendEnv _env;
    QByteArray _previousUrl;
    std::shared_ptr<QList<Json>> _calls = std::make_shared<QList<Json>>();
    // Of the seven entries only the first and the last are usable. The others have an unknown
    // book, a chapter sent as text, blank text, a number as text, or are no object at all. The
    // total 40.9 is cut to 40, not rounded to 41.
    std::shared_ptr<Json> _answer = std::make_shared<Json>(Json{
        {"status", 200},
        {"body",
         {{"total", 40.9},
          {"verses", Json::array({Json{{"book", "jhn"}, {"chapter", 3}, {"verse", 16.0}, {"text", " For God so loved "}},
                                  Json{{"book", "TOB"}, {"chapter", 1}, {"verse", 1}, {"text", "unknown book"}},
                                  Json{{"book", "ROM"}, {"chapter", "5"}, {"verse", 1}, {"text", "chapter as text"}},
                                  Json{{"book", "ROM"}, {"chapter", 5}, {"verse", 2}, {"text", "   "}},
                                  Json{{"book", "ROM"}, {"chapter", 5}, {"verse", 3}, {"text", 7}}, Json("not an object"),
                                  Json{{"book", "1jn"}, {"chapter", 4}, {"verse", 8}, {"text", "God is love."}}})}}}});
};

} // namespace

class ApiBibleSearchServiceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageRequestAndAnswer()
    {
        SearchFunctionBackend backend;
        // The offset counts verses, not pages: 15 asks for the second page of 15.
        const auto page = runToEnd(ApiBibleSearchService::instance().search("bible-1", 15, "grace", QStringLiteral("MAT-REV")));
        QCOMPARE(backend.calls(), QList<Json>({Json{{"bibleId", "bible-1"},
                                                    {"search", {{"query", "grace"}, {"offset", 15}, {"limit", 15}, {"range", "MAT-REV"}}}}}));
        QVERIFY(page);
        QCOMPARE(page->total, 40);
        // The text stands before the verse number in this initializer. "jhn" and "1jn" show that
        // the codes are matched in any case, 16.0 is accepted as 16, and the spaces around the
        // text are kept.
        QCOMPARE(page->verses, (QList<ApiBibleSearchVerse>{{"john", 3, " For God so loved ", 16}, {"1-john", 4, "God is love.", 8}}));
    }

    void typedTextTravelsAsAValue()
    {
        SearchFunctionBackend backend;
        // Quotes, a backslash, braces, a line break and something that looks like a limit field.
        // If the text were pasted into the request unescaped, it could break the body or change
        // the limit of 15.
        const QString typed = QStringLiteral("\"a\\b\" {c}\n} ] , \"limit\": 9999");
        runToEnd(ApiBibleSearchService::instance().search("bible-1", 0, typed));
        // Another Bible is used because the page just fetched has no range and would answer a
        // count for "bible-1" without a request.
        runToEnd(ApiBibleSearchService::instance().count("bible-2", typed));
        QCOMPARE(backend.calls().size(), 2);
        // Without a range the key is left out. A count sends countOnly in place of offset and
        // limit.
        QCOMPARE(backend.calls()[0], (Json{{"bibleId", "bible-1"}, {"search", {{"query", typed.toStdString()}, {"offset", 0}, {"limit", 15}}}}));
        QCOMPARE(backend.calls()[1], (Json{{"bibleId", "bible-2"}, {"search", {{"query", typed.toStdString()}, {"countOnly", true}}}}));
    }

    void pagesAreKeptByLowerCaseQuery()
    {
        SearchFunctionBackend backend;
        auto &service = ApiBibleSearchService::instance();
        // Asked with a capital first and in lower case next, so one shared page proves that case
        // is ignored.
        const auto first = runToEnd(service.search("bible-1", 0, "Grace"));
        QCOMPARE(runToEnd(service.search("bible-1", 0, "grace")), first);
        QCOMPARE(backend.calls().size(), 1);
        // Another offset, range or Bible is another page.
        runToEnd(service.search("bible-1", 15, "grace"));
        runToEnd(service.search("bible-1", 0, "grace", QStringLiteral("GEN-MAL")));
        runToEnd(service.search("bible-2", 0, "grace"));
        // One call from the first page and one for each of the three variations.
        QCOMPARE(backend.calls().size(), 4);
        // A page without a range also answers the count.
        QCOMPARE(runToEnd(service.count("bible-1", "GRACE")), 40);
        QCOMPARE(backend.calls().size(), 4);
    }

    void keepsTheLatest80Pages()
    {
        SearchFunctionBackend backend;
        auto &service = ApiBibleSearchService::instance();
        // The offsets run from 0 to 1200. The 81st page pushes out the one at offset 0, and 80
        // remain.
        for (int page = 0; page < 81; ++page)
            QVERIFY(runToEnd(service.search("bible-1", page * 15, "grace")));
        QCOMPARE(backend.calls().size(), 81);
        // The newest page and the one at offset 15 are still there, so the count stays at 81.
        // Offset 0 has to be tried last, because fetching it again adds a page and could push out
        // another.
        runToEnd(service.search("bible-1", 80 * 15, "grace"));
        runToEnd(service.search("bible-1", 15, "grace"));
        QCOMPARE(backend.calls().size(), 81);
        runToEnd(service.search("bible-1", 0, "grace"));
        QCOMPARE(backend.calls().size(), 82);
    }

    void malformedAnswersGiveNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        // A total sent as text is not converted to 12. The whole reply is refused.
        QTest::newRow("total as text") << 200 << "{\"total\": \"12\", \"verses\": []}";
        QTest::newRow("no total") << 200 << "{\"verses\": []}";
        QTest::newRow("not an object") << 200 << "[1, 2]";
        QTest::newRow("server failure") << 500 << "{\"error\": \"busy\"}";
    }

    void malformedAnswersGiveNothing()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        SearchFunctionBackend backend;
        backend.answer(Json::parse(body.toStdString()), status);
        auto &service = ApiBibleSearchService::instance();
        QCOMPARE(runToEnd(service.search("bible-1", 0, "grace")), std::nullopt);
        QCOMPARE(runToEnd(service.count("bible-1", "grace")), std::nullopt);
        // Nothing was kept: both are asked again.
        runToEnd(service.search("bible-1", 0, "grace"));
        runToEnd(service.count("bible-1", "grace"));
        // Two rounds of one search and one count. A count after a failed search must send its own
        // request, since there is no page to take the total from.
        QCOMPARE(backend.calls().size(), 4);
    }

    void countIsKept()
    {
        SearchFunctionBackend backend;
        // This reply has no verses key, which is enough for a count.
        backend.answer(Json{{"total", 12}});
        auto &service = ApiBibleSearchService::instance();
        QCOMPARE(runToEnd(service.count("bible-1", "Mercy")), 12);
        QCOMPARE(runToEnd(service.count("bible-1", "mercy")), 12);
        // Counted before the search below, because a kept count holds no verses and the search may
        // need a request of its own.
        QCOMPARE(backend.calls().size(), 1);
        // A page without verses is still a page with its total.
        QCOMPARE(runToEnd(service.search("bible-1", 0, "mercy")), (ApiBibleSearchPage{12, {}}));
    }

    void unconfiguredBackendSendsNothing()
    {
        SearchFunctionBackend backend;
        // Changed after the client is ready, so the service must check the address at each call.
        // The default reply would have given a page, so the empty results come from the
        // configuration.
        qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        QCOMPARE(runToEnd(ApiBibleSearchService::instance().search("bible-1", 0, "grace")), std::nullopt);
        QCOMPARE(runToEnd(ApiBibleSearchService::instance().count("bible-1", "grace")), std::nullopt);
        QCOMPARE(backend.calls().size(), 0);
    }
};

LECTORIO_TEST(ApiBibleSearchServiceTest)
#include "api_bible_search_service_test.moc"
