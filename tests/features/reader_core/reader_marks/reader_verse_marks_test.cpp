/*
 * Checks how ReaderVerseMarks decorates verses, tracks the selected mark and picks the mark to
 * edit. A MarksRig supplies the marks and the theme through callbacks, so a test changes what the
 * state sees by changing the rig's fields between calls. Verse counts recorded per chapter decide
 * whether a mark made in one translation resolves in another. Selection drives a repeating clock
 * and a motion preview, and the tests follow both along with the number of selectionChanged
 * signals.
 */
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "features/reader_core/reader_marks/reader_marks_fixtures.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A reader's marks over a fixed list of John 3's marks.
struct MarksRig {
    // Both fields come before state, so they exist before it is built and are destroyed after it.
    QList<Markup> marks;
    bool dark = false;
    // The lambdas hold this and read marks and dark at the time of the call. John 3 gets the list;
    // any other chapter gets an empty one.
    ReaderVerseMarks state{[this](const QString &bookId, int chapter, const QString &) {
                               return bookId == QStringLiteral("john") && chapter == 3 ? marks : QList<Markup>{};
                           },
                           {.dark = [this] { return dark; }}};
};

} // namespace

// Each test builds its own rig, so no selection, count or clock carries over from one to the next.
class ReaderVerseMarksTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chapterCountsAreKeptPerChapter()
    {
        MarksRig rig;
        // Zero stands for a chapter whose count has not been recorded.
        QCOMPARE(rig.state._chapterVerseCountFor(QStringLiteral("john"), 3), 0);
        rig.state._recordChapterVerseCount(QStringLiteral("john"), 3, 36);
        // Recording the same count again adds no entry: the map ends with two keys, one for
        // chapter 3 and one for chapter 4.
        rig.state._recordChapterVerseCount(QStringLiteral("john"), 3, 36);
        rig.state._recordChapterVerseCount(QStringLiteral("john"), 4, 54);
        QCOMPARE(rig.state._chapterVerseCountFor(QStringLiteral("john"), 3), 36);
        QCOMPARE(rig.state._chapterVerseCounts().value(QStringLiteral("john|4")), 54);
        QCOMPARE(rig.state._chapterVerseCounts().size(), 2);
        // A different count for a known chapter replaces the earlier one, here 36 by 35.
        rig.state._recordChapterVerseCount(QStringLiteral("john"), 3, 35);
        QCOMPARE(rig.state._chapterVerseCountFor(QStringLiteral("john"), 3), 35);
    }

    void decorationsUseTheRecordedCountAndTheTheme()
    {
        MarksRig rig;
        // The mark comes from the default "kjv" and carries its own evidence: 36 verses in the
        // chapter and three words in verse 2, the same number as in the text below.
        rig.marks = {readerMark({.verse = 2, .wordCounts = QList<int>{3}, .chapterVerseCount = 36})};
        const auto tokens = tokenizeVerseText(QStringLiteral("one two three"));
        // Asks afresh on each call, because the result depends on the recorded count and the theme
        // of that moment. The span is returned by value, so it outlives the temporary list it is
        // taken from.
        const auto washOf = [&] {
            return rig.state._verseMarkDecorations(QStringLiteral("john"), 3, tokens, QStringLiteral("web"), 2)
                .value(0)
                .spans.constFirst();
        };
        // Before the chapter's count is recorded the mark cannot be trusted in another translation.
        QVERIFY(washOf().unresolved);
        // Now the recorded count equals the mark's own 36, and the mark resolves in "web".
        rig.state._recordChapterVerseCount(QStringLiteral("john"), 3, 36);
        QVERIFY(!washOf().unresolved);
        // The top byte of the colour is its alpha. On the light theme 0.24 * 255 = 61.2 rounds to
        // 61; on the dark one 0.38 * 255 = 96.9 rounds to 97.
        QCOMPARE(int(washOf().color >> 24), int(std::lround(0.24 * 255)));
        rig.dark = true;
        QCOMPARE(int(washOf().color >> 24), int(std::lround(0.38 * 255)));
        // The rig has no marks for chapter 4, so nothing is decorated although the tokens are the
        // same.
        QVERIFY(rig.state._verseMarkDecorations(QStringLiteral("john"), 4, tokens, QStringLiteral("kjv"), 2).isEmpty());
    }

    void selectingRunsTheClockAndClearsThePreview()
    {
        MarksRig rig;
        QSignalSpy changes(&rig.state, &ReaderVerseMarks::selectionChanged);
        // There is no clock until a mark is first selected.
        QVERIFY(!rig.state.markAnimation());
        rig.state._setSelectedMark(QStringLiteral("a"));
        AnimationController *clock = rig.state.markAnimation();
        QVERIFY(clock);
        QCOMPARE(int(clock->duration().count()), 1400);
        QVERIFY(clock->isRepeating());
        QCOMPARE(changes.size(), 1);

        // The same id again: the clock keeps its place and the preview stays.
        rig.state.setMarkMotionPreview(MarkupAnimation::glow);
        // A value set by hand leaves the clock standing at 0.3, so a restart by the repeated
        // selection would show in the value or in isAnimating.
        clock->setValue(0.3);
        rig.state._setSelectedMark(QStringLiteral("a"));
        QCOMPARE(rig.state.markMotionPreview(), std::optional(MarkupAnimation::glow));
        QCOMPARE(clock->value(), 0.3);
        QVERIFY(!clock->isAnimating());
        // The preview and the repeated selection together add one signal, not two.
        QCOMPARE(changes.size(), 2);

        // Another id: the preview goes, the same clock runs on from where it stood.
        rig.state._setSelectedMark(QStringLiteral("b"));
        QVERIFY(!rig.state.markMotionPreview());
        // Compares pointers: whoever holds the clock can keep it across selections.
        QCOMPARE(rig.state.markAnimation(), clock);
        QVERIFY(clock->isRepeating());
        QCOMPARE(changes.size(), 3);

        // None: the clock stops and is kept.
        rig.state._setSelectedMark(std::nullopt);
        QCOMPARE(rig.state.markAnimation(), clock);
        QVERIFY(!clock->isAnimating());
        QVERIFY(!rig.state.selectedMarkId());
        QCOMPARE(changes.size(), 4);
    }

    void theMarkToEditForAVerse()
    {
        MarksRig rig;
        // "old" covers verses 5 to 7 and "web-new" verse 6 alone, so they overlap on 6. The last
        // two share verse 9 and the same createdAt to show how a tie is settled.
        rig.marks = {readerMark({.id = QStringLiteral("old"), .createdAt = 10, .verse = 5, .verseEnd = 7}),
                     readerMark({.id = QStringLiteral("web-new"), .createdAt = 30, .verse = 6, .startWord = 40,
                                 .translationId = QStringLiteral("web")}),
                     readerMark({.id = QStringLiteral("tie-a"), .createdAt = 50, .verse = 9}),
                     readerMark({.id = QStringLiteral("tie-b"), .createdAt = 50, .verse = 9})};
        // Reduces the result to an id, with an empty string when there is no mark to edit.
        const auto edit = [&](int verse, std::optional<Markup> given = std::nullopt) {
            const auto mark = rig.state._markToEditForVerse(QStringLiteral("john"), 3, given, verse, QStringLiteral("kjv"));
            return mark ? mark->id : QString();
        };
        // Word range and translation do not matter, only the verses covered.
        QCOMPARE(edit(6), QStringLiteral("web-new"));
        // Verse 7 lies past "web-new" but within the range of "old", so the older mark is chosen.
        QCOMPARE(edit(7), QStringLiteral("old"));
        // With equal times the mark that stands first in the list wins.
        QCOMPARE(edit(9), QStringLiteral("tie-a"));
        QCOMPARE(edit(8), QString());
        // A given mark is taken as the store holds it now.
        Markup stale = rig.marks.at(0);
        stale.color = QStringLiteral("#000000");
        // Verse 20 is outside the mark's range, so the match is by id. The colour returned is the
        // one in the list, not the black of the copy passed in.
        QCOMPARE(rig.state._markToEditForVerse(QStringLiteral("john"), 3, stale, 20, QStringLiteral("kjv"))->color, QStringLiteral("#0E9490"));
        Markup gone = stale;
        gone.id = QStringLiteral("gone");
        // An id the list no longer holds is passed over, and the choice falls back to the newest
        // mark covering verse 6.
        QCOMPARE(edit(6, gone), QStringLiteral("web-new"));
    }

    void openingAVerseSelectsItsNewestMarkOrKeepsTheSelection()
    {
        MarksRig rig;
        rig.marks = {readerMark({.id = QStringLiteral("first"), .createdAt = 10, .verse = 5}),
                     readerMark({.id = QStringLiteral("second"), .createdAt = 20, .verse = 5})};
        rig.state._selectMarkCoveringVerse(QStringLiteral("john"), 3, std::nullopt, 5, QStringLiteral("kjv"));
        QCOMPARE(rig.state.selectedMarkId(), std::optional<QString>(QStringLiteral("second")));
        // No mark covers verse 12, and that leaves the selection alone rather than clearing it.
        rig.state._selectMarkCoveringVerse(QStringLiteral("john"), 3, std::nullopt, 12, QStringLiteral("kjv"));
        QCOMPARE(rig.state.selectedMarkId(), std::optional<QString>(QStringLiteral("second")));
        // A mark handed in is selected even though it does not cover the verse, and even though a
        // newer one exists.
        rig.state._selectMarkCoveringVerse(QStringLiteral("john"), 3, rig.marks.at(0), 12, QStringLiteral("kjv"));
        QCOMPARE(rig.state.selectedMarkId(), std::optional<QString>(QStringLiteral("first")));
    }

    void marksAtATokenNewestFirst()
    {
        MarksRig rig;
        // Word bounds are counted from 0 and include the end: the wash covers all three words, the
        // box the middle word "two" alone.
        rig.marks = {readerMark({.id = QStringLiteral("wash"), .createdAt = 10, .verse = 2, .startWord = 0, .endWord = 2}),
                     readerMark({.id = QStringLiteral("box"), .type = MarkupType::box, .createdAt = 20, .verse = 2,
                                 .startWord = 1, .endWord = 1})};
        const auto tokens = tokenizeVerseText(QStringLiteral("one two three"));
        QStringList ids;
        // The first 2 is the verse and the last the token. Token 2 has to be "two" for the box to
        // be found, so the blanks between words take up tokens too, and token and word indexes
        // differ.
        for (const Markup &mark :
             rig.state._marksAtToken(QStringLiteral("john"), 3, 2, tokens, QStringLiteral("kjv"), 2))
            ids.append(mark.id);
        QCOMPARE(ids, (QStringList{QStringLiteral("box"), QStringLiteral("wash")}));
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
LECTORIO_TEST(ReaderVerseMarksTest)
#include "reader_verse_marks_test.moc"
