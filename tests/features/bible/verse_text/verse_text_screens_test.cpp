/*
 * Builds whole reader pages from the Bible services and checks both their layout and a saved
 * picture. A chapter object loads the verses, turns a range of them into a run and makes a view
 * from that run; the page then takes the view, is shown and is grabbed. Psalm 23 covers poetic
 * lines in two translations, and John 1 covers prose under a drop cap. The palette must be applied
 * before a style is made, because the style takes its text colour from it.
 */
#include "features/reader_core/application/prose_verse_lines.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "features/reader_core/presentation/verse_text/verse_text_measure.h"
#include "features/bible/presentation/widgets/bible_verse_superscription.h"
#include "features/bible/presentation/widgets/prose_run_view.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "theme/app_colors.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A reader page: the reading padding and the palette's background.
class ReaderPage final : public QWidget {
public:
    ReaderPage()
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 12, 20, 16);
        layout->setSpacing(0);
        layout->setAlignment(Qt::AlignTop);
        resize(800, 1000);
    }
    // The cast holds because the constructor installs this layout. Adding a widget makes the page
    // its parent, so the page deletes it.
    void add(QWidget *widget) { static_cast<QVBoxLayout *>(layout())->addWidget(widget); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::background()); }
};

VerseTextStyle readerStyle() { return {.family = "DejaVu Serif", .size = 17, .weight = 400, .color = AppColors::text()}; }

// One chapter's verses made into runs the way the prose reader fills them.
struct ProseChapter {
    ProseChapter(const QString &translation, const QString &book, int chapter)
        : translation(translation), book(book), chapter(chapter),
          assembly(scopes, BibleParagraphService::instance(), BibleQuotationService::instance(),
                   BibleSmallCapsService::instance(), {.lines = {.poetryLines = true, .fontSize = 17}})
    {
        // The order matters: the translation is loaded before its verses are fetched, and the
        // paragraph data is there before run() builds lines from it.
        runToEnd(BibleJsonService::instance().loadBibleData(translation));
        runToEnd(BibleParagraphService::instance().ensureLoaded(translation));
        verses = runToEnd(BibleJsonService::instance().getChapterVerses(book, chapter, translation));
    }

    // Verses first..last into a run; the chapter's first verse takes no number under a drop cap.
    ProseRun run(int first, int last, bool dropCap)
    {
        ProseRun run;
        for (const BibleVerseData &data : std::as_const(verses)) {
            if (data.number < first || data.number > last)
                continue;
            // A title contained in the verse text is split off, and the tokens are built from the
            // rest. The title of verse 1 is kept in the member, so it can be read only after run()
            // has covered that verse.
            const SplitVerseText split = splitVerseText(book, chapter, translation, data.number, data.text);
            if (split.title && data.number == 1)
                title = *split.title;
            // The spacer goes between verses, so a run never begins with one.
            if (!run.items.isEmpty())
                run.items.append({.kind = VerseFlowItemKind::spacer, .width = 6, .collapsible = true});
            // Each verse opens with an anchor, which makes item 0 of a run an anchor and item 1
            // the first token of its first verse.
            run.items.append({.kind = VerseFlowItemKind::anchor, .verse = data.number});
            const std::optional<int> number = dropCap && data.number == 1 ? std::nullopt : std::optional(data.number);
            assembly.lines().addProseVerse(run, book, chapter, translation, data.number,
                                           assembly.buildVerseTokenChildren(split.source, number));
        }
        return run;
    }

    // The caller owns the returned view until it is added to a page.
    VerseFlowView *view(const ProseRun &run, bool dropCap, std::function<void()> onNumeralTap = {})
    {
        return renderProseRun(assembly.lines(), run, book, chapter, translation,
                              {.style = readerStyle(), .dropCap = dropCap, .onNumeralTap = std::move(onNumeralTap)});
    }

    QString translation;
    QString book;
    int chapter;
    // Declared before the assembly, which is constructed with it; members are initialised in the
    // order of declaration.
    VisibleVerseScopes scopes;
    VerseTokenAssembly assembly;
    QList<BibleVerseData> verses;
    QString title;
};

QString saveScreen(QWidget &page, const QString &name)
{
    // The pictures go into a "screens" folder beside the assets folder: with the variable at
    // /work/assets, a file lands in /work/screens.
    QDir screens(qEnvironmentVariable("LECTORIO_ASSETS"));
    screens.cdUp();
    screens.mkpath(QStringLiteral("screens"));
    const QString path = screens.filePath(QStringLiteral("screens/%1.png").arg(name));
    page.grab().save(path);
    return path;
}

// Samples every third pixel in both directions. A picture that could not be saved or read has no
// size and gives 0, so the callers' check for more than 2 colours also catches a failed save.
int colourCount(const QString &path)
{
    const QImage image(path);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// The placed box of every number lead, by verse.
QMap<int, QRectF> leads(const VerseFlowView &view)
{
    QMap<int, QRectF> boxes;
    // The view's items and the boxes of its geometry run in parallel, so one index serves both
    // lists.
    for (int i = 0; i < view.items().size(); ++i)
        if (view.items().at(i).kind == VerseFlowItemKind::numberLead)
            boxes.insert(view.items().at(i).verse, view.flowGeometry().items.at(i));
    return boxes;
}

} // namespace

class VerseTextScreensTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, so that every style and page background is taken from the same
    // palette.
    void initTestCase() { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("sepia"))); }

    void psalm23_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("screen");
        // The extra indent of a wrapped line: one step of 23.8 for the first row, two steps for
        // the second.
        QTest::addColumn<double>("wrapIndent");
        QTest::newRow("kjv") << "kjv" << "text-engine-psalm-23-800x1000" << 23.8;
        QTest::newRow("web") << "web" << "text-engine-psalm-23-web-800x1000" << 47.6;
    }

    void psalm23()
    {
        QFETCH(QString, translation);
        QFETCH(QString, screen);
        QFETCH(double, wrapIndent);
        ProseChapter psalm(translation, "psalms", 23);
        // Made before the title is tested, because building the run is what fills it in.
        const ProseRun run = psalm.run(1, 6, false);
        ReaderPage page;
        if (!psalm.title.isEmpty())
            page.add(new BibleVerseSuperscription(psalm.title, readerStyle(), false));
        VerseFlowView *flow = psalm.view(run, false);
        page.add(flow);
        page.show();
        // Lets the shown page lay out its children, so the picture and the geometry below use the
        // final width.
        QCoreApplication::processEvents();
        const QString path = saveScreen(page, screen);

        QCOMPARE(flow->lines().gutter, 23.8);
        QCOMPARE(flow->lines().indent, wrapIndent);
        const VerseFonts fonts(readerStyle());
        const VerseTextMeasure measure(fonts);
        const VerseFlowGeometry &geometry = flow->flowGeometry();
        QCOMPARE(leads(*flow).size(), 6);
        for (auto start = flow->lines().lineStarts.cbegin(); start != flow->lines().lineStarts.cend(); ++start) {
            if (start.value() == 0)
                continue; // the run's prose start, before the first verse's anchor
            // A level-1 line at the gutter, level 2 one level deeper; a verse's number hangs before it.
            const VerseFlowItem &item = flow->items().at(start.key());
            const double hang = item.hangs() ? measure.numberBoxWidth(item.number) : 0.0;
            // Level 1 stands at 23.8 and level 2 at 47.6. Where the item hangs a number, its box
            // starts further left by the width of that number.
            QCOMPARE(geometry.items.at(start.key()).left(), 23.8 + (start.value() - 1) * 23.8 - hang);
            if (translation == "kjv")
                QCOMPARE(item.kind, VerseFlowItemKind::numberLead);
        }
        int wrapped = 0;
        for (const VerseFlowLine &line : geometry.lines) {
            const VerseFlowItem &first = flow->items().at(line.first);
            // Lines that open with a number or another special item, or at a planned start, are
            // not wraps; what remains was broken by the width.
            if (first.kind != VerseFlowItemKind::token || flow->lines().lineStarts.contains(line.first))
                continue;
            // A wrapped line takes the hanging indent of its poetic line.
            const double x = geometry.items.at(line.first).left();
            // The two values belong to levels 1 and 2. With an indent of 23.8 they are 47.6 and
            // 71.4, and with 47.6 they are 71.4 and 95.2.
            QVERIFY(qFuzzyCompare(x, 23.8 + wrapIndent) || qFuzzyCompare(x, 23.8 + 23.8 + wrapIndent));
            ++wrapped;
        }
        // KJV verses wrap at this width; the WEB sets a line for each clause.
        if (translation == "kjv")
            QVERIFY(wrapped > 0);
        if (translation == "kjv") {
            QCOMPARE(psalm.title, QStringLiteral("A Psalm of David."));
            bool smallLord = false;
            for (const VerseFlowItem &item : flow->items())
                smallLord = smallLord || (item.text == QStringLiteral("LORD") && item.smallCaps == QList<VerseCharRange>{{1, 4}});
            QVERIFY(smallLord);
        }
        QVERIFY(colourCount(path) > 2);
    }

    void john1()
    {
        ProseChapter john("kjv", "john", 1);
        // A heading before verse 6 (as a passage heading would stand) opens a second run.
        ReaderPage page;
        int numeralTaps = 0;
        // The opening run leaves out the number of verse 1, as the numeral stands in its place,
        // and reports taps on the numeral to the counter.
        VerseFlowView *opening = john.view(john.run(1, 5, true), true, [&] { ++numeralTaps; });
        VerseFlowView *second = john.view(john.run(6, 14, false), false);
        page.add(opening);
        page.add(second);
        page.show();
        QCoreApplication::processEvents();
        const QString path = saveScreen(page, "text-engine-john-1-800x1000");

        const VerseFlowGeometry &geometry = opening->flowGeometry();
        // The numeral is two lines high, 55.08, so the first two lines start beside it, 12 pixels
        // past its edge, and the third returns to the left margin.
        QCOMPARE(geometry.numeral->height(), 17 * 1.62 * 2);
        QCOMPARE(geometry.lines.at(0).top, 0.0);
        QCOMPARE(geometry.lines.at(1).top, 17 * 1.62);
        const double column = geometry.numeral->width() + 12;
        QCOMPARE(geometry.items.at(geometry.lines.at(0).first).left(), column);
        QCOMPARE(geometry.items.at(geometry.lines.at(1).first).left(), column);
        QCOMPARE(geometry.items.at(geometry.lines.at(2).first).left(), 0.0);
        // Prose outside the poetic books: no line plan under the numeral.
        QCOMPARE(opening->lines(), VerseLineStarts{});
        QTest::mouseClick(opening, Qt::LeftButton, {}, geometry.numeral->center().toPoint());
        QCOMPARE(numeralTaps, 1);
        // Verse 1 has no number lead under the drop cap, while verse 2 keeps its own.
        QVERIFY(!leads(*opening).contains(1));
        QVERIFY(leads(*opening).contains(2));
        QCOMPARE(leads(*second).firstKey(), 6);
        // Item 0 is the anchor of verse 6, so its number comes second.
        QCOMPARE(second->items().at(1).kind, VerseFlowItemKind::numberLead);
        QVERIFY(colourCount(path) > 2);
    }
};

LECTORIO_TEST(VerseTextScreensTest)
#include "verse_text_screens_test.moc"
