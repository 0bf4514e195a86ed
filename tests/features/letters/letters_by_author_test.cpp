// One author's letters page: the slug, letter numbers and the three sort
// orders, and the page over a library of its own (messages, count lines,
// the debounced search, sorting and paging by 25, and opening a letter).

#include "features/letters/application/letters_by_author.h"
#include "features/letters/letters_env.h"
#include "features/letters/presentation/screens/letters_by_author_screen.h"
#include "features/letters/presentation/widgets/letters_by_author_parts.h"
#include "models/letters/letter_author_slug.h"
#include "shared/navigation/router.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Builds a Reformed letter by Calvin in which only the id, title, recipient and year vary. The
// last two may be absent, which the sorting tests need; Luther's letters overwrite the author and
// tradition afterwards.
Letter authorLetter(const QString &id, const QString &title, std::optional<QString> recipient, std::optional<int> year)
{
    Letter letter;
    letter.id = id;
    letter.title = title;
    letter.author = QStringLiteral("John Calvin");
    letter.authorDates = QStringLiteral("1509–1564");
    letter.tradition = QStringLiteral("Reformed");
    letter.subcategory = QStringLiteral("Pastoral letters");
    letter.recipient = std::move(recipient);
    letter.yearWritten = year;
    return letter;
}

QStringList idsOf(const QList<Letter> &letters)
{
    QStringList ids;
    for (const Letter &letter : letters)
        ids.append(letter.id);
    return ids;
}

// 60 numbered letters by Calvin (every tenth "on prayer"), written from 1540 on, and two by Luther.
LetterLibrary authorLibrary()
{
    LetterLibrary library;
    for (int i = 1; i <= 60; ++i) {
        // The remainders spread the values. Letter 20 is "Letter 20 on prayer", to "Friend U",
        // from 1540; letter 21 is "Letter 21", to "Friend V", from 1541. Years repeat every 20
        // letters and recipients every 26, so both orders contain ties.
        Letter letter = authorLetter(QStringLiteral("calvin-%1").arg(i),
                                     QStringLiteral("Letter %1%2").arg(i).arg(i % 10 == 0 ? " on prayer" : ""),
                                     QStringLiteral("Friend %1").arg(QChar(u'A' + i % 26)), 1540 + i % 20);
        letter.description = QStringLiteral("A letter of counsel.");
        library.letters.append(letter);
    }
    for (int i = 1; i <= 2; ++i) {
        // These two must not turn up on Calvin's page: the library holds 62 letters, and the tests
        // expect 60.
        Letter letter = authorLetter(QStringLiteral("luther-%1").arg(i), QStringLiteral("Letter %1").arg(i), std::nullopt, 1520);
        letter.author = QStringLiteral("Martin Luther");
        letter.tradition = QStringLiteral("Lutheran");
        library.letters.append(letter);
    }
    return library;
}

