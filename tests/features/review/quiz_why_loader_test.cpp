/*
 * Checks how evidence for a quiz answer is collected, without any window. A card and its exercise
 * become a QuizWhySource holding verse references, a confession section or a link, and a loader
 * turns those references into passages, confession matches and commentary voices. The loader cases
 * run against a FakeQuizWhy, filled before its loader is called, which can also record what it was
 * asked. The other cases call plain functions such as proofTextRef and mergeConfessionMatches
 * directly.
 */
#include "features/review/application/quiz_why_loader.h"
#include "features/review/presentation/widgets/quiz_why_sections.h"
#include "quiz_why_fakes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

// QtTest keeps table cells in QVariants, so the type has to be known to the meta-type system
// before addColumn and QFETCH can carry it. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(lectorio::ConfessionProofText)

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The book serves as name and id alike, so an empty one blanks both. Missing verses count as 0 in
// the citation: john 3 with no verses gives "john300", and 16 to 18 gives "john31618".
ConfessionProofText proofText(const QString &book, int chapter, std::optional<int> verse, std::optional<int> endVerse,
                              std::optional<int> endChapter = std::nullopt)
{
    return {.book = book, .bookId = book, .chapterStart = chapter, .chapterEnd = endChapter, .verseStart = verse,
            .verseEnd = endVerse, .citation = book + QString::number(chapter) + QString::number(verse.value_or(0))
                                              + QString::number(endVerse.value_or(0))};
}

// Yields Romans 1:1, 2:1 and so on up to 10:1. Since every reference has its own chapter, the
// chapter number alone tells which ones a loader used.
QList<QuizVerseRef> tenRefs()
{
    QList<QuizVerseRef> refs;
    for (int i = 1; i <= 10; ++i)
        refs.append({QStringLiteral("romans"), i, 1, 1});
    return refs;
}

} // namespace

class QuizWhyLoaderTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aCardGivesItsSource_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("hasSection");
        QTest::addColumn<QString>("documentId");
        QTest::addColumn<QString>("linkLabel");
        // An empty linkLabel stands for "no link expected", and documentId is compared just where
        // hasSection is true.
        QTest::newRow("confession section") << "/confessions/westminster-shorter-catechism?section=wsc-1" << "" << ""
                                            << true << "westminster-shorter-catechism" << "";
        QTest::newRow("lexicon with hint") << "/lexicon/G0026" << "agapē" << "love" << false << "" << "Open agapē in the Lexicon";
        // The blanks around the extra must be gone from the label. With the hint empty, the extra
        // takes its place; with both empty, the next row expects the general wording.
        QTest::newRow("lexicon with extra") << "/lexicon/G0026" << "" << " love " << false << "" << "Open love in the Lexicon";
        QTest::newRow("lexicon bare") << "/lexicon/G0026" << "" << "" << false << "" << "Open in the Lexicon";
        QTest::newRow("one segment") << "/confessions" << "" << "" << false << "" << "";
        QTest::newRow("no route") << "" << "" << "" << false << "" << "";
    }
    void aCardGivesItsSource()
    {
        QFETCH(QString, route);
        QFETCH(QString, hint);
        QFETCH(QString, extra);
        QFETCH(bool, hasSection);
        QFETCH(QString, documentId);
        QFETCH(QString, linkLabel);
        const ReviewCard card{.id = "c", .extra = extra, .hint = hint, .route = route};
        // The default exercise carries no references and none of the routes in the table leads to
        // the Bible, so refs has to stay empty for every row.
        const QuizWhySource source = QuizWhySource::fromCard(card, SentenceExercise{});
        QCOMPARE(source.hasSection(), hasSection);
        QVERIFY(source.refs.isEmpty());
        if (hasSection) {
            QCOMPARE(*source.documentId, documentId);
            QCOMPARE(*source.sectionId, QStringLiteral("wsc-1"));
        }
        QCOMPARE(source.hasLink(), !linkLabel.isEmpty());
        if (source.hasLink()) {
            QCOMPARE(*source.linkLabel, linkLabel);
            QCOMPARE(*source.link, route);
        }
    }

    void referencesComeFromTheExerciseElseABibleRoute()
    {
        SentenceExercise exercise;
        // A route with a single verse becomes a range that starts and ends on it, here 28 to 28.
        const ReviewCard bible{.id = "b", .route = "/bible?book=romans&chapter=8&verse=28"};
        QCOMPARE(QuizWhySource::fromCard(bible, exercise).refs, (QList<QuizVerseRef>{{"romans", 8, 28, 28}}));
        // References from the exercise do not push out the section: the source below carries John
        // 3:16–18 together with the section named in the route.
        exercise.refs = {{"john", 3, 16, 18}};
        const ReviewCard confession{.id = "w", .route = "/confessions/wsc?section=wsc-1"};
        const QuizWhySource source = QuizWhySource::fromCard(confession, exercise);
        QCOMPARE(source.refs, exercise.refs);
        QVERIFY(source.hasSection());
    }

    void aProofTextGivesOneReference_data()
    {
        QTest::addColumn<ConfessionProofText>("proof");
        QTest::addColumn<bool>("some");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // John 3:16 to 4:2. The end verse 2 belongs to chapter 4, so it cannot close a range in
        // chapter 3, and the reference shrinks to verse 16 alone.
        QTest::newRow("into the next chapter") << proofText("john", 3, 16, 2, 4) << true << 16 << 16;
        QTest::newRow("within the chapter") << proofText("john", 3, 16, 18, 3) << true << 16 << 18;
        QTest::newRow("end chapter absent") << proofText("john", 3, 16, 18) << true << 16 << 18;
        // An end of 12 lies before the start of 16, so the range falls back to its first verse
        // instead of being refused.
        QTest::newRow("end before start") << proofText("john", 3, 16, 12) << true << 16 << 16;
        // Without a start verse or a book there is no reference at all. The zeros are fillers that
        // the test does not read when some is false.
        QTest::newRow("no start verse") << proofText("john", 3, std::nullopt, std::nullopt) << false << 0 << 0;
        QTest::newRow("no book") << proofText("", 3, 16, 16) << false << 0 << 0;
    }
    void aProofTextGivesOneReference()
    {
        QFETCH(ConfessionProofText, proof);
        QFETCH(bool, some);
        QFETCH(int, first);
        QFETCH(int, last);
        const std::optional<QuizVerseRef> ref = proofTextRef(proof);
        QCOMPARE(ref.has_value(), some);
        if (ref) {
            QCOMPARE(ref->chapter, 3);
            QCOMPARE(ref->verse, first);
            QCOMPARE(ref->endVerse, last);
            QCOMPARE(ref->reference(QStringLiteral("John")),
                     first == last ? QStringLiteral("John 3:16") : QStringLiteral("John 3:16–18"));
        }
    }

    void aSectionGivesEachStartOnce()
    {
        // John 3:16–17 and 3:16–18 share a start, so the earlier entry stays with its end of 17.
        // The entry without a book is dropped, and the order of the rest is kept.
        ConfessionSection section;
        section.proofTexts = {proofText("john", 3, 16, 17), proofText("john", 3, 16, 18), proofText("", 1, 1, 1),
                              proofText("romans", 11, 36, 36)};
        QCOMPARE(sectionProofRefs(section), (QList<QuizVerseRef>{{"john", 3, 16, 17}, {"romans", 11, 36, 36}}));
    }

    void theOwnSectionComesFirstAndOnce()
    {
        const ConfessionDocument wcf = quizWhyDocument("wcf", "WCF", {"wcf-1", "wcf-2"});
        const ConfessionDocument wsc = quizWhyDocument("wsc", "WSC", {"wsc-1", "wsc-2"});
        const QuizWhySectionMatch own{wsc, *wsc.sectionById("wsc-1")};
        // wcf leads in both lists, yet wsc must come first because it holds the own section. wsc-1
        // arrives twice, as own and in the first list, and wcf-1 twice through the lists, so each
        // document ends with two sections.
        const QList<QList<QuizWhyConfessionMatch>> lists{
            {{wcf, {*wcf.sectionById("wcf-1")}}, {wsc, {*wsc.sectionById("wsc-1"), *wsc.sectionById("wsc-2")}}},
            {{wcf, {*wcf.sectionById("wcf-1"), *wcf.sectionById("wcf-2")}}}};
        const QList<QuizWhyConfessionMatch> merged = mergeConfessionMatches(lists, own);
        QCOMPARE(merged.size(), 2);
        QCOMPARE(merged[0].document.meta.id, QStringLiteral("wsc"));
        QCOMPARE(merged[0].sections.size(), 2);
        QCOMPARE(merged[0].sections[0].id, QStringLiteral("wsc-1"));
        QCOMPARE(merged[1].sections.size(), 2);
    }

    void passagesAreCappedAtThreeOfFiveVerses()
    {
        FakeQuizWhy fake;
        QMap<int, QString> verses;
        for (int v = 1; v <= 9; ++v)
            verses.insert(v, QStringLiteral("Verse %1.").arg(v));
        // A verse of blanks inside the first five shows the order of the steps: the cap picks
        // verses 1 to 5, then verse 4 is dropped, leaving 1, 2, 3, 5. Verse 6 does not move up to
        // fill the gap.
        verses.insert(4, QStringLiteral("   "));
        fake.chapters.insert(QStringLiteral("romans 1"), verses);
        QList<QuizVerseRef> refs = tenRefs();
        refs[0].endVerse = 9;
        const QuizWhyPassages passages = fake.loader().passages(refs);
        // The total counts all references and not just the three passages kept, because the note
        // about the remainder is worked out from it: 10 less 3 gives "+ 7 more".
        QCOMPARE(passages.total, 10);
        QCOMPARE(passages.passages.size(), 3);
        QCOMPARE(passages.passages[0].reference, QStringLiteral("Romans 1:1–9"));
        // Verses are awaited per passage, apart from the passage list itself, so one chapter that
        // fails leaves the other passages intact.
        const QuizVerseLines lines = runWithin(passages.passages[0].lines->get(), 2s);
        QList<int> numbers;
        for (const QuizVerseLine &line : lines)
            numbers.append(line.number);
        QCOMPARE(numbers, (QList<int>{1, 2, 3, 5}));
        // A chapter that fails to load gives no lines rather than an error.
        QVERIFY(runWithin(passages.passages[1].lines->get(), 2s).isEmpty());
        QCOMPARE(QuizWhyScripture::moreNote(3, 10), QStringLiteral("+ 7 more proof texts in this section."));
        QCOMPARE(QuizWhyScripture::moreNote(3, 4), QStringLiteral("+ 1 more proof text in this section."));
        QCOMPARE(QuizWhyScripture::moreNote(3, 3), QString());
    }

    void confessionsAskVerseByVerseOfThreePassages()
    {
        FakeQuizWhy fake;
        QList<QuizVerseRef> refs = tenRefs();
        refs[0].endVerse = 3;
        runWithin(fake.loader().confessions(refs, std::nullopt), 2s);
        // The range 1:1–3 is split into three lookups and the next two passages add one each, five
        // in all. Chapters 4 to 10 are not asked about.
        QCOMPARE(fake.asked, (QStringList{"romans 1:1", "romans 1:2", "romans 1:3", "romans 2:1", "romans 3:1"}));
    }

    void voicesComeFromTheFirstPassageWithAny()
    {
        FakeQuizWhy fake;
        // Romans 1:1 has no remarks, so the search moves on to 2:1. There the introduction is
        // dropped despite its leading blanks, as is the blank remark, which leaves Henry. That one
        // voice is enough to stop before the five at 3:1.
        fake.remarks.insert(QStringLiteral("romans 2:1"),
                            {quizWhyRemark("Intro Only", "A book opens.", "  Introduction to Romans"),
                             quizWhyRemark("Blank", "   "),
                             quizWhyRemark("Henry", "All things work together.")});
        QList<CommentaryEntry> five;
        for (const QString &author : {"A", "B", "C", "D", "E"})
            five.append(quizWhyRemark(author, author + QStringLiteral(" speaks.")));
        fake.remarks.insert(QStringLiteral("romans 3:1"), five);
        QuizWhyVoices voices = runWithin(fake.loader().voices(tenRefs()), 2s);
        QCOMPARE(voices.ref->chapter, 2);
        QCOMPARE(voices.voices.size(), 1);
        QCOMPARE(voices.voices[0].author, QStringLiteral("Henry"));
        // Five authors are cut to four voices.
        QCOMPARE(quizWhyVoices(five).size(), 4);
        QVERIFY(!runWithin(fake.loader().voices({}), 2s).ref);
        const CommentaryVoice longVoice = quizWhyVoices({quizWhyRemark("Long", QString(400, QLatin1Char('a')))}).first();
        QVERIFY(quizWhySnippet(longVoice).size() <= kQuizWhySnippetLength + 1);
    }

    void aPortraitIsReadOnlyFromSafePlaces_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("asset") << "assets/confessions/emblems/none.png" << true;
        QTest::newRow("https") << "https://example.org/gill.png" << true;
        QTest::newRow("ftp") << "ftp://example.org/gill.png" << false;
        QTest::newRow("absolute outside") << "/etc/hosts" << false;
        QTest::newRow("unc") << "\\\\server\\share\\gill.png" << false;
        // The prefix looks like an asset, but the path climbs out of that folder, so checking the
        // prefix alone would not pass this row.
        QTest::newRow("dot dot asset") << "assets/../../etc/hosts" << false;
        QTest::newRow("relative") << "portraits/gill.png" << false;
        QTest::newRow("empty") << "" << false;
    }
    void aPortraitIsReadOnlyFromSafePlaces()
    {
        QFETCH(QString, path);
        QFETCH(bool, allowed);
        // Just the presence of an address is compared, not its value.
        QCOMPARE(quizWhyPortraitAddress(path).has_value(), allowed);
    }
};

// The Q_OBJECT class is defined in this .cpp, so moc's output has to be included after it.
LECTORIO_TEST(QuizWhyLoaderTest)
#include "quiz_why_loader_test.moc"
