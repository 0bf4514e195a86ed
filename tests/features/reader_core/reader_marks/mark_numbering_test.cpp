#include "features/reader_core/application/reader_marks/mark_numbering.h"
#include "features/reader_core/reader_marks/reader_marks_fixtures.h"
#include "services/bible/versification.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The Hebrew titles the Hebrew numbers as two verses.
bool hasTwoVerseTitle(int psalm) { return psalm == 51 || psalm == 52 || psalm == 54 || psalm == 60; }

// One mark on words 1–2 of a verse, stored under the chapter it was made in.
struct StoredMark {
    Markup mark;

    StoredMark(const QString &translationId, const QString &bookId, int chapter, int verse)
    {
        mark = readerMark({.verse = verse, .startWord = 1, .endWord = 2, .translationId = translationId});
        mark.bookId = bookId;
        mark.chapter = chapter;
    }

    [[nodiscard]] StoredChapterMarks store() const
    {
        return [stored = mark](int chapter) { return chapter == *stored.chapter ? QList<Markup>{stored} : QList<Markup>{}; };
    }
};

} // namespace

// A mark keeps the numbers of the text it was made in and shows on the verse
// that holds the same words in the text being read, through the one table.
class MarkNumberingTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aMarkShowsWhereTheTextReadHoldsItsVerse_data()
    {
        QTest::addColumn<QString>("madeIn");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("readIn");
        QTest::addColumn<int>("shownChapter");
        QTest::addColumn<int>("shownVerse");
        const auto row = [](const QString &madeIn, const QString &book, int chapter, int verse, const QString &readIn,
                            int shownChapter, int shownVerse) {
            QTest::addRow("%s %s %d:%d in %s", qPrintable(madeIn), qPrintable(book), chapter, verse, qPrintable(readIn))
                << madeIn << book << chapter << verse << readIn << shownChapter << shownVerse;
        };
        // Every psalm whose title the Hebrew numbers, both ways, from both English texts.
        for (int psalm : Versification::psalmsWithNumberedTitles()) {
            const int first = hasTwoVerseTitle(psalm) ? 3 : 2;
            for (const QString english : {QStringLiteral("kjv"), QStringLiteral("web")}) {
                row(english, QStringLiteral("psalms"), psalm, 1, QStringLiteral("wlc"), psalm, first);
                row(QStringLiteral("wlc"), QStringLiteral("psalms"), psalm, first, english, psalm, 1);
            }
        }
        // The chapter joins, the Greek's moved verse, the Spanish and the Latin numbering.
        row("kjv", "malachi", 4, 1, "wlc", 3, 19);
        row("wlc", "malachi", 3, 24, "kjv", 4, 6);
        row("web", "malachi", 4, 2, "aleppo", 3, 20);
        row("kjv", "joel", 2, 28, "wlc", 3, 1);
        row("kjv", "joel", 3, 1, "wlc", 4, 1);
        row("wlc", "joel", 4, 21, "kjv", 3, 21);
        row("kjv", "1-kings", 4, 21, "wlc", 5, 1);
        row("wlc", "1-kings", 5, 14, "kjv", 4, 34);
        row("kjv", "nehemiah", 4, 1, "wlc", 3, 33);
        row("wlc", "nehemiah", 4, 1, "kjv", 4, 7);
        row("kjv", "daniel", 4, 1, "wlc", 3, 31);
        row("wlc", "daniel", 4, 1, "kjv", 4, 4);
        row("kjv", "jonah", 1, 17, "wlc", 2, 1);
        row("rv1909", "jonah", 2, 1, "kjv", 1, 17);
        row("kjv", "jonah", 1, 17, "rv1909", 2, 1);
        row("kjv", "revelation", 13, 1, "sblgnt", 12, 18);
        row("kjv", "psalms", 23, 1, "vulgate", 22, 1);
        row("vulgate", "psalms", 50, 3, "kjv", 51, 1);
        row("drc", "psalms", 50, 3, "wlc", 51, 3);
        row("wlc", "psalms", 51, 3, "drc", 50, 3);
        // Texts numbered alike keep the mark where it was made.
        row("kjv", "psalms", 51, 1, "web", 51, 1);
        row("wlc", "malachi", 3, 19, "aleppo", 3, 19);
    }

    void aMarkShowsWhereTheTextReadHoldsItsVerse()
    {
        QFETCH(QString, madeIn);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, readIn);
        QFETCH(int, shownChapter);
        QFETCH(int, shownVerse);
        const StoredMark stored(madeIn, book, chapter, verse);
        const QList<Markup> shown = marksShownInChapter(stored.store(), book, shownChapter, readIn);
        QCOMPARE(shown.size(), 1);
        const MarkVerseScope scope{.translationId = readIn, .verse = shownVerse, .wordCount = 10};
        const QList<MarkPlacement> placed = placementsForVerse(shown, scope);
        QCOMPARE(placed.size(), 1);
        // On the same words of the verse, the stored mark itself untouched.
        QCOMPARE(placed.first().firstWord, 1);
        QCOMPARE(placed.first().lastWord, 2);
        QCOMPARE(placed.first().mark.id, stored.mark.id);
        QCOMPARE(stored.mark.selection->verseIndex, verse);
        // Nowhere else in the chapter.
        for (int other = 1; other <= 40; ++other)
            if (other != shownVerse)
                QVERIFY2(placementsForVerse(shown, {.translationId = readIn, .verse = other, .wordCount = 10}).isEmpty(),
                         qPrintable(QString::number(other)));
        // And not in the chapter of its old number, where that is another chapter.
        if (shownChapter != chapter)
            QVERIFY(marksShownInChapter(stored.store(), book, chapter, readIn).isEmpty());
    }

    // A mark over a whole verse covers the whole verse holding it, however many words that has.
    void aWholeVerseMarkCoversTheWholeVerse()
    {
        StoredMark whole(QStringLiteral("wlc"), QStringLiteral("psalms"), 51, 3);
        whole.mark.selection->startWordIndex = 0;
        whole.mark.selection->endWordIndex = 5;
        whole.mark.selection->verseWordCounts = QList<int>{6};
        const QList<Markup> shown = marksShownInChapter(whole.store(), QStringLiteral("psalms"), 51, QStringLiteral("kjv"));
        const QList<MarkPlacement> placed =
            placementsForVerse(shown, {.translationId = QStringLiteral("kjv"), .verse = 1, .wordCount = 19});
        QCOMPARE(placed.size(), 1);
        QCOMPARE(placed.first().firstWord, 0);
        QCOMPARE(placed.first().lastWord, 18);
        // Words 1-2 of six stay words 1-2.
        whole.mark.selection->startWordIndex = 1;
        whole.mark.selection->endWordIndex = 2;
        const QList<MarkPlacement> part = placementsForVerse(
            marksShownInChapter(whole.store(), QStringLiteral("psalms"), 51, QStringLiteral("kjv")),
            {.translationId = QStringLiteral("kjv"), .verse = 1, .wordCount = 19});
        QCOMPARE(part.size(), 1);
        QCOMPARE(part.first().firstWord, 1);
        QCOMPARE(part.first().lastWord, 2);
    }

    // A mark on the Hebrew title has no verse in a text that numbers no title.
    void aMarkOnAHebrewTitleShowsOnNoEnglishVerse()
    {
        const StoredMark title(QStringLiteral("wlc"), QStringLiteral("psalms"), 51, 1);
        QVERIFY(marksShownInChapter(title.store(), QStringLiteral("psalms"), 51, QStringLiteral("kjv")).isEmpty());
        QCOMPARE(marksShownInChapter(title.store(), QStringLiteral("psalms"), 51, QStringLiteral("aleppo")).size(), 1);
    }
};

LECTORIO_TEST(MarkNumberingTest)
#include "mark_numbering_test.moc"