// The routes build empty widgets, because the tests read only the router's location after a letter
// is opened and never look at the page behind it.
std::unique_ptr<Router> authorRouter()
{
    Router::Config config;
    for (const char *path : {"/letters", "/letters/author/:authorSlug", "/letters/:id"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/letters");
    return std::make_unique<Router>(std::move(config));
}

// Holds what the screen needs to run on its own. Members are built in the order they are declared
// and destroyed in reverse, so env and router must stay above screen, whose constructor takes a
// reference to the router.
struct AuthorPage {
    LettersEnv env;
    std::unique_ptr<Router> router = authorRouter();
    LettersByAuthorScreen screen;

    AuthorPage(const QString &slug, LettersByAuthorScreen::LibraryLoader loader, QSize size = {1280, 800})
        : screen(slug, *router, std::move(loader))
    {
        // The screen is shown here as a window of its own, so it has to paint the app's background
        // itself for the saved shots.
        QPalette palette = screen.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        screen.setPalette(palette);
        screen.setAutoFillBackground(true);
        screen.resize(size);
        screen.show();
    }
    // Waits for the end of loading, not for success: a loader that throws also ends it. False
    // means that the wait timed out.
    bool loaded() { return QTest::qWaitFor([this] { return !screen.isLoading(); }); }
};

LettersByAuthorScreen::LibraryLoader libraryOf(LetterLibrary library)
{
    // A coroutine lambda's captures stay in the lambda object and not in the coroutine's frame, so
    // the loader has to outlive its running task. The captured library is const and is copied out,
    // so the loader can be called more than once.
    return [library]() -> QCoro::Task<LetterLibrary> { co_return library; };
}

QStringList shownTexts(QWidget *root)
{
    QStringList all;
    // isVisibleTo() asks only about the widgets between the text and root, so the answer does not
    // depend on whether root itself is on screen.
    for (KitText *text : root->findChildren<KitText *>())
        if (text->isVisibleTo(root))
            all.append(text->text());
    return all;
}

} // namespace

class LettersByAuthorTest final : public QObject {
    Q_OBJECT
private slots:
    void slugsNumbersAndSortOrders()
    {
        // Accented letters are not turned into plain ones but act as separators. The leading "É"
        // is dropped, "î" becomes an underscore, and the comma and blank before the 2 give one
        // underscore together.
        QCOMPARE(letterAuthorSlug(QStringLiteral("Épître aux Romains, 2")), QStringLiteral("p_tre_aux_romains_2"));
        QCOMPARE(letterNumberOf(QStringLiteral("letter 3 to Farel")), 3);
        QCOMPARE(letterNumberOf(QStringLiteral("EPISTLE  14")), 14);
        QCOMPARE(letterNumberOf(QStringLiteral("On grace")), 999999);
        // A number too large for an int is treated like a title without one. Both get 999999,
        // which puts them after the numbered letters.
        QCOMPARE(letterNumberOf(QStringLiteral("Letter 99999999999999")), 999999);

        QList<Letter> letters{authorLetter("a", "Letter 12", QStringLiteral("bucer"), 1550),
                              authorLetter("b", "Epistle 3", std::nullopt, std::nullopt),
                              authorLetter("c", "On grace", QStringLiteral("Farel"), 1540)};
        // The numbers are compared as numbers: 3, 12, then 999999 for "On grace". Compared as
        // text, "12" would come before "3".
        sortLettersOfAuthor(letters, LettersByAuthorSort::letterNumber);
        QCOMPARE(idsOf(letters), (QStringList{"b", "a", "c"}));
        sortLettersOfAuthor(letters, LettersByAuthorSort::year);
        QCOMPARE(idsOf(letters), (QStringList{"b", "c", "a"})); // no year first
        sortLettersOfAuthor(letters, LettersByAuthorSort::recipient);
        QCOMPARE(idsOf(letters), (QStringList{"b", "a", "c"})); // no recipient first, then "bucer" before "farel"

        // This line keeps the plural even for one letter, while lettersInCatalogLine below has a
        // singular form. Both wordings are expected as they stand.
        QCOMPARE(lettersByAuthorCountLine(1, 1), QStringLiteral("1 letters"));
        QCOMPARE(lettersByAuthorCountLine(6, 60), QStringLiteral("6 of 60 letters"));
        QCOMPARE(lettersInCatalogLine(1), QStringLiteral("1 letter in catalog"));
        QCOMPARE(lettersInCatalogLine(0), QStringLiteral("0 letters in catalog"));
    }

    void messagesForAnUnknownAuthorAndAMissingLibrary()
    {
        const QString connection =
            QStringLiteral("Letters need a connection the first time. Reconnect, or download a collection to read offline.");
        {
            AuthorPage page(QStringLiteral("nobody"), libraryOf(authorLibrary()));
            QVERIFY(page.loaded());
            QCOMPARE(page.screen.message(), QStringLiteral("This author's letters aren't in the catalog yet."));
            QVERIFY(shownTexts(&page.screen).contains(page.screen.message()));
        }
        {
            // A library that loads but is empty gives the same message as a loader that throws,
            // while a filled library without the author gives a different one.
            AuthorPage page(QStringLiteral("john_calvin"), libraryOf({}));
            QVERIFY(page.loaded());
            QCOMPARE(page.screen.message(), connection);
        }
        {
            AuthorPage page(QStringLiteral("john_calvin"), []() -> QCoro::Task<LetterLibrary> {
                throw std::runtime_error("offline");
                // Never reached, but needed: co_return is what makes this lambda a coroutine, so
                // that the exception is raised inside the task and not by the call to the loader.
                co_return LetterLibrary{};
            });
            QVERIFY(page.loaded());
            QCOMPARE(page.screen.message(), connection);
        }
    }

    void oneLetterCountsInBothForms()
    {
        LetterLibrary library;
        library.letters.append(authorLetter("only", "Letter 1", std::nullopt, std::nullopt));
        AuthorPage page(QStringLiteral("john_calvin"), libraryOf(library), {420, 860});
        QVERIFY(page.loaded());
        QCOMPARE(page.screen.countLine(), QStringLiteral("1 letters"));
        QCOMPARE(page.screen.findChild<KitText *>(QStringLiteral("LettersByAuthorCatalogCount"))->text(),
                 QStringLiteral("1 letter in catalog"));
        QCOMPARE(page.screen.searchField()->placeholderText(), QStringLiteral("Search John Calvin's letters…"));
    }

    void pagesBy25AfterTheStep()
    {
        AuthorPage page(QStringLiteral("john_calvin"), libraryOf(authorLibrary()), {420, 860});
        QVERIFY(page.loaded());
        QCOMPARE(page.screen.authorLetters().size(), 60);
        QCOMPARE(page.screen.countLine(), QStringLiteral("60 letters"));
        QCOMPARE(page.screen.shownLetterIds().size(), 25);
        QCOMPARE(page.screen.shownLetterIds().first(), QStringLiteral("calvin-1"));
        QVERIFY(page.screen.loadingRowShown());
        QVERIFY(saveSettledShot(page.screen, QStringLiteral("letters-by-author-420x860.png")));
        int end = 0;
        // Each step adds rows under those shown: the list is not built again.
        const QPointer<QWidget> body = page.screen.list()->widget();
        // The 60 letters appear as 25, then 50, then a last short step of 10.
        for (const int expected : {50, 60}) {
            QScrollBar *bar = page.screen.list()->verticalScrollBar();
            // The rows a step added lengthen the list once laid out.
            QTRY_VERIFY(bar->maximum() > end);
            // The old maximum is kept so that the next round can wait for the bar to grow past it.
            // Jumping to a maximum not yet updated would not reach the real end of the list.
            end = bar->maximum();
            bar->setValue(bar->maximum());
            // Reaching the end only starts the timer, and the rows are added when it has run out.
            // It must therefore be active right after setValue(), before any events are handled.
            QVERIFY(page.screen.pageTimer()->isActive());
            QCOMPARE(page.screen.pageTimer()->interval(), 350);
            QVERIFY(QTest::qWaitFor([&] { return !page.screen.pageTimer()->isActive(); }));
            QCOMPARE(page.screen.shownLetterIds().size(), expected);
            // body is a QPointer, which turns null if the old widget is deleted, so a new widget
            // at the same address cannot pass for the old one.
            QVERIFY2(body && page.screen.list()->widget() == body, "the list was built again");
        }
        QVERIFY(!page.screen.loadingRowShown());

        // A new order starts again at 25.
        tap(page.screen.findChild<QWidget *>(QStringLiteral("LettersSortPill:Year")));
        QTRY_COMPARE(page.screen.sortMode(), LettersByAuthorSort::year);
        QCOMPARE(page.screen.shownLetterIds().size(), 25);
        // Letters 20, 40 and 60 all date from 1540, since i % 20 is 0 for each; the first of them
        // leads.
        QCOMPARE(page.screen.shownLetterIds().first(), QStringLiteral("calvin-20")); // 1540
    }

    void searchWaitsForTheDebounceAndALetterTakenBackIsNeverApplied()
    {
        AuthorPage page(QStringLiteral("john_calvin"), libraryOf(authorLibrary()));
        QVERIFY(page.loaded());
        QLineEdit *field = page.screen.searchField();
        // Typing empties the list at once, though the query itself is applied only when the
        // debounce timer has run out.
        field->setText(QStringLiteral("p"));
        QVERIFY(page.screen.searching());
        QVERIFY(page.screen.shownLetterIds().isEmpty()); // only the spinner meanwhile
        // Clearing the field does not wait for the debounce: the timer stops, "p" never becomes
        // the query, and the first 25 rows are back at once.
        field->clear();
        QVERIFY(!page.screen.searching());
        QVERIFY(!page.screen.debounceTimer()->isActive());
        QVERIFY(page.screen.query().isEmpty());
        QCOMPARE(page.screen.shownLetterIds().size(), 25);

        // The query is trimmed and put in lower case before matching. It finds letters 10, 20, 30,
        // 40, 50 and 60, hence 6 of 60.
        field->setText(QStringLiteral("  On Prayer "));
        QCOMPARE(page.screen.debounceTimer()->interval(), 500);
        QVERIFY(QTest::qWaitFor([&] { return !page.screen.searching(); }));
        QCOMPARE(page.screen.query(), QStringLiteral("on prayer"));
        QCOMPARE(page.screen.shownLetterIds().size(), 6);
        QCOMPARE(page.screen.countLine(), QStringLiteral("6 of 60 letters"));
        // "Friend" stands only in the recipients, not in a title, description or author, so this
        // shows that recipients are searched. All 60 letters match, of which the first 25 are
        // shown.
        field->setText(QStringLiteral("friend"));
        QVERIFY(QTest::qWaitFor([&] { return !page.screen.searching(); }));
        QCOMPARE(page.screen.shownLetterIds().size(), 25); // a recipient matches; the new query starts at 25
        field->setText(QStringLiteral("zzz"));
        QVERIFY(QTest::qWaitFor([&] { return !page.screen.searching(); }));
        QVERIFY(shownTexts(&page.screen).contains(QStringLiteral("No letters match the current search.")));
        field->clear();
        QVERIFY(QTest::qWaitFor([&] { return !page.screen.searching(); }));

        tap(page.screen.findChild<QWidget *>(QStringLiteral("LettersSortPill:Recipient")));
        QTRY_COMPARE(page.screen.sortMode(), LettersByAuthorSort::recipient);
        QVERIFY(saveSettledShot(page.screen, QStringLiteral("letters-by-author-1280x800.png")));
        // Opening a row pushes its letter (the rows show no portrait here, so no flight).
        tap(page.screen.findChild<QWidget *>(QStringLiteral("LettersByAuthorRow")));
        // Only the start of the location is checked, so the test does not depend on which of
        // Calvin's rows was found and tapped.
        QTRY_VERIFY(page.router->location().startsWith(QStringLiteral("/letters/calvin-")));
    }
};

LECTORIO_TEST(LettersByAuthorTest)

#include "letters_by_author_test.moc"
