/*
 * Drives the lexicon header and its neighbouring text widgets through Qt Test, checking what they
 * show before and after late data arrives. The tests build a study result by hand or from the
 * lexicon service, wrap it in header inputs with a scripted speech engine, and construct the
 * header from those. Late data comes in two ways: an enriched result held back by a gate signal,
 * and source information handed over through a setter. Polling checks cover state that settles in
 * the event loop, while plain checks cover what must already hold when a call returns.
 */
#include "features/reader_core/original_text/original_text_rigs.h"
#include "features/lexicon_text/fake_speech_engine.h"
#include "features/lexicon_text/presentation/widgets/lexicon_definition.h"
#include "features/word_study/presentation/widgets/lexicon_header_block.h"
#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "features/word_study/presentation/widgets/word_parse_line.h"
#include "features/lexicon_text/presentation/widgets/corpus_gloss_text.h"
#include "features/word_study/presentation/widgets/word_study_anchor_line.h"
#include "services/lexicon/lexicon_service.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/shrink_to_fit_text.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Lets a test decide when the enriched result arrives.
class EnrichedGate final : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

// Both parameters are taken by value, so the coroutine frame keeps its own copies while it is
// suspended. A QCoro task starts running when it is called, so it is already waiting on the signal
// when the caller gets the task back. The gate must therefore be opened after this call, because
// an earlier emission would be missed.
QCoro::Task<WordStudyResult> enrichedAfter(QPointer<EnrichedGate> gate, WordStudyResult result)
{
    co_await qCoro(gate.data(), &EnrichedGate::opened);
    co_return result;
}

// One verse with a single tagged word. The keys 3 and 15 match the chapter and verse in the gender
// test's mark context, and H0001 matches its study result, so the parse line can find this word.
const QByteArray kExodusFathers = QStringLiteral(
    R"({"3": {"15": [["אֲבֹתֵיכֶ֜ם", "H0001", "HNcfpc/Sp2mp", "your fathers", "a-vo-tei-khem"]]}})").toUtf8();

// Runs the asynchronous lookup to its end and unwraps it. A missing entry aborts the whole run
// through qFatal, since the QVERIFY macros return without a value and cannot be used in a function
// that returns a record.
LexiconEntryRecord realEntry(const QString &strong, const QString &source)
{
    const std::optional<LexiconEntryRecord> entry =
        runToEnd(LexiconService::instance().lookupByStrong(strong, QStringList{source}));
    if (!entry)
        qFatal("no %s in %s", qPrintable(strong), qPrintable(source));
    return *entry;
}

// Builds a result that looks like an exactly aligned search by number from the kjv text, with the
// matched source word equal to the studied word. The occurrence total is left alone, so tests that
// need a count set it on a copy.
WordStudyResult studied(const QString &word, const QString &strong, const LexiconEntryRecord &entry,
                        const QString &language)
{
    WordStudyResult result;
    result.word = word;
    result.strong = strong;
    result.lexiconEntry = entry;
    result.language = language;
    result.source = QStringLiteral("kjv");
    result.isStrongSearch = true;
    result.alignmentOutcome = WordAlignmentOutcome::exact;
    result.matchedSourceWord = word;
    return result;
}

// Fills only what the tests share. The enriched task, current entry, word actions, callback and
// source state keep their defaults unless a test sets them before moving the inputs into a header.
LexiconHeaderInputs headerInputs(WordStudyResult fast, WordMarkContext mark, QString translation,
                                 std::shared_ptr<FakeSpeechScript> speech)
{
    LexiconHeaderInputs inputs;
    inputs.fast = std::move(fast);
    inputs.translationId = std::move(translation);
    inputs.markContext = std::move(mark);
    inputs.speechEngines = fakeSpeechEngines(speech);
    return inputs;
}

} // namespace

class LexiconHeaderBlockTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Together with cleanup it
    // keeps state in the shared service instance from leaking between tests.
    void init() { LexiconService::resetForTesting(); }
    void cleanup() { LexiconService::resetForTesting(); }

    void headerValuesFallBackToTheFastEntry()
    {
        const LexiconEntryRecord fastEntry{.lemma = QStringLiteral("λόγος"), .morphology = QStringLiteral("G:N-M"),
                                           .transliteration = QStringLiteral("lógos")};
        WordStudyResult fast = studied(QStringLiteral("Word"), QStringLiteral("G3056"), fastEntry, "Greek");
        fast.strong.reset();
        LexiconHeaderInputs inputs = headerInputs(fast, {}, QStringLiteral("kjv"), std::make_shared<FakeSpeechScript>());
        // Three kinds of missing value at once: a lemma of blanks, an empty transliteration and an
        // unset morphology. Each has to give way to the fast entry, which yields "λόγος" and
        // "[lógos] n." below.
        inputs.currentEntry = LexiconEntryRecord{.lemma = QStringLiteral("  "), .transliteration = QString()};
        const LexiconHeaderBlock header(std::move(inputs));
        QCOMPARE(header.headword(), QStringLiteral("λόγος"));
        QCOMPARE(header.subtitle(), QStringLiteral("[lógos] n."));
        QVERIFY(!header.parseLine());
        QVERIFY(!header.showsAnchoring());
        QVERIFY(LexiconHeaderBlock::appliesTo(fast));
        // The number was already cleared when the check above passed, so the blank lemma alone
        // makes the header stop applying.
        fast.lexiconEntry->lemma = QStringLiteral(" ");
        QVERIFY(!LexiconHeaderBlock::appliesTo(fast));
    }

    void anchoringShowsForAnotherTranslation_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<bool>("strongSearch");
        QTest::addColumn<bool>("shown");
        // The study source is the lower-case "kjv", so this row also proves that the comparison
        // ignores case.
        QTest::newRow("the study source") << "KJV" << true << false;
        QTest::newRow("another translation") << "niv" << true << true;
        QTest::newRow("not by number") << "niv" << false << false;
    }
    void anchoringShowsForAnotherTranslation()
    {
        QFETCH(QString, translation);
        QFETCH(bool, strongSearch);
        QFETCH(bool, shown);
        WordStudyResult fast = studied("loved", "G0025", LexiconEntryRecord{.lemma = QStringLiteral("ἀγαπάω")}, "Greek");
        fast.isStrongSearch = strongSearch;
        fast.strong.reset();
        const LexiconHeaderBlock header(headerInputs(fast, {}, translation, std::make_shared<FakeSpeechScript>()));
        QCOMPARE(header.showsAnchoring(), shown);
        // Looks for the child widget as well as the flag, so an anchor line that was created but
        // should not exist would fail too.
        QCOMPARE(header.findChildren<WordStudyAnchorLine *>().size(), shown ? 1 : 0);
    }

    // In a narrow inspector the chip moves under the word actions rather than
    // the lemma breaking inside the word ("ἀγαπ / άω").
    void theLemmaIsNeverBrokenInsideTheWord_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("the inspector") << 370 << true;
        QTest::newRow("a wide pane") << 720 << false;
    }
    void theLemmaIsNeverBrokenInsideTheWord()
    {
        QFETCH(int, width);
        QFETCH(bool, stacked);
        WordStudyResult fast = studied("loved", "G0025", LexiconEntryRecord{.lemma = QStringLiteral("ἀγαπάω")}, "Greek");
        fast.strong.reset();
        LexiconHeaderInputs inputs = headerInputs(fast, {}, QStringLiteral("kjv"), std::make_shared<FakeSpeechScript>());
        inputs.wordActions = new QWidget;
        // A fixed size makes the room taken by the actions the same on every run, leaving the
        // row's width as the variable that decides stacking.
        inputs.wordActions->setFixedSize(130, 32);
        LexiconHeaderBlock header(std::move(inputs));
        header.chip()->setTotal(2249);
        // QWidget returns -1 from heightForWidth when no layout offers a height for the width, so
        // 120 stands in for that case.
        header.resize(width, header.heightForWidth(width) > 0 ? header.heightForWidth(width) : 120);
        header.show();
        QTRY_COMPARE(header.actionsStacked(), stacked);
        // The width is checked first because the headword may not have been laid out yet. The fit
        // is then asked for at the width it really received, and it must not need wrapping.
        QTRY_VERIFY2(header.headwordView()->width() > 0
                         && !header.headwordView()->fitAt(header.headwordView()->width()).wrap,
                     qPrintable(QString::number(header.headwordView()->width())));
    }

    void theChipCountsUntilTheEnrichedResult()
    {
        EnrichedGate gate;
        WordStudyResult fast = studied("loved", "G0025", LexiconEntryRecord{.lemma = QStringLiteral("ἀγαπάω")}, "Greek");
        fast.strong.reset();
        WordStudyResult enriched = fast;
        enriched.totalOccurrences = 12;
        LexiconHeaderInputs inputs = headerInputs(fast, {}, QStringLiteral("kjv"), std::make_shared<FakeSpeechScript>());
        inputs.enriched.emplace(enrichedAfter(QPointer<EnrichedGate>(&gate), enriched));
        // The callback captures this list by reference. It is declared before the header, so it is
        // destroyed after it.
        QList<std::pair<int, QString>> opened;
        inputs.openVerses = [&opened](const WordStudyResult &result, const QString &translation) {
            opened.append({result.totalOccurrences, translation});
        };
        LexiconHeaderBlock header(std::move(inputs));
        header.resize(400, 200);
        header.show();
        LexiconVerseCountChip *chip = header.chip();
        QCOMPARE(chip->text(), QStringLiteral("Counting verses\u2026"));
        QVERIFY(!chip->isReady());
        // A click while the count is still pending must not reach the callback.
        QTest::mouseClick(chip, Qt::LeftButton);
        QVERIFY(opened.isEmpty());

        Q_EMIT gate.opened();
        QTRY_VERIFY(chip->isReady());
        QCOMPARE(chip->text(), QStringLiteral("Found 12 verses"));
        QTest::mouseClick(chip, Qt::LeftButton);
        // The 12 exists only in the enriched copy, so this shows that the click hands over the
        // enriched result rather than the fast one.
        QCOMPARE(opened, (QList<std::pair<int, QString>>{{12, QStringLiteral("kjv")}}));
    }

    void theGenderCorrectionWaitsForTheSources()
    {
        TaggedCorpusPack pack({}, {{QStringLiteral("assets/tagged_text/TAHOT_exodus.json"), kExodusFathers}});
        WordStudyResult fast = studied("fathers", "H0001", LexiconEntryRecord{.lemma = QStringLiteral("אָב")}, "Hebrew");
        LexiconHeaderInputs inputs =
            headerInputs(fast, WordMarkContext{.bookId = "exodus", .chapter = 3, .verse = 15, .translationId = "kjv"},
                         QStringLiteral("kjv"), std::make_shared<FakeSpeechScript>());
        LexiconHeaderBlock header(std::move(inputs));
        header.show();
        WordParseLine *line = header.parseLine();
        QVERIFY(line);
        // Waiting for the lookup to settle makes the hidden state below a decision of the line,
        // not a sign that it is still loading.
        QTRY_VERIFY(line->isSettled());
        // Tagged feminine by its ending: nothing until the lexicon's gender is in.
        QVERIFY(line->isHidden());
        QCOMPARE(line->lineText(), QString());
        header.setSources(true, LexicalGender::masculine);
        // Checked without polling, so setSources has to update the line before it returns.
        QVERIFY(!line->isHidden());
        QCOMPARE(line->lineText(), QStringLiteral("Noun · plural masculine construct"));
        QCOMPARE(line->noteText(),
                 QStringLiteral("A masculine noun; its plural takes the feminine-looking \u2011ôt ending."));
        // The tooltip keeps the word's form and its tag as they stand in the corpus, even though
        // the visible line now says masculine.
        QCOMPARE(line->findChild<KitText *>()->toolTip(), QStringLiteral("אֲבֹתֵיכֶ֜ם · HNcfpc/Sp2mp"));
    }

    void definitionsDrawTheirOutline()
    {
        // The bare "1." has no text of its own, so its number is joined to the letters beneath it.
        // That gives the labels "1a." and "1b." and two texts, with no separate row for "1.".
        const LexiconDefinition outline(QStringLiteral("1.<br>a. to <b>love</b><br>b. to cherish"), {.font = kitFont(14)});
        QVERIFY(outline.isOutline());
        QStringList labels;
        for (const KitText *label : outline.findChildren<KitText *>())
            labels << label->text();
        QCOMPARE(labels, (QStringList{"1a.", "1b."}));
        const QList<LexiconRichText *> texts = outline.findChildren<LexiconRichText *>();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.front()->plainText(), QStringLiteral("to love"));
        const QTextBlock block = texts.front()->document().begin();
        // The first fragment is "to " in normal weight and the second is "love" in bold, so the
        // markup must survive as formatting and not just vanish from the plain text.
        QTextBlock::iterator fragment = block.begin();
        QVERIFY(!fragment.fragment().charFormat().font().bold());
        ++fragment;
        QVERIFY(fragment.fragment().charFormat().font().bold());

        // Without outline markers the text stays in one piece: the break becomes a newline and the
        // trailing "(AS)" is dropped along with the space before it.
        const LexiconDefinition plain(QStringLiteral("to love<br>in a social sense (AS)"), {.font = kitFont(14)});
        QVERIFY(!plain.isOutline());
        QCOMPARE(plain.findChild<LexiconRichText *>()->plainText(), QStringLiteral("to love\nin a social sense"));
    }

    void glossesAndFooters()
    {
        // The word in angle brackets disappears, the one in square brackets stays without them, a
        // space follows the slash, and the prefix goes in front.
        const CorpusGlossText gloss(QStringLiteral("<the> man/[he] who"), {.font = kitFont(14)}, QStringLiteral("→ "));
        QCOMPARE(gloss.plainText(), QStringLiteral("→ man/ he who"));
        QCOMPARE(LexiconSourceFooter(QStringLiteral("no-such-source")).text(), QString());
        QVERIFY(LexiconSourceFooter(QStringLiteral("greek-backup")).text().startsWith(QStringLiteral("Lexicon: ")));
    }

    void rendersRealEntries()
    {
        // Declared before the window, so the pack outlives both headers, whose parse lines depend
        // on the tagged text.
        TaggedCorpusPack pack({QStringLiteral("TAGNT_john.json"), QStringLiteral("TAHOT_genesis.json")});
        const LexiconEntryRecord agapao = realEntry(QStringLiteral("G0025"), QStringLiteral("greek-backup"));
        const LexiconEntryRecord elohim = realEntry(QStringLiteral("H0430"), QStringLiteral("hebrew-backup"));
        const LexiconEntryRecord logos = realEntry(QStringLiteral("G3056"), QStringLiteral("greek-backup"));
        QCOMPARE(agapao.lemma, std::optional<QString>(QStringLiteral("ἀγαπάω")));
        QCOMPARE(elohim.lemma, std::optional<QString>(QStringLiteral("אלהים")));
        auto speech = std::make_shared<FakeSpeechScript>();

        QWidget root;
        root.setAutoFillBackground(true);
        QPalette palette = root.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        root.setPalette(palette);
        // Adding a widget to this layout makes the root its parent, so the headers and texts
        // created with new below are deleted with the root.
        auto *column = new QVBoxLayout(&root);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(18);

        EnrichedGate gate;
        WordStudyResult loved = studied("loved", "G0025", agapao, "Greek");
        LexiconHeaderInputs greek = headerInputs(
            loved, WordMarkContext{.bookId = "john", .chapter = 9, .verse = 2, .translationId = "kjv"}, "kjv", speech);
        WordStudyResult counted = loved;
        counted.totalOccurrences = 142;
        greek.enriched.emplace(enrichedAfter(QPointer<EnrichedGate>(&gate), counted));
        auto *greekHeader = new LexiconHeaderBlock(std::move(greek));
        column->addWidget(greekHeader);

        LexiconHeaderInputs hebrew = headerInputs(
            studied("God", "H0430", elohim, "Hebrew"),
            WordMarkContext{.bookId = "genesis", .chapter = 2, .verse = 2, .translationId = "niv"}, "niv", speech);
        // Here the source state is given before construction, the other route to what setSources
        // does in the gender test. The Greek header leaves both fields at their defaults and still
        // has to show its verb line.
        hebrew.sourcesLoaded = true;
        hebrew.lexicalGender = LexicalGender::masculine;
        auto *hebrewHeader = new LexiconHeaderBlock(std::move(hebrew));
        column->addWidget(hebrewHeader);

        // The dereference relies on the G3056 entry having a definition; the lookup helper only
        // guarantees that the entry itself exists.
        column->addWidget(new LexiconDefinition(*logos.definition, {.font = kitFont(14), .lineHeight = 1.45}));
        column->addWidget(new LexiconSourceFooter(logos.sourceId));
        // Takes up the spare height so the widgets stay packed at the top of the 720 pixel window.
        column->addStretch(1);
        root.resize(480, 720);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        Q_EMIT gate.opened();
        QTRY_VERIFY(greekHeader->chip()->isReady());
        // The count and the parse lines finish independently, so the texts below are read only
        // after both lines have settled.
        QTRY_VERIFY(greekHeader->parseLine()->isSettled() && hebrewHeader->parseLine()->isSettled());
        QCOMPARE(greekHeader->headword(), QStringLiteral("ἀγαπάω"));
        QCOMPARE(greekHeader->subtitle(), QStringLiteral("[agapáō]"));
        QCOMPARE(greekHeader->parseLine()->lineText(), QStringLiteral("Verb · aorist active indicative, 3rd person singular"));
        QCOMPARE(hebrewHeader->parseLine()->lineText(), QStringLiteral("Noun · plural masculine absolute"));
        QVERIFY(hebrewHeader->showsAnchoring());
        // The translation is niv while the study source is kjv, so the line names both, with their
        // ids in capitals.
        QCOMPARE(hebrewHeader->findChild<WordStudyAnchorLine *>()->text(),
                 std::optional<QString>(QStringLiteral("Hebrew via KJV\u2019s \u201CGod\u201D \u2014 NIV has no tagged edition")));
        // Lets pending layout and paint events run so the picture shows the final texts.
        QCoreApplication::processEvents();
        const QImage shot = root.grab().toImage();
        // The image size counts device pixels, so this holds at a scale factor of 1. It also fails
        // if the contents need more than 480 by 720, because the layout's minimum size would then
        // enlarge the window.
        QCOMPARE(shot.size(), QSize(480, 720));
        QVERIFY(shot.save(screenShotPath(QStringLiteral("lexicon-header-g25-h430-480x720.png"))));
    }
};

// The gate and the test class both use Q_OBJECT inside a .cpp file, so their generated code has to
// be pulled in by the .moc include that follows.
LECTORIO_TEST(LexiconHeaderBlockTest)
#include "lexicon_header_block_test.moc"
