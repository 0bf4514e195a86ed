/*
 * Runs cross-reference lookups against a local backend seeded with known rows, and checks their
 * order, what is kept between calls and how many requests reach the table. CrossReferenceBackend
 * sets the scene: it resets two process-wide services, points SUPABASE_URL at the local server and
 * counts the requests. Its destructor undoes this, so one such backend should live at a time. The
 * request count is what tells a kept answer from a fetched one, since both return the same list.
 */
#include "support/local_backend_env.h"
#include "services/backend/session_vault.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/cross_reference_service.h"
#include "services/session/supabase_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Without votes the key is left out of the row altogether, rather than sent as null or 0. The
// tests expect such a row to be read as 0 votes.
Json crossReferenceRow(const char *book, int chapter, int verse, const char *target, int targetChapter, int start,
                       int end, std::optional<int> votes)
{
    Json row{{"source_book", book},      {"source_chapter", chapter},  {"source_verse", verse},
             {"target_book", target},    {"target_chapter", targetChapter}, {"target_verse_start", start},
             {"target_verse_end", end}};
    if (votes)
        row["votes"] = *votes;
    return row;
}

// Hand-made rows whose targets are real KJV verses.
Json handMadeCrossReferences()
{
    // The votes are deliberately out of order: John 3:16 is seeded as 12, none, 30, so the
    // expected 30, 12, 0 cannot come from insertion order. Chapter 3 adds the row with 20 and the
    // whole book adds the one with 40, which gives each scope a different list.
    return Json::array({
        crossReferenceRow("john", 3, 16, "romans", 5, 8, 8, 12),
        crossReferenceRow("john", 3, 16, "1-john", 4, 9, 10, std::nullopt),
        crossReferenceRow("john", 3, 16, "john", 1, 14, 14, 30),
        crossReferenceRow("john", 3, 14, "numbers", 21, 8, 9, 20),
        crossReferenceRow("john", 1, 1, "genesis", 1, 1, 1, 40),
    });
}

// The backend at a row maximum of 1,000, and the program's client on it.
class CrossReferenceBackend final {
public:
    // The old address is read in the initializer list, before the body overwrites the variable.
    CrossReferenceBackend() : _backend(optionsWithRowMaximum()), _previousUrl(qgetenv("SUPABASE_URL"))
    {
        // Both services outlive a test. Answers kept by an earlier one would lower the query
        // counts here.
        SupabaseService::instance().resetForTesting();
        CrossReferenceService::instance().resetForTesting();
        qputenv("SUPABASE_URL", server().url().toString().toUtf8());
        runToEnd(SupabaseService::instance().initialize(_backend.config(), std::make_shared<MemorySessionVault>()));
        // The observer holds its own share of the counter instead of capturing this, so it does
        // not depend on the lifetime of this object.
        auto queries = _queries;
        server().setRequestObserver([queries](const local::HttpRequest &request) {
            if (request.path.endsWith(QLatin1String("/rest/v1/cross_references")))
                ++*queries;
        });
        server().seedRows(QStringLiteral("cross_references"), handMadeCrossReferences());
    }
    // The body runs before the members are destroyed, so the server still exists while its
    // observer is cleared and the services are reset.
    ~CrossReferenceBackend()
    {
        server().setRequestObserver({});
        SupabaseService::instance().resetForTesting();
        CrossReferenceService::instance().resetForTesting();
        qputenv("SUPABASE_URL", _previousUrl);
    }
    CrossReferenceBackend(const CrossReferenceBackend &) = delete;
    CrossReferenceBackend &operator=(const CrossReferenceBackend &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return _backend.server(); }
    [[nodiscard]] int queries() const { return *_queries; }

private:
    // Static because it supplies the argument for the first member, at a time when no member
    // exists yet.
    static local::LocalBackendOptions optionsWithRowMaximum()
    {
        local::LocalBackendOptions options;
        options.maxRows = 1000;
        return options;
    }

    LocalBackendEnv _backend;
    QByteArray _previousUrl;
    std::shared_ptr<int> _queries = std::make_shared<int>(0);
};

QList<int> votesOf(const QList<CrossReference> &refs)
{
    QList<int> votes;
    for (const CrossReference &r : refs)
        votes.push_back(r.votes);
    return votes;
}

auto &crossReferences() { return CrossReferenceService::instance(); }

} // namespace

class CrossReferenceServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unconfiguredSendsNothing()
    {
        // The address is replaced after the client was initialized, so the service has to look at
        // the variable when it is called. John has seeded rows, so the empty lists come from the
        // missing configuration and not from missing data.
        CrossReferenceBackend backend;
        qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        QVERIFY(runToEnd(crossReferences().lookup(QStringLiteral("john"), 3, 16)).isEmpty());
        QVERIFY(runToEnd(crossReferences().lookupRange(QStringLiteral("john"))).isEmpty());
        QCOMPARE(backend.queries(), 0);
    }

    void verseReferencesMostVotedFirst()
    {
        CrossReferenceBackend backend;
        const QList<CrossReference> refs = runToEnd(crossReferences().lookup(QStringLiteral("john"), 3, 16));
        QCOMPARE(votesOf(refs), (QList<int>{30, 12, 0}));
        // The row without votes comes last. Its target runs from verse 9 to 10, so this also shows
        // that the end is not read from the start.
        QCOMPARE(refs[2].targetBook, QStringLiteral("1-john"));
        QCOMPARE(refs[2].targetVerseEnd, 10);
        // Each target must name a book, chapter and range that the Bible text service can find, or
        // a reader could not open it.
        for (const CrossReference &r : refs)
            QVERIFY(!runToEnd(BibleJsonService::instance().getVerseRange(r.targetBook, r.targetChapter,
                                                                       r.targetVerseStart, r.targetVerseEnd,
                                                                       QStringLiteral("kjv")))
                         .isEmpty());
        QCOMPARE(votesOf(runToEnd(crossReferences().lookup(QStringLiteral("john"), 3, 16))), (QList<int>{30, 12, 0}));
        QCOMPARE(votesOf(runToEnd(crossReferences().lookup(QStringLiteral("john"), 3, 16))), (QList<int>{30, 12, 0}));
        // Three lookups and one request: the second and third were answered from what the first
        // one kept.
        QCOMPARE(backend.queries(), 1);
    }

    void emptyAnswersAreKept()
    {
        // No row is seeded for Jude 1:3. An empty list from a working backend counts as an answer,
        // unlike the failures in the next test, so the second lookup sends nothing.
        CrossReferenceBackend backend;
        QVERIFY(runToEnd(crossReferences().lookup(QStringLiteral("jude"), 1, 3)).isEmpty());
        QVERIFY(runToEnd(crossReferences().lookup(QStringLiteral("jude"), 1, 3)).isEmpty());
        QCOMPARE(backend.queries(), 1);
    }

    void failuresAreNotKept()
    {
        CrossReferenceBackend backend;
        // A row without its target book cannot be read: the whole answer fails.
        backend.server().seedRows(QStringLiteral("cross_references"),
                                  Json{{"source_book", "jude"}, {"source_chapter", 1}, {"source_verse", 24},
                                       {"target_chapter", 1}, {"target_verse_start", 1}, {"target_verse_end", 1}});
        QVERIFY(runToEnd(crossReferences().lookup(QStringLiteral("jude"), 1, 24)).isEmpty());
        QVERIFY(runToEnd(crossReferences().lookupRange(QStringLiteral("jude"), 1)).isEmpty());
        QVERIFY(runToEnd(crossReferences().lookup(QStringLiteral("jude"), 1, 24)).isEmpty());
        // The third call repeats the first, so it is the one that proves the rule: had the failure
        // been kept, the count would be 2.
        QCOMPARE(backend.queries(), 3);
    }

    void verseChapterAndBookAreSeparateKeys()
    {
        // Verse, chapter and book scopes overlap in their rows but must not answer for one
        // another. The first round costs one request per scope, and the second round adds none.
        CrossReferenceBackend backend;
        QCOMPARE(runToEnd(crossReferences().lookup(QStringLiteral("john"), 3, 16)).size(), 3);
        QCOMPARE(votesOf(runToEnd(crossReferences().lookupRange(QStringLiteral("john"), 3))), (QList<int>{30, 20, 12, 0}));
        QCOMPARE(votesOf(runToEnd(crossReferences().lookupRange(QStringLiteral("john")))),
                 (QList<int>{40, 30, 20, 12, 0}));
        QCOMPARE(backend.queries(), 3);
        (void)runToEnd(crossReferences().lookup(QStringLiteral("john"), 3, 16));
        (void)runToEnd(crossReferences().lookupRange(QStringLiteral("john"), 3));
        (void)runToEnd(crossReferences().lookupRange(QStringLiteral("john")));
        QCOMPARE(backend.queries(), 3);
    }

    void wholeBookIsNotCutAtTheRowMaximum()
    {
        // Row i gets chapter i / 20 + 1, verse i % 20 + 1 and its own target chapter 1000 + i. For
        // example, i = 2499 is Psalm 125:20 with target 3499 and 0 votes. The unique target is
        // what makes a repeated row visible later.
        CrossReferenceBackend backend;
        Json rows = Json::array();
        // Many equal votes, so only a stable order pages without repeats or gaps.
        for (int i = 0; i < 2500; ++i)
            rows.push_back(crossReferenceRow("psalms", i / 20 + 1, i % 20 + 1, "romans", 1000 + i, 1, 1, i % 3));
        backend.server().seedRows(QStringLiteral("cross_references"), rows);

        const QList<CrossReference> book = runToEnd(crossReferences().lookupRange(QStringLiteral("psalms")));
        QCOMPARE(book.size(), 2500);
        // The size alone would still be 2500 if one row came twice and another was lost. The set
        // of distinct targets rules that out.
        QSet<int> targets;
        for (qsizetype i = 0; i < book.size(); ++i) {
            targets.insert(book[i].targetChapter);
            // Votes run only from 0 to 2, so equal neighbours are normal and the check allows
            // them.
            if (i > 0)
                QVERIFY(book[i - 1].votes >= book[i].votes);
        }
        QCOMPARE(targets.size(), 2500);
        // With at most 1000 rows in an answer, 2500 rows need at least three requests.
        QCOMPARE(backend.queries(), 3);
        // A single query still meets the maximum.
        const Json capped = runToEnd(SupabaseService::instance().client().from("cross_references").select().execute());
        QCOMPARE(int(capped.size()), 1000);
    }
};

// The moc include has to come after the class, because the generated code needs its full
// definition.
LECTORIO_TEST(CrossReferenceServiceTest)
#include "cross_reference_service_test.moc"
