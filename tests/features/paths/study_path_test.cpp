/*
 * Checks how a confession document is cut into numbered study paths, how a run of sections is
 * named as a range, and which document the paths are taken from. JSON fixtures and hand-built
 * documents go through buildPaths, and shape() flattens the result to text so that one comparison
 * covers number, title, range and size. The set rules run on the fixed list kSources, with no
 * document loaded. The last slot takes its document from the library service instead of a fixture.
 */
#include "features/paths/application/study_path.h"
#include "services/confessions/confession_library_service.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

ConfessionDocument pathsFixture(const QString &name)
{
    QFile file(QDir(qEnvironmentVariable("LECTORIO_SOURCE_DIR")).filePath(QStringLiteral("tests/fixtures/paths/") + name));
    // qFatal ends the whole run, so a wrong source directory shows up here and not as an empty
    // document in some later comparison.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing paths fixture %s", qPrintable(name));
    return ConfessionDocument::fromJson(json::parseObject(file.readAll()));
}

// Fills the section by position, so the values must follow the order of the members of
// ConfessionSection.
ConfessionSection labelled(const QString &label) { return {label, label, {}, 0, {}, {}, {}}; }

QString shape(const QList<StudyPath> &paths)
{
    QStringList out;
    // The title and the range are filled in by one arg() call, so a "%3" inside a title would not
    // be replaced by the range.
    for (const StudyPath &path : paths)
        out.append(QStringLiteral("%1|%2|%3|%4").arg(path.number).arg(path.title, path.rangeLabel).arg(path.sections.size()));
    return out.join(QLatin1Char('\n'));
}

// The shorter catechism is the first catechism here and the Westminster confession the first
// confession; theSetRules expects exactly these two as fallbacks, so check it when reordering.
const QList<CatechismSourceOption> kSources{
        {QStringLiteral("westminster-shorter-catechism"), QStringLiteral("catechism"), QStringLiteral("WSC")},
        {QStringLiteral("heidelberg-catechism"), QStringLiteral("catechism"), QStringLiteral("HC")},
        {QStringLiteral("nicene-creed"), QStringLiteral("creed"), QStringLiteral("Nicene Creed")},
        {QStringLiteral("westminster-confession"), QStringLiteral("confession"), QStringLiteral("WCF")},
        {QStringLiteral("belgic-confession"), QStringLiteral("confession"), QStringLiteral("Belgic")},
};

} // namespace

class StudyPathTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each fixture: the number of paths, and the number, title, range and size of the first and last.
    void cuttingTheFixtures_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // The last path holds ten sections because both ends count: 107 - 98 + 1.
        QTest::newRow("107 questions follow the outline")
                << "shorter_catechism_107.json" << 12 << QStringLiteral("1|Man’s Chief End|Q. 1–3|3")
                << QStringLiteral("12|Prayer|Q. 98–107|10");
        // The third path ends at the tenth and last section, so it holds 7, 8, 9 and 10.
        QTest::newRow("an outline longer than its document stops at the sections")
                << "outline_10_sections.json" << 3 << QStringLiteral("1|Man’s Chief End|Q. 1–3|3")
                << QStringLiteral("3|The Decrees and Creation|Q. 7–10|4");
        // Nine sections give 4 + 4 + 1; the short rest stays a path of its own and is not joined
        // to the one before.
        QTest::newRow("one chapter of nine is cut into fours")
                << "one_chapter_of_9.json" << 3 << QStringLiteral("1|Ch · 1|1.1–1.4|4") << QStringLiteral("3|Ch · 3|1.9|1");
        QTest::newRow("33 chapters become 33 paths by title")
                << "chapters_33.json" << 33 << QStringLiteral("1|Chapter title 1|1.1–1.2|2")
                << QStringLiteral("33|Chapter title 33|33.1–33.2|2");
        // The last path is number 11 but is titled Art 12: paths are numbered after the empty
        // chapter is dropped, while titles and labels keep the document's own count.
        QTest::newRow("an empty chapter does not count towards twelve")
                << "chapters_12_one_empty.json" << 11 << QStringLiteral("1|Art 1|1.1–1.3|3")
                << QStringLiteral("11|Art 12|12.1–12.3|3");
    }
    void cuttingTheFixtures()
    {
        QFETCH(QString, fixture);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const QList<StudyPath> paths = buildPaths(pathsFixture(fixture));
        // Must come before front() and back(): a failed comparison leaves the slot, so an empty
        // list is not read.
        QCOMPARE(paths.size(), count);
        QCOMPARE(shape({paths.front()}), first);
        QCOMPARE(shape({paths.back()}), last);
        // Numbers start at 1 and have no gaps, also for the paths between the first and last that
        // the rows do not describe.
        for (int i = 0; i < paths.size(); ++i)
            QCOMPARE(paths[i].number, i + 1);
    }

    void cuttingDetails()
    {
        const QList<StudyPath> shorter = buildPaths(pathsFixture(QStringLiteral("shorter_catechism_107.json")));
        QCOMPARE(shorter[11].sections.front().label, QStringLiteral("Q. 98"));
        QCOMPARE(shorter[11].sections.back().label, QStringLiteral("Q. 107"));
        // The id joins the document id and the path number, which counts from 1, so index 2 gives
        // ":3".
        QCOMPARE(shorter[2].id(), QStringLiteral("westminster-shorter-catechism:3"));
        // The fourth character of "Man’s" is the typographic apostrophe, not the ASCII one.
        QCOMPARE(shorter[0].title.at(3), QChar(0x2019));

        const QList<StudyPath> nine = buildPaths(pathsFixture(QStringLiteral("one_chapter_of_9.json")));
        QCOMPARE(shape(nine), QStringLiteral("1|Ch · 1|1.1–1.4|4\n2|Ch · 2|1.5–1.8|4\n3|Ch · 3|1.9|1"));

        // A chapter with an empty title is titled by its label.
        const QList<StudyPath> many = buildPaths(pathsFixture(QStringLiteral("chapters_33.json")));
        // Each of the 33 chapters gives one path, so index 6 is the seventh chapter.
        QCOMPARE(many[6].title, QStringLiteral("Chapter 7"));

        ConfessionDocument small;
        small.meta.id = QStringLiteral("test-small");
        // The two chapters sit on either side of the limit: four sections stay whole, five are
        // split.
        small.chapters = {{1, QStringLiteral("Art"), QStringLiteral("Four"),
                           {labelled("Q. 1"), labelled("Q. 2"), labelled("Q. 3"), labelled("Q. 4")}},
                          {2, QStringLiteral("Two"), QStringLiteral("Five"),
                           {labelled("Q. 5"), labelled("Q. 6"), labelled("Q. 7"), labelled("Q. 8"), labelled("Q. 9")}}};
        // The unsplit chapter keeps its plain title, while the split one adds a part number that
        // starts at 1 within the chapter; the path number runs on across chapters.
        QCOMPARE(shape(buildPaths(small)),
                 QStringLiteral("1|Art|Q. 1–4|4\n2|Two · 1|Q. 5–8|4\n3|Two · 2|Q. 9|1"));
        QVERIFY(buildPaths(ConfessionDocument{}).isEmpty());
    }

    void rangeLabels_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("range");
        // A single section gives its label once, with no dash.
        QTest::newRow("one question") << QStringList{"Q. 12"} << "Q. 12";
        // The letters before the number are dropped at both ends, which leaves 1.1 and 1.4.
        QTest::newRow("short labels") << QStringList{"AB 1.1", "AB 1.4"} << "1.1–1.4";
        // The start keeps its whole label "Q. 3", while the end is cut to its number, 7.
        QTest::newRow("a number only at the start falls back") << QStringList{"Q. 3", "AB 7"} << "Q. 3–7";
        QTest::newRow("one capital before the point is kept") << QStringList{"Q. 7"} << "Q. 7";
        QTest::newRow("nothing") << QStringList{} << "";
    }
    void rangeLabels()
    {
        QFETCH(QStringList, labels);
        QFETCH(QString, range);
        QList<ConfessionSection> sections;
        for (const QString &label : labels)
            sections.append(labelled(label));
        QCOMPARE(pathRangeLabel(sections), range);
    }

    void theSetRules()
    {
        QCOMPARE(pathsDefaultSetId(QStringLiteral("heidelberg-catechism"), QStringLiteral("westminster-shorter-catechism"), kSources),
                 QStringLiteral("heidelberg-catechism"));
        // A stored creed is not walked: the preferred catechism is.
        QCOMPARE(pathsDefaultSetId(QStringLiteral("nicene-creed"), QStringLiteral("heidelberg-catechism"), kSources),
                 QStringLiteral("heidelberg-catechism"));
        // Neither id is in the list, so both the stored and the preferred choice are passed over.
        QCOMPARE(pathsDefaultSetId(QStringLiteral("gone"), QStringLiteral("also-gone"), kSources),
                 QStringLiteral("westminster-shorter-catechism"));
        // A creed is refused as the preferred set too, not only as the stored one.
        QCOMPARE(pathsDefaultSetId(std::nullopt, QStringLiteral("nicene-creed"), kSources),
                 QStringLiteral("westminster-shorter-catechism"));
        // A catechism is not itself a confession, so a confession from the list is given; the next
        // check shows that a confession's id comes back unchanged.
        QCOMPARE(pathsConfessionDocumentId(QStringLiteral("heidelberg-catechism"), kSources),
                 QStringLiteral("westminster-confession"));
        QCOMPARE(pathsConfessionDocumentId(QStringLiteral("belgic-confession"), kSources), QStringLiteral("belgic-confession"));
        QVERIFY(isPathsCreedOrConfession(QStringLiteral("nicene-creed"), kSources));
        // An id that is not in the list counts as neither creed nor confession.
        QVERIFY(!isPathsCreedOrConfession(QStringLiteral("unknown"), kSources));
        QCOMPARE(pathOutlineFor(QStringLiteral("westminster-larger-catechism"))->back().to, 196);
        QVERIFY(!pathOutlineFor(QStringLiteral("heidelberg-catechism")));
    }

    void theBuiltInCatechismGivesOnePath()
    {
        // Stands before the first call to the service and lives until the slot ends.
        TempPreferences prefs;
        const ConfessionDocument shorter =
                runToEnd(ConfessionLibraryService::instance().loadDocument(QStringLiteral("westminster-shorter-catechism")));
        const QList<StudyPath> paths = buildPaths(shorter);
        // Equals the first path of the 107-question fixture, but here it is the only one: the
        // outline gives no path for which the loaded document has no sections.
        QCOMPARE(shape(paths), QStringLiteral("1|Man’s Chief End|Q. 1–3|3"));
    }
};

// The class is declared in a .cpp file, so its generated moc code has to be included after it.
LECTORIO_TEST(StudyPathTest)
#include "study_path_test.moc"
