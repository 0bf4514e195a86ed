/*
 * Checks the path from a source passage id to a list of suggested cross references: which verses
 * are looked up, how their answers merge and sort, and how a target is named. A recording lookup
 * stands in for the real source, so a test sees both the verses asked for and the result. The last
 * test covers the reading of the add-reference route's query into optional arguments.
 */
#include "services/study/suggested_xrefs.h"
#include "shared/navigation/route_state.h"
#include "features/study/presentation/screens/add_reference_route.h"
#include "features/study/presentation/screens/add_reference_screen.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

CrossReference xrefTo(const char *book, int chapter, int start, int end, int votes)
{
    CrossReference xref;
    xref.targetBook = QString::fromLatin1(book);
    xref.targetChapter = chapter;
    xref.targetVerseStart = start;
    xref.targetVerseEnd = end;
    xref.votes = votes;
    return xref;
}

// Answers every verse at once, noting which verses were asked.
struct RecordingLookup {
    QList<int> verses;
    QHash<int, QList<CrossReference>> answers;

    SuggestedXrefLookup lookup()
    {
        // The function returned keeps a pointer to this recorder, which must outlive the load. It
        // is no coroutine itself, so a verse is noted at the moment of the call, before the task
        // is awaited.
        return [this](QString, int, int verse) -> QCoro::Task<QList<CrossReference>> {
            verses.push_back(verse);
            return answerOf(answers.value(verse));
        };
    }
    // Taking the answer by value puts it in the coroutine's own frame, so the task needs neither
    // the recorder's table nor the lambda once it has been made.
    static QCoro::Task<QList<CrossReference>> answerOf(QList<CrossReference> answer) { co_return answer; }
};

} // namespace

class SuggestedXrefsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void looksUpTheSourceVersesUpToSixteen_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<int>>("verses");
        QTest::newRow("range") << QStringLiteral("john_3_16-18") << QList<int>{16, 17, 18};
        QList<int> sixteen;
        for (int verse = 1; verse <= 16; ++verse)
            sixteen.push_back(verse);
        // Of the 176 verses in the id the first sixteen are asked for, in order, and the rest are
        // left out.
        QTest::newRow("long psalm capped") << QStringLiteral("psalms_119_1-176") << sixteen;
        QTest::newRow("one verse") << QStringLiteral("genesis_1_1") << QList<int>{1};
        // The start is still readable here, so the range shrinks to verse 5 alone. An unreadable
        // chapter or start, as in the rows below, gives no lookup at all.
        QTest::newRow("unreadable end is the first verse") << QStringLiteral("john_3_5-x") << QList<int>{5};
        // A range from 9 down to 5 holds no verse. It is neither turned round nor cut down to its
        // start.
        QTest::newRow("end before start") << QStringLiteral("john_3_9-5") << QList<int>{};
        // The id is split at underscores, so the hyphen in the book's name does no harm: the parts
        // are 1-john, 4, 7-8 and a fourth that is not read.
        QTest::newRow("parts after the third ignored") << QStringLiteral("1-john_4_7-8_extra") << QList<int>{7, 8};
        QTest::newRow("non-numeric chapter") << QStringLiteral("john_three_16") << QList<int>{};
        QTest::newRow("non-numeric verse") << QStringLiteral("john_3_x") << QList<int>{};
        QTest::newRow("two parts") << QStringLiteral("john_3") << QList<int>{};
        QTest::newRow("empty") << QString() << QList<int>{};
    }
    void looksUpTheSourceVersesUpToSixteen()
    {
        QFETCH(QString, source);
        QFETCH(QList<int>, verses);
        RecordingLookup recorder;
        const QList<CrossReference> found = runWithin(loadSuggestedXrefs(source, recorder.lookup()), 5s);
        QCOMPARE(recorder.verses, verses);
        // The recorder was given no answers, so lookups that find nothing must add up to an empty
        // list, not a failure.
        QVERIFY(found.isEmpty());
    }

    void mergesByTargetKeepingStrictlyMoreVotes()
    {
        RecordingLookup recorder;
        recorder.answers[16] = {xrefTo("romans", 5, 8, 8, 40), xrefTo("1-john", 4, 9, 9, 12), xrefTo("john", 1, 14, 14, 0)};
        // 1 John 4:9 came from verse 16 with 12 votes and returns here with 55, so the higher
        // count is kept. The seven answers name five different targets, which come out by falling
        // votes, and a target with 0 votes is still listed.
        recorder.answers[17] = {xrefTo("1-john", 4, 9, 9, 55), xrefTo("luke", 19, 10, 10, 20)};
        recorder.answers[18] = {xrefTo("romans", 5, 8, 8, 40), xrefTo("john", 5, 24, 25, 30)};
        const QList<CrossReference> found = runWithin(loadSuggestedXrefs(QStringLiteral("john_3_16-18"), recorder.lookup()), 5s);
        QStringList rows;
        for (const CrossReference &xref : found)
            rows.push_back(suggestedXrefTargetId(xref) + QLatin1Char('=') + QString::number(xref.votes));
        QCOMPARE(rows, (QStringList{QStringLiteral("1-john_4_9=55"), QStringLiteral("romans_5_8=40"),
                                    QStringLiteral("john_5_24-25=30"), QStringLiteral("luke_19_10=20"),
                                    QStringLiteral("john_1_14=0")}));
        // Equal counts keep the one seen first: the verse it came from stays 16's.
        QCOMPARE(mergeSuggestedXrefs({{xrefTo("romans", 5, 8, 8, 3)}, {[] {
                                          CrossReference later = xrefTo("romans", 5, 8, 8, 3);
                                          // The first copy keeps the 0 it was built with, so a
                                          // result of 0 shows that this equal-voted copy did not
                                          // take its place.
                                          later.sourceVerse = 17;
                                          return later;
                                      }()}})
                     .first()
                     .sourceVerse,
                 0);
    }

    void namesTheTargetFromItsBookId()
    {
        // Each word of the id gets a capital, small words such as "of" included.
        QCOMPARE(suggestedXrefBookTitle(QStringLiteral("song-of-solomon")), QStringLiteral("Song Of Solomon"));
        QCOMPARE(suggestedXrefLabel(xrefTo("1-john", 4, 9, 9, 1)), QStringLiteral("1 John 4:9"));
        // The end verse is printed when it differs from the start; 9 to 9 above gives plain 4:9.
        QCOMPARE(suggestedXrefLabel(xrefTo("john", 5, 24, 25, 1)), QStringLiteral("John 5:24-25"));
        QCOMPARE(suggestedXrefTargetId(xrefTo("john", 5, 24, 25, 1)), QStringLiteral("john_5_24-25"));
    }

    void readsTheRouteKeysLeniently()
    {
        RouteState state;
        // Spaces around a number and a plus sign are accepted, and -2 passes because reading does
        // no range check. Letters, a fraction and an empty value give no number, and so does a key
        // that is absent, without spoiling the other arguments.
        state.query = {{QStringLiteral("passageId"), QStringLiteral("john_3_16")},
                       {QStringLiteral("fromBook"), QStringLiteral("john")},
                       {QStringLiteral("fromChapter"), QStringLiteral(" 3 ")},
                       {QStringLiteral("fromVerse"), QStringLiteral("+16")},
                       {QStringLiteral("fromVerseEnd"), QStringLiteral("abc")},
                       {QStringLiteral("toChapter"), QStringLiteral("-2")},
                       {QStringLiteral("toVerseStart"), QStringLiteral("1.5")},
                       {QStringLiteral("toVerseEnd"), QString()}};
        const AddReferenceArguments arguments = addReferenceArgumentsOf(state);
        QCOMPARE(arguments.passageId, std::optional(QStringLiteral("john_3_16")));
        QCOMPARE(arguments.fromChapter, std::optional(3));
        QCOMPARE(arguments.fromVerse, std::optional(16));
        QVERIFY(!arguments.fromVerseEnd);
        QCOMPARE(arguments.toChapter, std::optional(-2));
        QVERIFY(!arguments.toVerseStart);
        QVERIFY(!arguments.toVerseEnd);
        QVERIFY(!arguments.toBook);
    }
};

LECTORIO_TEST(SuggestedXrefsTest)
#include "suggested_xrefs_test.moc"
