/*
 * Opens the Bible screen at John 3 over nine stored reader marks and checks what reaches the verse
 * flows: spans, colours, selection, the animation clock and the number of layout passes.
 * MarkedReader fills the study store from the setup callback it hands to the rig, and
 * openJohnThree then navigates and scrolls to verse 14. The tests read the flows through items()
 * and spans(), which dereference tiles, so openJohnThree must have returned true first. Several
 * checks depend on the order of the mark table, since ids keeps that order.
 */
#include "support/booted_window.h"
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "features/reader_core/reader_marks/reader_marks_fixtures.h"
#include "features/bible/reader_screen/reader_screen_rig.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// One row of the mark table. Word indexes count from 0 and both ends belong to the mark, so 1 to 4
// is four words and 9 to 9 is a single one. The last three fields have defaults, which lets a
// plain row stop after endWord.
struct ShownMark {
    MarkupType type;
    QString color;
    int verse;
    int startWord;
    int endWord;
    bool fill = false;
    std::optional<QString> label;
    std::optional<MarkupAnimation> animation;
};

// Marks as the picker saves them: the KJV's chapter count and each verse's real word count.
QCoro::Task<QStringList> addJohnThreeMarks(BibleStudyStore *store)
{
    // Row order is part of the tests: the highlight on verse 14 is first, the two marks on verse
    // 16 are at indexes 3 and 4, and the moving box on verse 18 is last. A row put in between
    // shifts ids.at(4), and one added at the end changes what ids.constLast() selects.
    const QList<ShownMark> marks{
        {MarkupType::highlight, QStringLiteral("#E0951F"), 14, 0, 5},
        {MarkupType::circle, QStringLiteral("#7C5BD4"), 14, 9, 9},
        {MarkupType::underline, QStringLiteral("#D9503F"), 15, 1, 4},
        {MarkupType::box, QStringLiteral("#0E9490"), 16, 1, 1, true, QStringLiteral("love")},
        {MarkupType::circle, QStringLiteral("#7C5BD4"), 16, 5, 5},
        {MarkupType::ink, QStringLiteral("#4A6FA5"), 17, 2, 6},
        {MarkupType::bold, QStringLiteral("#E0951F"), 17, 14, 17},
        {MarkupType::smallCaps, QStringLiteral("#E0951F"), 18, 0, 3},
        {MarkupType::box, QStringLiteral("#5C8A2B"), 18, 7, 8, false, std::nullopt, MarkupAnimation::ants},
    };
    const QString book = QStringLiteral("john");
    const QString kjv = QStringLiteral("kjv");
    QStringList ids;
    for (const ShownMark &shown : marks) {
        // The count is taken from the KJV text and stored with the selection. Another translation
        // can then be compared with it: equal counts leave a mark resolved, different counts mark
        // it unresolved.
        const int words = readerWordCount(readerVerseText(kjv, book, 3, shown.verse));
        TextSelection selection{.verseIndex = shown.verse,
                                .startWordIndex = shown.startWord,
                                .endWordIndex = shown.endWord,
                                .verseWordCounts = QList<int>{words}};
        // Each add is awaited before the next row starts, so the ids come back in table order.
        auto adding = store->addReaderMark(shown.animation, book, 3, 36, shown.color, shown.fill, shown.label,
                                           selection, kjv, shown.type);
        Markup mark = co_await std::move(adding);
        // One millisecond apart, in list order, whatever the machine's clock did.
        mark.createdAt = 1000 + ids.size();
        // The new date sits in the local mark until this update writes it back. ids has not grown
        // for this mark yet, so the nine rows are dated 1000, 1001 and so on up to 1008.
        auto dating = store->updateMarkup(mark.id, mark);
        co_await std::move(dating);
        ids.append(mark.id);
    }
    co_return ids;
}

// ids is declared before rig because members are built in that order and the callback passed to
// rig assigns ids. Swapped, the callback could write to a list that does not exist yet.
struct MarkedReader {
    QStringList ids;
    ReaderRig rig;

    MarkedReader()
        : rig(QSize(1280, 800), [this](AppServices &services) {
              // The KJV text has to be warm before the marks are added, because addJohnThreeMarks
              // counts words with a plain call that awaits no load. The WEB text is for the test
              // that opens the same marks in the other translation.
              warmBooks(QStringLiteral("kjv"), {QStringLiteral("john")});
              warmBooks(QStringLiteral("web"), {QStringLiteral("john")});
              BibleStudyStore &study = services.bibleStudyStore();
              runToEnd(BibleStudyStoreLifecycle::initialize(&study));
              ids = runToEnd(addJohnThreeMarks(&study));
          })
    {
    }

