/*
 * Checks two conversions that meet in the middle: buildJournalContentDoc turns a JournalSummary
 * into a JSON document of text and embed blocks, and buildNoteReaderItems turns such a document,
 * or plain text, into typed reader lines. The writing tests compare dumped JSON exactly, so key
 * order and the split between inserts count as well as the words. The reading tests flatten items
 * to short strings, so a whole note compares as one list. The KJV text is loaded once before the
 * tests, because scripture references are resolved to labels and verse text from it.
 */
#include "features/journal/application/journal_content_doc.h"
#include "features/journal/application/journal_note_reader.h"
#include "features/journal/domain/journal_summary.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QTest>

using namespace lectorio;

namespace {

void loadJournalKjv() { test::runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"))); }

// The builder is a coroutine, so it is run to its end here and the tests can compare a plain
// string. The result is the JSON text, or an empty string when the summary has nothing to write.
QString summaryContentOf(const JournalSummary &summary) { return test::runToEnd(buildJournalContentDoc(summary)); }

// Returns the blocks by value, since the parsed document is a temporary that ends with this
// statement.
Json summaryBlocksOf(const QString &content) { return json::parse(content).at("blocks"); }

// "kind:text" per item, "embed:label" for an embed.
QStringList readerLines(const QList<NoteReaderItem> &items)
{
    QStringList lines;
    for (const NoteReaderItem &item : items) {
        // Tested before the kind, because an embed is identified by its label and not by line
        // text.
        if (item.embed) {
            lines << QStringLiteral("embed:") + item.embed->label;
            continue;
        }
        // Whatever is neither heading nor bullet is reported as "paragraph", so a further kind
        // would need its own case to show up in the lists.
        const char *kind = item.kind == NoteReaderLineKind::heading ? "heading"
                           : item.kind == NoteReaderLineKind::bullet ? "bullet"
                                                                     : "paragraph";
        lines << QString::fromLatin1(kind) + QLatin1Char(':') + item.text();
    }
    return lines;
}

// Wraps a bare ops array in a one-block document, so a test row states only the ops it is about.
QList<NoteReaderItem> readerItemsOfOps(const char *ops)
{
    Json document = Json::object();
    document["v"] = 1;
    // The block's text is left empty, so the lines a test sees can come only from the ops.
    document["blocks"] = Json::array({Json{{"type", "text"}, {"text", ""}, {"ops", json::parse(QString::fromUtf8(ops))}}});
    return buildNoteReaderItems(json::dump(document));
}

// A summary with every part filled, plus entries that must drop out: a key point of spaces, a
// string that is no reference, and John 3:99, a verse that chapter doesn't have. Two key points
// and two references survive.
JournalSummary shepherdSummary()
{
    return JournalSummary{.title = QStringLiteral("The Good Shepherd"),
                          .summary = QStringLiteral("He lays down his life."),
                          .keyPoints = {QStringLiteral("Known by name"), QStringLiteral("   "), QStringLiteral("Led out")},
                          .scriptureReferences = {QStringLiteral("John 3:16"), QStringLiteral("not a reference"),
                                                  QStringLiteral("Romans 8:28-30"), QStringLiteral("John 3:99")},
                          .themes = {QStringLiteral("Care"), QStringLiteral("Sacrifice")},
                          .application = QStringLiteral("Listen for his voice.")};
}

} // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end, or the slots have no meta-object code
// to link against.
class JournalContentDocTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadJournalKjv(); }

    void titleAloneIsOneBoldLine()
    {
        const QString content = summaryContentOf(JournalSummary{.title = QStringLiteral("Grace")});
        QCOMPARE(content, QStringLiteral(R"({"v":1,"blocks":[{"type":"text","text":"Grace\n","ops":)"
                                         R"([{"insert":"Grace","attributes":{"bold":true}},{"insert":"\n"}]}]})"));
        // A title of spaces counts as no title, and the outcome is an empty string, not a document
        // with an empty block list.
        QCOMPARE(summaryContentOf(JournalSummary{.title = QStringLiteral("   ")}), QString());
    }

    void summariesWriteEveryLineApart()
    {
        const Json blocks = summaryBlocksOf(summaryContentOf(shepherdSummary()));
        // Embeds are blocks of their own and split the text: one text block up to the Scripture
        // heading, two embeds, then one text block for themes and application.
        QCOMPARE(blocks.size(), std::size_t(4));
        // Bold sits on the text insert, but the list style sits on the newline that ends the line.
        // The key point of spaces leaves no bullet behind.
        QCOMPARE(json::dump(blocks[0].at("ops")),
                 QStringLiteral(R"([{"insert":"The Good Shepherd","attributes":{"bold":true}},{"insert":"\n"},)"
                                R"({"insert":"He lays down his life."},{"insert":"\n"},{"insert":"\n"},)"
                                R"({"insert":"Key Points","attributes":{"bold":true}},{"insert":"\n"},)"
                                R"({"insert":"Known by name"},{"insert":"\n","attributes":{"list":"bullet"}},)"
                                R"({"insert":"Led out"},{"insert":"\n","attributes":{"list":"bullet"}},)"
                                R"({"insert":"\n"},{"insert":"Scripture","attributes":{"bold":true}},{"insert":"\n"}])"));
        // The plain text is the ops' inserts joined in order, so a change to the ops has to show
        // here too.
        QCOMPARE(json::toQString(blocks[0].at("text")),
                 QStringLiteral("The Good Shepherd\nHe lays down his life.\n\nKey Points\nKnown by name\nLed out\n\nScripture\n"));

        const Json &john = blocks[1];
        QCOMPARE(json::toQString(john.at("type")), QStringLiteral("embed"));
        QCOMPARE(json::toQString(john.at("source")), QStringLiteral("bible"));
        QCOMPARE(json::toQString(john.at("label")), QStringLiteral("John 3:16 (KJV)"));
        // A single verse is stored as a range whose start and end are equal, here 16 to 16.
        QCOMPARE(json::dump(john.at("ref")),
                 QStringLiteral(R"({"bookId":"john","chapter":3,"verseStart":16,"verseEnd":16,"translationId":"kjv"})"));
        QVERIFY(json::toQString(john.at("snapshot")).startsWith(QStringLiteral("For God so loved the world")));
        // Romans follows John directly, which shows that the unreadable reference between them
        // left no block.
        QCOMPARE(json::toQString(blocks[2].at("label")), QStringLiteral("Romans 8:28-30 (KJV)"));

        // This block opens with a newline of its own, giving a blank line after the embeds. Themes
        // share one plain line, joined with a comma, while Application gets a bold heading.
        QCOMPARE(json::dump(blocks[3].at("ops")),
                 QStringLiteral(R"([{"insert":"\n"},{"insert":"Themes: Care, Sacrifice"},{"insert":"\n"},)"
                                R"({"insert":"\n"},{"insert":"Application","attributes":{"bold":true}},{"insert":"\n"},)"
                                R"({"insert":"Listen for his voice."},{"insert":"\n"}])"));
    }

    void partsAloneKeepTheirBlocks()
    {
        // No such book exists, so there is no embed, yet the Scripture heading is still written:
        // it depends on the list having entries, not on their being resolved.
        const Json unresolved = summaryBlocksOf(summaryContentOf(JournalSummary{.scriptureReferences = {QStringLiteral("Hezekiah 1:1")}}));
        QCOMPARE(unresolved.size(), std::size_t(1));
        QCOMPARE(json::dump(unresolved[0].at("ops")),
                 QStringLiteral(R"([{"insert":"\n"},{"insert":"Scripture","attributes":{"bold":true}},{"insert":"\n"}])"));

        // The blank line before the heading is written even with nothing above it.
        const Json application = summaryBlocksOf(summaryContentOf(JournalSummary{.application = QStringLiteral("Pray.")}));
        QCOMPARE(application.size(), std::size_t(1));
        QCOMPARE(json::dump(application[0].at("ops")),
                 QStringLiteral(R"([{"insert":"\n"},{"insert":"Application","attributes":{"bold":true}},{"insert":"\n"},)"
                                R"({"insert":"Pray."},{"insert":"\n"}])"));

        // An overview of spaces writes no line but still the blank one after it.
        const Json overview = summaryBlocksOf(summaryContentOf(JournalSummary{.title = QStringLiteral("T"), .summary = QStringLiteral("  ")}));
        QCOMPARE(json::dump(overview[0].at("ops")),
                 QStringLiteral(R"([{"insert":"T","attributes":{"bold":true}},{"insert":"\n"},{"insert":"\n"}])"));

        // Title and application land in separate text blocks although no embed stands between
        // them. With the application alone, the empty opening block is left out, hence one block
        // above and two here.
        const Json withTitle = summaryBlocksOf(summaryContentOf(JournalSummary{.title = QStringLiteral("T"), .application = QStringLiteral("Go.")}));
        QCOMPARE(withTitle.size(), std::size_t(2));
    }

    // Writes and reads the same summary. Blank lines vanish, fully bold lines come back as
    // headings, and the themes line stays a paragraph because it isn't bold.
    void theSummaryReadsAsItsLines()
    {
        QCOMPARE(readerLines(buildNoteReaderItems(summaryContentOf(shepherdSummary()))),
                 QStringList({"heading:The Good Shepherd", "paragraph:He lays down his life.", "heading:Key Points",
                              "bullet:Known by name", "bullet:Led out", "heading:Scripture", "embed:John 3:16 (KJV)",
                              "embed:Romans 8:28-30 (KJV)", "paragraph:Themes: Care, Sacrifice", "heading:Application",
                              "paragraph:Listen for his voice."}));
    }

    // Each row pairs an ops array with the lines expected from it; the test of the same name
    // without _data runs once per row.
    void linesReadFromTheirStyles_data()
    {
        QTest::addColumn<QString>("ops");
        QTest::addColumn<QStringList>("lines");
        // The two lengths straddle the limit: a bold line of 80 characters is still a heading, one
        // of 81 is a paragraph.
        const QString eighty(80, QLatin1Char('x'));
        const QString eightyOne(81, QLatin1Char('x'));
        const auto boldLine = [](const QString &text) {
            return QStringLiteral(R"([{"insert":"%1","attributes":{"bold":true}},{"insert":"\n"}])").arg(text);
        };
        QTest::newRow("bold 80 is a heading") << boldLine(eighty) << QStringList{"heading:" + eighty};
        QTest::newRow("bold 81 is a paragraph") << boldLine(eightyOne) << QStringList{"paragraph:" + eightyOne};
        QTest::newRow("bold and plain")
            << R"([{"insert":"Grace","attributes":{"bold":true}},{"insert":" alone"},{"insert":"\n"}])"
            << QStringList{"paragraph:Grace alone"};
        // Spans of spaces don't count against the bold, unlike " alone" in the row before, and the
        // trailing spaces stay in the item's text.
        QTest::newRow("bold then plain spaces")
            << R"([{"insert":"Grace","attributes":{"bold":true}},{"insert":"   "},{"insert":"\n"}])"
            << QStringList{"heading:Grace   "};
        // The list style belongs to the line its newline ends, so it doesn't carry over to "Then".
        QTest::newRow("ordered is a bullet")
            << R"([{"insert":"First"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"Then"},{"insert":"\n"}])"
            << QStringList({"bullet:First", "paragraph:Then"});
        // An insert that is an object adds no text and doesn't break the line, so the words on
        // both sides join.
        QTest::newRow("an embedded map is skipped")
            << R"([{"insert":"Before "},{"insert":{"image":"x.png"}},{"insert":"after"},{"insert":"\n"}])"
            << QStringList{"paragraph:Before after"};
        // The last line has no closing newline and must still be given out.
        QTest::newRow("newlines in a row give no items")
            << R"([{"insert":"One\n\n\n"},{"insert":"\n\n"},{"insert":"Two"}])" << QStringList({"paragraph:One", "paragraph:Two"});
        // The flag's value decides, not the presence of the key.
        QTest::newRow("bold false is plain")
            << R"([{"insert":"Plain","attributes":{"bold":false}},{"insert":"\n"}])" << QStringList{"paragraph:Plain"};
    }

    void linesReadFromTheirStyles()
    {
        QFETCH(QString, ops);
        QFETCH(QStringList, lines);
        // The temporary byte array lives until the whole statement ends, so the pointer stays
        // valid during the call.
        QCOMPARE(readerLines(readerItemsOfOps(ops.toUtf8().constData())), lines);
    }

    void spansKeepTheirFlags()
    {
        const QList<NoteReaderItem> items = readerItemsOfOps(
            R"([{"insert":"Lo","attributes":{"italic":true}},{"insert":"rd","attributes":{"underline":true,"bold":true}},{"insert":"\n"}])");
        QCOMPARE(items.size(), 1);
        // Differing styles split a word into spans of one item, "Lo" and "rd". The outer
        // parentheses keep the macro from splitting its argument at the commas in the braces.
        QCOMPARE(items[0].spans, (QList<NoteReaderSpan>{{.text = "Lo", .italic = true},
                                                        {.text = "rd", .bold = true, .underline = true}}));
    }

    void plainContentReadsAsParagraphs()
    {
        // Content that isn't a JSON document is read line by line, each line trimmed and empty
        // ones dropped.
        QCOMPARE(readerLines(buildNoteReaderItems(QStringLiteral("First line \n\n  Second line"))),
                 QStringList({"paragraph:First line", "paragraph:Second line"}));
        QVERIFY(buildNoteReaderItems(std::nullopt).isEmpty());
        QVERIFY(buildNoteReaderItems(QStringLiteral(" \n ")).isEmpty());
        // A text block without ops falls back to its plain text, split at newlines.
        QCOMPARE(readerLines(buildNoteReaderItems(QStringLiteral(R"({"v":1,"blocks":[{"type":"text","text":"A\nB"}]})"))),
                 QStringList({"paragraph:A", "paragraph:B"}));
    }
};

LECTORIO_TEST(JournalContentDocTest)
#include "journal_content_doc_test.moc"
