// The journey map after answers: only the bands whose progress changed are
// built again, and the refreshed map shows what a map built afresh shows.

#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/presentation/widgets/trivia_book_band.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "features/paths/presentation/widgets/trivia_journey_map.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A small canon with its question index and progress store, from which a test can build any number
// of maps in the same state.
struct MapRig {
    MapRig()
    {
        // The store is loaded before anything reads results from it; the members below are already
        // constructed when this body runs.
        runWithin(store.initialize(), 5s);
        index.books = {{QStringLiteral("genesis"), {{1, 5}, {2, 5}}},
                       {QStringLiteral("exodus"), {{1, 5}}},
                       {QStringLiteral("matthew"), {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}}};
    }

    // Walks the books in list order and returns the first that has a chapter without a finished
    // run. With Genesis 1 done it is still genesis; with Genesis 2 done as well it is exodus. Once
    // every indexed chapter has a run there is no next book.
    std::optional<QString> nextBook() const
    {
        for (const CanonBook &book : books)
            for (const int chapter : triviaChaptersOf(index, book.id))
                if (store.resultFor(book.id, chapter).runs < 1)
                    return book.id;
        return std::nullopt;
    }

    // Works out the next book at the time of the call, so a map built after an answer already
    // reflects it.
    std::unique_ptr<TriviaJourneyMap> build() const
    {
        return std::make_unique<TriviaJourneyMap>(books, index, store, nextBook(), nullptr, nullptr, nullptr);
    }

    // Must stay above store, which is given a pointer into it: members are constructed in this
    // order and destroyed in reverse.
    TempPreferences prefs;
    TriviaProgressStore store{&prefs.store()};
    TriviaIndex index;
    // Leviticus is a book without chapters in the index, placed between Genesis and Exodus, so the
    // next chapter has to pass over it.
    QList<CanonBook> books{{QStringLiteral("genesis"), QStringLiteral("Genesis"), 50},
                           {QStringLiteral("leviticus"), QStringLiteral("Leviticus"), 27},
                           {QStringLiteral("exodus"), QStringLiteral("Exodus"), 40},
                           {QStringLiteral("matthew"), QStringLiteral("Matthew"), 28}};
};

// What a band shows: its side text, whether it holds the next chapter, and its chapter nodes.
QStringList shownBy(const TriviaJourneyMap &map)
{
    // The header texts come first, then one entry for each band in map order, so a difference in
    // either shows in one list comparison.
    QStringList shown = map.headerTexts();
    for (TriviaBookBand *band : map.bands()) {
        QStringList nodes;
        // A band can be without a chapter map; its node field then stays blank.
        if (band->map())
            for (TriviaChapterNode *node : band->map()->nodes())
                nodes.append(node->accessibleName());
        shown.append(band->book().id + QLatin1Char('|') + band->sideText() + QLatin1Char('|')
                     + (band->holdsNext() ? QStringLiteral("next") : QString()) + QLatin1Char('|')
                     + nodes.join(QLatin1Char(',')));
    }
    return shown;
}

} // namespace

class TriviaJourneyMapTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each step finishes one chapter; the books whose bands must be new.
    void refreshRebuildsOnlyTheChangedBands_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QStringList>("rebuilt");
        // Genesis 2 is still open, so the next chapter stays in the same band and no other band is
        // touched.
        QTest::newRow("first chapter") << "genesis" << 1 << QStringList{"genesis"};
        // None of Exodus's own chapters changed, but its band now holds the next chapter and so
        // must be replaced as well.
        QTest::newRow("book finished, the next book holds the next chapter")
                << "genesis" << 2 << QStringList{"genesis", "exodus"};
        // Exodus 1 is still open and remains the next chapter, so the band that holds it is left
        // alone.
        QTest::newRow("a chapter of a later book") << "matthew" << 4 << QStringList{"matthew"};
    }
    void refreshRebuildsOnlyTheChangedBands()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(QStringList, rebuilt);
        MapRig rig;
        // The earlier rows' chapters are finished before this row's.
        for (const auto &[earlierBook, earlierChapter] : earlierSteps(QTest::currentDataTag()))
            (void)runWithin(rig.store.completeChapter(earlierBook, earlierChapter, 5, 5), 5s);
        // Built after the earlier steps and before this row's step, so that refresh() has exactly
        // one finished chapter to take in.
        const std::unique_ptr<TriviaJourneyMap> map = rig.build();
        // These pointers serve only as identities. After refresh() a replaced band may be gone, so
        // they are compared but not followed.
        const QList<TriviaBookBand *> before = map->bands();

        (void)runWithin(rig.store.completeChapter(book, chapter, 4, 5), 5s);
        // The next book is asked for again here, since the chapter just finished may have moved
        // it.
        map->refresh(rig.index, rig.store, rig.nextBook());

        QStringList replaced;
        // Compares position by position, which relies on refresh() keeping the number and order of
        // the bands.
        for (qsizetype i = 0; i < before.size(); ++i)
            if (map->bands().at(i) != before.at(i))
                replaced.append(map->bands().at(i)->book().id);
        QCOMPARE(replaced, rebuilt);
        // Pointer identity alone would not notice a kept band with old content; a map built from
        // the same store supplies the expected content.
        QCOMPARE(shownBy(*map), shownBy(*rig.build()));
        // A replaced band left behind in the layout would make this count larger than that of a
        // new map.
        QCOMPARE(map->layout()->count(), rig.build()->layout()->count());
    }

private:
    // Gives the steps of the rows above the named one, without its own: nothing for the first row,
    // Genesis 1 and 2 for the Matthew row. Each row has its own rig, so this progress must be
    // replayed.
    static QList<QPair<QString, int>> earlierSteps(const QString &tag)
    {
        // The names must equal the row names of the data slot: a tag that matches none would
        // return all three steps.
        const QList<QPair<QString, QPair<QString, int>>> steps{
                {QStringLiteral("first chapter"), {QStringLiteral("genesis"), 1}},
                {QStringLiteral("book finished, the next book holds the next chapter"), {QStringLiteral("genesis"), 2}},
                {QStringLiteral("a chapter of a later book"), {QStringLiteral("matthew"), 4}}};
        QList<QPair<QString, int>> earlier;
        for (const auto &[name, step] : steps) {
            if (name == tag)
                break;
            earlier.append(step);
        }
        return earlier;
    }
};

LECTORIO_TEST(TriviaJourneyMapTest)
#include "trivia_journey_map_test.moc"
