/*
 * Checks how summary JSON that is still arriving becomes progress to show, and how that progress
 * is published. applyPartialSummary takes the previous reading and the text received so far and
 * returns a new reading: finished parts are added, parts already shown are not taken back, and
 * fields of the wrong type throw. JournalIngestProgressStore then keeps one reading per entry id
 * and signals when a reading changes. The store is a shared instance, so its test clears what it
 * adds.
 */
#include "features/journal/application/journal_ingest_progress_store.h"
#include "features/journal/domain/journal_ingest_progress.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;

namespace {

// Phase and source differ from a default reading, so a test can tell whether applying text has
// left them alone.
JournalIngestProgress summaryPhase() { return JournalIngestProgress{.phase = JournalIngestPhase::summary, .source = "audio"}; }

} // namespace

class JournalIngestProgressTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each text stops at a different point. A title or overview shows only once the value of a
    // later field has begun: with the cut inside the key "sum" the title is still empty, and after
    // "summary":" it is "Grace". Key points show one by one as each string closes.
    void partialSummariesShowWhatIsComplete_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("overview");
        QTest::addColumn<QStringList>("keyPoints");
        QTest::addColumn<int>("references");
        // Ends after the comma behind "Two", so a row can add a third point. The spaces in the
        // title and summary show that both are trimmed.
        const QString head = QStringLiteral(R"({"title":" Grace ","summary":" Unearned favour. ","key_points":["One","Two",)");
        QTest::newRow("inside the title") << "{\"title\":\"Gra" << "" << "" << QStringList() << 0;
        QTest::newRow("inside the next key") << "{\"title\":\"Grace\",\"sum" << "" << "" << QStringList() << 0;
        QTest::newRow("overview begun") << "{\"title\":\"Grace\",\"summary\":\"" << "Grace" << "" << QStringList() << 0;
        // The text ends in half an escape sequence, which must be read as unfinished and not as an
        // error.
        QTest::newRow("inside an escape") << "{\"title\":\"Grace\",\"summary\":\"Ov\\" << "Grace" << "" << QStringList() << 0;
        QTest::newRow("inside the third point") << head + "\"Thr" << "Grace" << "Unearned favour." << QStringList{"One", "Two"} << 0;
        QTest::newRow("references begun") << head + R"("Three"],"scripture_references":[)" << "Grace" << "Unearned favour."
                                          << QStringList{"One", "Two", "Three"} << 0;
        // A number among the points is skipped and the points around it stay, unlike a wrong type
        // for the whole field, which throws.
        QTest::newRow("a number among the points")
            << R"({"title":"T","summary":"S","key_points":["One",2,"Three"],"scripture_references":[]})" << "T" << "S"
            << QStringList{"One", "Three"} << 0;
        // The count of 2 matches John 3:16 and Psalm 23. Romans 8:28 has an empty type, "x" is not
        // an object and Jude 1 has no type, so none of these counts.
        QTest::newRow("references with their types")
            << R"({"title":"T","summary":"S","key_points":[],"scripture_references":[],"references":[)"
               R"({"ref":"John 3:16","type":"quoted"},{"ref":"Romans 8:28","type":""},{"ref":"Psalm 23","type":"referenced"},"x",)"
               R"({"ref":"Jude 1"})"
            << "T" << "S" << QStringList() << 2;
    }

    void partialSummariesShowWhatIsComplete()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, overview);
        QFETCH(QStringList, keyPoints);
        QFETCH(int, references);
        const JournalIngestProgress read = applyPartialSummary(summaryPhase(), text);
        QCOMPARE(read.title, title);
        QCOMPARE(read.overview, overview);
        QCOMPARE(read.keyPoints, keyPoints);
        QCOMPARE(read.referenceCount, references);
        QCOMPARE(read.phase, JournalIngestPhase::summary);
        QCOMPARE(read.source, QStringLiteral("audio"));
    }

    // Empty or smaller values in a later text must not replace what is on show: the title stays
    // "Grace", the point stays, and the count stays 3 although the new text has one reference.
    void readingsNeverLoseWhatWasShown()
    {
        const JournalIngestProgress shown = summaryPhase().copyWith(
            {.title = QStringLiteral("Grace"), .keyPoints = QStringList{"One"}, .referenceCount = 3});
        const JournalIngestProgress later = applyPartialSummary(
            shown, QStringLiteral(R"({"title":"","summary":"","key_points":[],"references":[{"ref":"John 1:1","type":"quoted"}])"));
        QCOMPARE(later, shown);
        // Text without an object, or no text at all, gives back the previous reading unchanged.
        QCOMPARE(applyPartialSummary(shown, QStringLiteral("no object here")), shown);
        QCOMPARE(applyPartialSummary(shown, QString()), shown);
    }

    // Unfinished text is normal, but a finished value of the wrong type is an error, and JsonError
    // is what the caller has to handle.
    void wronglyTypedFieldsFail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a number as title") << R"({"title":5,"summary":"S")";
        QTest::newRow("key points as text") << R"({"title":"T","summary":"S","key_points":"One","scripture_references":[])";
        QTest::newRow("references as an object") << R"({"title":"T","references":{"ref":"John 1:1"}})";
        QTest::newRow("a number as type") << R"({"references":[{"ref":"John 1:1","type":1}]})";
    }

    void wronglyTypedFieldsFail()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)applyPartialSummary(summaryPhase(), text));
    }

    void progressValues()
    {
        const JournalIngestProgress initial;
        QCOMPARE(initial.label(), QStringLiteral("Starting\u2026"));
        QVERIFY(!initial.hasSummary());
        // In the transcript phase the label also depends on the source: a video's transcript is
        // fetched, while audio is transcribed.
        QCOMPARE(initial.copyWith({.phase = JournalIngestPhase::transcript, .source = "youtube"}).label(),
                 QStringLiteral("Fetching the transcript\u2026"));
        QCOMPARE(initial.copyWith({.phase = JournalIngestPhase::transcript, .source = "audio"}).label(),
                 QStringLiteral("Transcribing the audio\u2026"));
        QCOMPARE(initial.copyWith({.phase = JournalIngestPhase::cached}).label(), QStringLiteral("Already summarized \u2014 loading\u2026"));
        QCOMPARE(initial.copyWith({.phase = JournalIngestPhase::gate}).label(), QStringLiteral("Checking the content\u2026"));
        QCOMPARE(summaryPhase().label(), QStringLiteral("Writing the summary\u2026"));
        // Key points alone are enough to count as a summary, with title and overview still empty.
        QVERIFY(initial.copyWith({.keyPoints = QStringList{"One"}}).hasSummary());

        const JournalIngestProgress words = initial.copyWith({.transcriptPreview = "In the beginning", .transcriptWords = 3});
        QCOMPARE(words.copyWith({}), words);
        QCOMPARE(qHash(words.copyWith({})), qHash(words));
        QVERIFY(words != initial);
        // The order of the key points is part of the value, so the same points in another order
        // make a different reading.
        QVERIFY(words.copyWith({.keyPoints = QStringList{"a", "b"}}) != words.copyWith({.keyPoints = QStringList{"b", "a"}}));
        // Equality alone would allow equal hashes here; this asks for a hash that takes the order
        // into account.
        QVERIFY(qHash(words.copyWith({.keyPoints = QStringList{"a", "b"}}))
                != qHash(words.copyWith({.keyPoints = QStringList{"b", "a"}})));
    }

    void theStoreNotifiesOnlyOnChanges()
    {
        JournalIngestProgressStore &store = JournalIngestProgressStore::instance();
        // The spy counts from here on, so signals sent earlier by the shared store don't matter.
        QSignalSpy changes(&store, &JournalIngestProgressStore::changed);
        const QString id = QStringLiteral("journal-1");
        const QString other = QStringLiteral("journal-2");
        QVERIFY(!store.progressOf(id));
        // The first update signals even with a default reading, since having no reading differs
        // from having an empty one. Repeating it changes nothing, which leaves the count at 1.
        store.update(id, JournalIngestProgress{});
        store.update(id, JournalIngestProgress{});
        QCOMPARE(changes.count(), 1);
        store.update(other, summaryPhase());
        // Replaces the default reading with a different one, so it signals; together with the new
        // id before it the count goes from 1 to 3.
        store.update(id, summaryPhase());
        QCOMPARE(changes.count(), 3);
        QCOMPARE(store.progressOf(id), std::optional<JournalIngestProgress>(summaryPhase()));
        store.clear(id);
        // Clearing an id that has no reading is allowed and silent, so two calls add one signal.
        store.clear(id);
        QCOMPARE(changes.count(), 4);
        QVERIFY(!store.progressOf(id));
        QVERIFY(store.progressOf(other));
        // Removes the last reading this test added, so the shared store does not carry it into
        // later tests.
        store.clear(other);
        QCOMPARE(changes.count(), 5);
    }
};

LECTORIO_TEST(JournalIngestProgressTest)
#include "journal_ingest_progress_test.moc"
