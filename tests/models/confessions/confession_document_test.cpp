/*
 * These tests pin how a confession document is read from JSON and then queried for sections,
 * headings, proof texts and search matches. Most cases parse one shared sample, whose blank
 * titles, blank modern text and near-duplicate citations each trigger a particular fallback.
 * Absent or null parts take defaults, but a value of the wrong type fails the whole document with
 * JsonError. Each test parses its own copy, so none can affect another.
 */
#include "models/confessions/confession_document.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

ConfessionDocument doc(const char *text) { return ConfessionDocument::fromJson(json::parseObject(QByteArray(text))); }

// Several assertions rest on details here: the chapter title and the q2 title are blank, the q2
// modern text is only spaces, and the third citation differs from the first two just by a missing
// full stop.
const char *kSample = R"({
  "meta": {"id": "wsc", "title": "Shorter", "kind": "catechism", "modernSource": "ms", "version": 3},
  "chapters": [
    {"number": 1, "label": "Q1-2", "roman": "I", "title": "", "sections": [
      {"id": "q1", "title": "What is the chief end of man?", "text": "To GLORIFY God",
       "modernText": "  Glorify God  ", "proofNoteIds": [1, 2],
       "proofTexts": [{"citation": "Rom. 11:36", "bookId": "romans", "chapterStart": 11, "verseStart": 36},
                      {"citation": "Rom. 11:36", "bookId": "romans", "chapterStart": 11},
                      {"citation": "Rom 11:36", "bookId": "romans", "chapterStart": 11}]},
      {"id": "q2", "title": " ", "text": "The word", "modernText": "   "}
    ]}
  ]
})";

} // namespace

class ConfessionDocumentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyObjectReadsAsEmptyConfession()
    {
        const auto d = doc("{}");
        QCOMPARE(d.meta.kind, QStringLiteral("confession"));
        QCOMPARE(d.meta.version, 1);
        QVERIFY(d.meta.id.isEmpty());
        QVERIFY(!d.meta.tradition);
        QVERIFY(d.chapters.isEmpty());
        // An explicit null reads like a missing key, unlike the wrong types in the next test.
        QVERIFY(doc(R"({"meta":null,"chapters":null})").chapters.isEmpty());
    }

    void wrongTypesFailTheDocument_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("roman number") << QByteArray(R"({"chapters":[{"roman":4}]})");
        QTest::newRow("chapter not object") << QByteArray(R"({"chapters":[3]})");
        // Deeply nested values are checked as strictly as top-level ones: one bad id in one
        // section rejects the document.
        QTest::newRow("string proof note id") << QByteArray(R"({"chapters":[{"sections":[{"proofNoteIds":["3"]}]}]})");
        QTest::newRow("string chapter start") << QByteArray(R"({"chapters":[{"sections":[{"proofTexts":[{"chapterStart":"1"}]}]}]})");
        QTest::newRow("meta not object") << QByteArray(R"({"meta":[]})");
        // A version of 1.5 is an error and is not cut to 1.
        QTest::newRow("version real") << QByteArray(R"({"meta":{"version":1.5}})");
    }
    void wrongTypesFailTheDocument()
    {
        QFETCH(QByteArray, text);
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)doc(text.constData()));
    }

    void readsSectionsAndQueries()
    {
        const auto d = doc(kSample);
        QCOMPARE(d.meta.kind, QStringLiteral("catechism"));
        QCOMPARE(d.chapters.at(0).label, QStringLiteral("Q1-2"));
        const auto sections = d.sections();
        QCOMPARE(sections.size(), 2);
        QCOMPARE(*sections[0].modernText, QStringLiteral("Glorify God"));
        QVERIFY(sections[0].hasModernText());
        // Modern text made up of spaces counts as none, so asking for it below falls back to the
        // ordinary text.
        QVERIFY(!sections[1].hasModernText());
        QCOMPARE(sections[1].bodyText(true), QStringLiteral("The word"));
        QCOMPARE(sections[0].bodyText(true), QStringLiteral("Glorify God"));
        QCOMPARE(sections[0].bodyText(false), QStringLiteral("To GLORIFY God"));
        QVERIFY(d.hasModernText());

        QCOMPARE(d.sectionById(QStringLiteral("q2"))->text, QStringLiteral("The word"));
        QVERIFY(!d.sectionById(QStringLiteral("q9")));
        QCOMPARE(d.headingFor(sections[0]), QStringLiteral("What is the chief end of man?"));
        // The title of q2 is blank, and so is its chapter's title, which leaves the chapter label
        // as the heading.
        QCOMPARE(d.headingFor(sections[1]), QStringLiteral("Q1-2"));
        // A section that belongs to no chapter of this document has no label to fall back on, so
        // its heading is empty.
        ConfessionSection stray;
        stray.id = QStringLiteral("elsewhere");
        QCOMPARE(d.headingFor(stray), QString());

        // Three proof texts become two. The citation text alone decides what is a duplicate, and
        // the first one is kept, which is why verseStart is still 36. "Rom 11:36" has no full stop
        // and so counts as different.
        const auto unique = sections[0].uniqueProofTexts();
        QCOMPARE(unique.size(), 2);
        QCOMPARE(unique[0].verseStart, std::optional<int>(36));
        QCOMPARE(unique[1].citation, QStringLiteral("Rom 11:36"));

        // A proof text with nothing but a citation is valid: the chapter is 0 and the verses are
        // unset.
        const auto proofOnly = ConfessionProofText::fromJson(json::parseObject(QByteArray(R"({"citation":"Ps. 1"})")));
        QCOMPARE(proofOnly.chapterStart, 0);
        QVERIFY(!proofOnly.verseStart && !proofOnly.verseEnd);
    }

    void searchMatches_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matches");
        // A query that is blank after trimming matches every section it is asked of, so an empty
        // search box filters nothing out.
        QTest::newRow("spaces") << QStringLiteral("   ") << true;
        // The section text has "GLORIFY", so this row needs a comparison that ignores case.
        QTest::newRow("mixed case") << QStringLiteral("Glorify") << true;
        // Just the third citation contains "rom 11"; the other two have a full stop after "Rom".
        // The search must therefore look past the first proof text.
        QTest::newRow("citation only") << QStringLiteral("rom 11") << true;
        QTest::newRow("absent") << QStringLiteral("enjoy") << false;
    }
    void searchMatches()
    {
        QFETCH(QString, query);
        QFETCH(bool, matches);
        QCOMPARE(doc(kSample).sections()[0].matchesQuery(query), matches);
    }

    void copyWithKeepsWhatIsNotGiven()
    {
        const auto d = doc(kSample);
        // An argument of nullopt means "keep the current value", so this call changes the title
        // and leaves id, source and version alone.
        const auto meta = d.meta.copyWith(std::nullopt, QStringLiteral("New title"));
        QCOMPARE(meta.title, QStringLiteral("New title"));
        QCOMPARE(meta.id, QStringLiteral("wsc"));
        QCOMPARE(meta.modernSource, QStringLiteral("ms"));
        QCOMPARE(meta.version, 3);
        const auto copy = d.copyWith(meta);
        QCOMPARE(copy.meta.title, QStringLiteral("New title"));
        QCOMPARE(copy.chapters.size(), 1);
        // Copying leaves the source document untouched.
        QCOMPARE(d.meta.title, QStringLiteral("Shorter"));
    }
};

LECTORIO_TEST(ConfessionDocumentTest)
#include "confession_document_test.moc"