    // Gives false when the route does not open, when verse 14 has no row, or when the tile of
    // verse 14 or 18 is missing after the scroll. The marks lie on verses 14 to 18, so the two
    // ends are what it looks for.
    [[nodiscard]] bool openJohnThree(const QString &translation)
    {
        if (!rig.open(QStringLiteral("/bible?book=john&chapter=3&translation=") + translation))
            return false;
        const auto row = rig.scroll()->rowOfVerse(3, 14);
        if (!row)
            return false;
        // Leaves 16 pixels above verse 14, so the row does not touch the top edge of the viewport.
        rig.scroll()->jumpTo(rig.scroll()->rowTop(*row) - 16);
        QCoreApplication::processEvents();
        return rig.tile(3, 14) && rig.tile(3, 18);
    }
    [[nodiscard]] const QList<VerseFlowItem> &items(int verse) const { return rig.tile(3, verse)->flow()->items(); }
    // A mark over several words is repeated on the items it covers, so spans are gathered by id
    // and the first one met is kept. The highlight on six words of verse 14 therefore counts once,
    // and with the circle the verse gives 2. The result follows the text, not the order in which
    // marks were made.
    [[nodiscard]] QList<VerseMarkSpanInfo> spans(int verse) const
    {
        QList<VerseMarkSpanInfo> all;
        for (const VerseFlowItem &item : items(verse))
            if (item.markSpans)
                for (const VerseMarkSpanInfo &span : *item.markSpans)
                    if (!std::any_of(all.cbegin(), all.cend(), [&](const auto &seen) { return seen.id == span.id; }))
                        all.append(span);
        return all;
    }
    // The ants box, selected, standing still at t 0.25 for the picture.
    void selectAntsBoxAtQuarter()
    {
        // Selects first and lets the loop turn before setting the clock, so 0.25 is applied after
        // whatever the selection sets going. The second turn lets the flows take up the value.
        ReaderVerseMarks &marks = rig.screen()->verseMarks();
        marks._setSelectedMark(ids.constLast());
        QCoreApplication::processEvents();
        marks.markAnimation()->setValue(0.25);
        QCoreApplication::processEvents();
    }
};

} // namespace

class ReaderMarksScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void marksShowOnTheKjvText()
    {
        MarkedReader reader;
        QVERIFY(reader.openJohnThree(QStringLiteral("kjv")));
        QCOMPARE(reader.rig.screen()->verseMarks()._chapterVerseCountFor(QStringLiteral("john"), 3), 36);
        QCOMPARE(reader.spans(14).size(), 2);
        for (int verse : {14, 16})
            for (const VerseMarkSpanInfo &span : reader.spans(verse))
                QVERIFY(!span.unresolved);
        const int underlined = int(std::count_if(reader.items(15).cbegin(), reader.items(15).cend(),
                                              [](const VerseFlowItem &item) { return item.underlineColor.has_value(); }));
        QCOMPARE(underlined, 7); // four words and the three spaces between them
        // Verse 17 carries the ink mark and the bold mark; a single item with its own text colour
        // is enough here.
        QVERIFY(std::any_of(reader.items(17).cbegin(), reader.items(17).cend(),
                            [](const VerseFlowItem &item) { return item.textColor.has_value(); }));

        reader.selectAntsBoxAtQuarter();
        AnimationController *clock = reader.rig.screen()->verseMarks().markAnimation();
        QVERIFY(clock);
        // Only the flow with the selected moving mark follows the clock.
        QCOMPARE(reader.spans(18).constLast().animation, MarkupAnimation::ants);
        QVERIFY(reader.spans(18).constLast().selected);
        // Retried because the tile may get its new data some turns after the selection. Verse 16
        // has marks as well, but none of them is the selected one, so its tile must hold no clock.
        QTRY_COMPARE(reader.rig.tile(3, 18)->data().markAnimation, clock);
        QCOMPARE(reader.rig.tile(3, 16)->data().markAnimation, nullptr);
        QVERIFY(saveSettledShot(*reader.rig.view, QStringLiteral("reader-marks-john-3-1280x800.png")));
    }

    void marksMadeInKjvShowInWeb()
    {
        MarkedReader reader;
        QVERIFY(reader.openJohnThree(QStringLiteral("web")));
        // 3:14 has a word fewer in WEB: fainter; 3:16 counts alike: full strength.
        for (const VerseMarkSpanInfo &span : reader.spans(14))
            QVERIFY(span.unresolved);
        // The count comes first because a verse without spans would pass the loop below unnoticed.
        QCOMPARE(reader.spans(16).size(), 2);
        for (const VerseMarkSpanInfo &span : reader.spans(16))
            QVERIFY(!span.unresolved);
        reader.selectAntsBoxAtQuarter();
        QVERIFY(saveSettledShot(*reader.rig.view, QStringLiteral("reader-marks-john-3-web-1280x800.png")));
    }

    void storeChangesRepaintOrRelayoutOnlyWhereNeeded()
    {
        MarkedReader reader;
        QVERIFY(reader.openJohnThree(QStringLiteral("kjv")));
        BibleStudyStore &study = reader.rig.services->bibleStudyStore();
        // The flow pointers are kept so that the checks can tell an updated flow from one that was
        // thrown away and built again.
        VerseFlowView *v14 = reader.rig.tile(3, 14)->flow();
        VerseFlowView *v15 = reader.rig.tile(3, 15)->flow();
        VerseFlowView *v17 = reader.rig.tile(3, 17)->flow();
        // The counters run from the creation of each flow, so they are read after opening and
        // later compared as differences.
        const int layouts14 = v14->layoutPasses();
        const int layouts15 = v15->layoutPasses();
        const int layouts17 = v17->layoutPasses();
        const int repaints14 = v14->repaintRequests();

        // A highlight's colour: the same flow, repainted, not laid out again.
        Markup highlight = study.getReaderMarksForChapter(QStringLiteral("john"), 3).constFirst();
        highlight.color = QStringLiteral("#D9503F");
        runToEnd(study.updateMarkup(highlight.id, highlight));
        // The mask drops the alpha byte, as the span's colour may carry its own opacity:
        // 0x80D9503F & 0xFFFFFF gives 0xD9503F.
        QTRY_COMPARE(reader.spans(14).constFirst().color & 0xFFFFFFu, 0xD9503Fu);
        QCOMPARE(reader.rig.tile(3, 14)->flow(), v14);
        QVERIFY(v14->repaintRequests() > repaints14);
        (void)v14->flowGeometry();
        // flowGeometry() is asked for just before, so a layout that was put off until needed would
        // already be in this count.
        QCOMPARE(v14->layoutPasses(), layouts14);

        // A box needs room around its words: that verse's flow lays out again, the others do not.
        const int words = readerWordCount(readerVerseText(QStringLiteral("kjv"), QStringLiteral("john"), 3, 15));
        runToEnd(study.addReaderMark(std::nullopt, QStringLiteral("john"), 3, 36, QStringLiteral("#4A6FA5"), false,
                                     std::nullopt,
                                     TextSelection{.verseIndex = 15, .startWordIndex = 6, .endWordIndex = 6,
                                                   .verseWordCounts = QList<int>{words}},
                                     QStringLiteral("kjv"), MarkupType::box));
        // One span, although the verse has two marks now: the underline from the table reaches the
        // items as underlineColor, and the box is what appears among the spans.
        QTRY_COMPARE(reader.spans(15).size(), 1);
        QCOMPARE(reader.rig.tile(3, 15)->flow(), v15);
        (void)v15->flowGeometry();
        (void)v17->flowGeometry();
        (void)v14->flowGeometry();
        QVERIFY(v15->layoutPasses() > layouts15);
        QCOMPARE(v17->layoutPasses(), layouts17);
        QCOMPARE(v14->layoutPasses(), layouts14);
    }

    void openingAVerseSelectsItsNewestMark()
    {
        MarkedReader reader;
        QVERIFY(reader.openJohnThree(QStringLiteral("kjv")));
        VerseTile *tile = reader.rig.tile(3, 16);
        // The click lands 4 pixels inside the right edge at half height, aimed at the verse as a
        // whole rather than at one of its marked words.
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() - 4, tile->height() / 2));
        // The circle on "world" came after the box on "God".
        QCOMPARE(reader.rig.screen()->verseMarks().selectedMarkId(), std::optional(reader.ids.at(4)));
        QTRY_VERIFY(reader.spans(16).constLast().selected);
    }
};

LECTORIO_TEST(ReaderMarksScreenTest)
#include "reader_marks_screen_test.moc"
