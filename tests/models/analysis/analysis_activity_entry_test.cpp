/*
 * Checks how activity entries and their references are keyed, read from labels and JSON, and
 * written back. References feed the entries: the key is built from them, and an entry left with no
 * readable reference is not read at all. Unreadable entries come back as an empty optional, not as
 * an exception.
 */
#include "models/analysis/analysis_activity_entry.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Uses the book for both the id and the display name, so tests that need the two to differ cannot
// use this helper.
AnalysisActivityRef activityRef(const QString &book, int chapter, int verse, std::optional<int> end = std::nullopt)
{
    return AnalysisActivityRef{book, book, chapter, verse, end};
}

} // namespace

class AnalysisActivityEntryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dedupKeyIgnoresReferenceOrderAndRepeatsASingleVerse()
    {
        const QDateTime at = QDateTime::currentDateTime();
        const AnalysisActivityEntry ab{QStringLiteral("synthesis"), {activityRef("romans", 8, 28, 30), activityRef("john", 2, 3)}, {}, {}, at};
        const AnalysisActivityEntry ba{QStringLiteral("synthesis"), {activityRef("john", 2, 3), activityRef("romans", 8, 28, 30)}, {}, {}, at};
        QCOMPARE(ab.dedupKey(), ba.dedupKey());
        // John precedes Romans whichever came first, and the single verse 3 is written as the
        // range 3-3. The entry's time is the current moment while this text is fixed, so the time
        // takes no part in the key.
        QCOMPARE(ab.dedupKey(), QStringLiteral("synthesis|john.2:3-3+romans.8:28-30"));
    }

    void fromLabel_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("book");
        // The leading "1" belongs to the book; just the closing chapter and verse are cut off.
        QTest::newRow("numbered book and range") << "1 John 3:16-18" << "1 John";
        QTest::newRow("several words") << "Song of Solomon 2:1" << "Song of Solomon";
        QTest::newRow("no chapter and verse") << "Romans" << "Romans";
        QTest::newRow("trailing blanks trimmed") << "Psalms 23:1  " << "Psalms";
    }
    void fromLabel()
    {
        QFETCH(QString, label);
        QFETCH(QString, book);
        // Id, chapter and verses come from the arguments and not from the label, so even the row
        // "Romans" must give 3, 16 and 18.
        const AnalysisActivityRef ref = AnalysisActivityRef::fromLabel(QStringLiteral("1-john"), 3, label, 16, 18);
        QCOMPARE(ref.b, book);
        QCOMPARE(ref.id, QStringLiteral("1-john"));
        QCOMPARE(ref.c, 3);
        QCOMPARE(ref.v, 16);
        QCOMPARE(ref.e, std::optional<int>(18));
    }

    void timeIsWrittenInUtcAndReadWithOrWithoutZone()
    {
        const QDateTime local(QDate(2026, 3, 1), QTime(9, 30), Qt::LocalTime);
        const AnalysisActivityEntry entry{QStringLiteral("reference"), {activityRef("john", 3, 16)},
                                          {AnalysisShare{QStringLiteral("Grace"), 40}}, QStringLiteral("doctrine"), local};
        const Json json = entry.toJson();
        QVERIFY(QString::fromStdString(json["at"].get<std::string>()).endsWith(QLatin1Char('Z')));
        // QDateTime equality compares moments, so an entry written in UTC can equal one made in
        // local time. In a zone two hours ahead of UTC, 09:30 is written as 07:30.
        QCOMPARE(AnalysisActivityEntry::fromJson(json), std::optional(entry));
        // The first 40 characters end right after the first id, which pins the order of the keys.
        // The local variable does not get in the way of json::dump, because a name before :: is
        // looked up among namespaces and types.
        QCOMPARE(json::dump(json).left(40), QStringLiteral("{\"kind\":\"reference\",\"refs\":[{\"id\":\"john\""));

        Json zoneless = json;
        zoneless["at"] = "2026-03-01T09:30:00.000";
        // A time without a zone is taken as local time, so it gives back the original 09:30
        // wherever the test runs.
        QCOMPARE(AnalysisActivityEntry::fromJson(zoneless)->at, local);
    }

    void unreadableEntriesAreNone_data()
    {
        // Each object row has a single defect. In the third the reference lacks its verse, which
        // leaves the entry with no reference.
        QTest::addColumn<QString>("text");
        QTest::newRow("no kind") << R"({"refs":[{"id":"john","c":3,"v":16}],"at":"2026-01-01T00:00:00Z"})";
        QTest::newRow("bad time") << R"({"kind":"reference","refs":[{"id":"john","c":3,"v":16}],"at":"yesterday"})";
        QTest::newRow("no readable reference") << R"({"kind":"reference","refs":[{"id":"john","c":3}],"at":"2026-01-01T00:00:00Z"})";
        QTest::newRow("not an object") << R"([1,2])";
    }
    void unreadableEntriesAreNone()
    {
        QFETCH(QString, text);
        QVERIFY(!AnalysisActivityEntry::fromJson(json::parse(text)));
    }

    void referenceDefaultsItsLabelToTheIdAndTruncatesNumbers()
    {
        const auto ref = AnalysisActivityRef::fromJson(json::parse(QStringLiteral(R"({"id":"john","c":3.9,"v":16})")));
        QVERIFY(ref);
        // Without a "b" the id stands in as the label; 3.9 is cut to 3, not rounded to 4, and an
        // absent end stays unset.
        QCOMPARE(ref->b, QStringLiteral("john"));
        QCOMPARE(ref->c, 3);
        QVERIFY(!ref->e);
    }
};

LECTORIO_TEST(AnalysisActivityEntryTest)
#include "analysis_activity_entry_test.moc"
