/*
 * Builds a commentator's page from two values that may arrive at different times, the commentator
 * directory and the canon's book list. The constructor lays out the fixed frame of header, rule
 * and scroll area, then subscribes to both values and primes them. Each change goes to _show(),
 * which works out which of four states the page is in and swaps the content only when that state
 * differs. _body() assembles the full page, and its tap handlers go through the router, which may
 * be null, in which case taps do nothing.
 */
#include "features/theologian/presentation/screens/theologian_screen.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/application/insights_text.h"
#include "shared/widgets/navigation/bible_location_navigation.h"
#include "features/insights/presentation/widgets/book_commentator_roster.h"
#include "features/theologian/presentation/widgets/commentator_browse/commentator_browse_card.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/theologian/presentation/widgets/canon_coverage_strip.h"
#include "features/theologian/presentation/widgets/theologian_contemporaries.h"
#include "features/theologian/presentation/widgets/theologian_depth_list.h"
#include "features/theologian/presentation/widgets/theologian_portrait.h"
#include "shared/widgets/catalog/history_backlink.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_book_table.h"
#include "services/commentators/commentator_directory.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kTheologianMaxWidth = 760;
constexpr int kDepthRows = 6;

// Lays out the portrait beside a column of texts, with the optional trailing widget below them.
// Widgets made here have no parent until a layout takes them, and the caller must place the
// returned one.
QWidget *theologianIdentity(const Commentator &commentator, QWidget *trailing)
{
    auto *identity = new QWidget;
    identity->setObjectName(QStringLiteral("TheologianIdentity"));
    auto *row = flushRow(identity, 16);
    row->addWidget(new TheologianPortrait(TheologianScreen::initials(commentator.name), commentator.portrait), 0,
                   Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    auto *texts = new QWidget;
    // shownTexts() finds the texts by this name. The trailing widget goes into the outer column
    // instead, so its own texts are not reported.
    texts->setObjectName(QStringLiteral("TheologianIdentityTexts"));
    auto *lines = flushColumn(texts, 4);
    lines->addWidget(new KitText(commentator.name, {.font = kitFont(24, 700)}));
    QStringList when;
    // Empty parts are left out before joining, so the separator appears only between two real
    // texts and the line disappears when both are empty.
    for (const QString &part : {commentator.category, commentator.centuryLabel()})
        if (!part.isEmpty())
            when.push_back(part);
    if (!when.isEmpty())
        lines->addWidget(new KitText(when.join(QStringLiteral(" · ")),
                                     {.font = kitFont(13.5), .colour = &AppColors::textSecondary}));
    if (const QString extent = TheologianScreen::extentLine(commentator); !extent.isEmpty())
        lines->addWidget(new KitText(extent, {.font = kitFont(12.5), .colour = &AppColors::textMuted}));
    column->addWidget(texts);
    if (trailing)
        column->addWidget(trailing, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
    return identity;
}

QHash<QString, int> countsOf(const Commentator &commentator)
{
    QHash<QString, int> counts;
    // A book listed twice keeps the count of its last pair, since insert() replaces the earlier
    // value.
    for (const auto &[book, count] : commentator.books)
        counts.insert(book, count);
    return counts;
}

} // namespace

TheologianScreen::TheologianScreen(InsightsProviders &providers, Router *router, QString authorId,
                                   std::optional<QString> book, QWidget *parent)
    : QWidget(parent), _providers(providers), _router(router), _authorId(std::move(authorId)),
      _book(book && !book->isEmpty() ? std::move(book) : std::nullopt), _content(new QVBoxLayout)
{
    setObjectName(QStringLiteral("TheologianScreen"));
    fillBackground(*this, AppColors::scaffold());
    auto *page = flushColumn(this, 0);

    auto *header = new QWidget;
    auto *headerRow = paddedRow(header, QMargins(12, 8, 20, 8), 8);
    // Without a router there is nowhere to go back to, so the button is left out. The handler
    // keeps the raw pointer, so the router must outlive the screen.
    if (router) {
        auto *back = new RoundIconButton(QStringLiteral("arrow_back"), 24, 44, QStringLiteral("Back"), true, [router] {
            // A page opened directly may have nothing beneath it, in which case Back leads to the
            // Bible page instead.
            if (router->canPop())
                router->pop();
            else
                router->go(QStringLiteral("/bible"));
        });
        back->setObjectName(QStringLiteral("TheologianBack"));
        headerRow->addWidget(back);
    }
    headerRow->addWidget(new KitText(QStringLiteral("COMMENTATOR"), {.font = kitFont(11, 600, 2.2),
                                                                     .colour = &AppColors::primary, .wrap = false}),
                         1, Qt::AlignVCenter);
    page->addWidget(header);
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    fillBackground(*rule, AppColors::border());
    page->addWidget(rule);

    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("TheologianScroll"));
    makePlainVerticalScroll(*_scroll);
    auto *content = new QWidget;
    auto *centring = new QHBoxLayout(content);
    centring->setContentsMargins(20, 16, 20, 32);
    auto *column = new QWidget;
    column->setMaximumWidth(kTheologianMaxWidth);
    // Gives _content, created without a parent in the initialiser list, its owner. Widgets that
    // _show() inserts later become children of this column.
    column->setLayout(_content);
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(16);
    // Takes up the spare height, so a short page such as the note stays at the top. _show()
    // inserts at index 0 to remain above it.
    _content->addStretch(1);
    centring->addWidget(column);
    _scroll->setWidget(content);
    keepPageFittedToViewport(*_scroll);
    page->addWidget(_scroll, 1);

    MemoCell<CommentatorDirectory> &directory = _providers.commentatorDirectory();
    // Connected before priming, so a change announced during prime() is not missed. Having this
    // screen as context ends the connection when the screen is destroyed.
    connect(&directory, &MemoCellSignals::changed, this, [this] { _show(); });
    directory.prime();
    MemoCell<QList<CanonBook>> &canon = _providers.canonBooks();
    connect(&canon, &MemoCellSignals::changed, this, [this] { _show(); });
    canon.prime();
    // Shows something right away, whether or not the values are there yet. If a signal has already
    // built the same state, this call returns early.
    _show();
}

QString TheologianScreen::pathFor(const QString &authorId, const QString &book)
{
    return BookCommentatorRoster::theologianLocation(authorId, book);
}

QString TheologianScreen::initials(const QString &name)
{
    // A run of spaces and ampersands counts as one separator, so "A & B" splits into two words and
    // not three. Skipping empty parts also means word.front() always has a character to read.
    static const QRegularExpression separators(QStringLiteral("[\\s&]+"));
    QString result;
    for (const QString &word : name.split(separators, Qt::SkipEmptyParts)) {
        // Passes over words starting in lower case, so "John of Damascus" gives "JD". Characters
        // without case, such as digits, equal their own upper case and are kept.
        if (word.front().toUpper() != word.front())
            continue;
        result += word.front();
        // Two letters at most: a name of three capitalised words gives the first two initials, not
        // the first and last.
        if (result.size() == 2)
            break;
    }
    return result.isEmpty() ? QStringLiteral("?") : result;
}

QString TheologianScreen::extentLine(const Commentator &commentator)
{
    // theologianIdentity() leaves the whole line out when this is empty, rather than showing a
    // count of zero.
    if (commentator.entries <= 0)
        return {};
    return QString::number(commentator.bookCount()) + QStringLiteral(" of ") + QString::number(kBibleBookCount)
           + QStringLiteral(" books · ") + grouped(commentator.entries) + QStringLiteral(" commentary entries");
}

QStringList TheologianScreen::shownTexts() const
{
    QStringList texts;
    // Stays empty while the loading card or the unknown-id note is shown, because neither contains
    // the identity's texts.
    if (_shown)
        if (const auto *identity = _shown->findChild<QWidget *>(QStringLiteral("TheologianIdentityTexts")))
            for (const KitText *text : identity->findChildren<KitText *>())
                texts.push_back(text->text());
    return texts;
}

// Builds the whole page anew, with no parent; _show() places it. It also works before the canon's
// books are known, with a loading card in place of the strip and book ids in place of names.
QWidget *TheologianScreen::_body(const Commentator &commentator)
{
    const QList<CanonBook> books = _providers.canonBooks().value().value_or(QList<CanonBook>());
    const std::optional<CommentatorDirectory> &directory = _providers.commentatorDirectory().value();
    Router *router = _router;
    auto *body = new QWidget;
    auto *column = flushColumn(body, 16);
    column->addWidget(theologianIdentity(commentator, HistoryBacklink::commentary(commentator.id, router)));

    const bool hasBooks = !commentator.books.isEmpty();
    // Captures the router by value and not the screen, so the callback does not depend on this
    // object. Opens the book at chapter 1, verse 1.
    const auto openBook = [router](const QString &bookId) {
        if (router)
            openBibleAt(*router, bookId, 1, 1, {.flash = false});
    };
    // An empty list means the canon has not arrived. Once it does, the state in _show() moves from
    // 2 to 3 and the page is rebuilt with the real strip.
    QWidget *strip = books.isEmpty()
                         ? static_cast<QWidget *>(new InsightsCardLoading)
                         : new CanonCoverageStrip(books, countsOf(commentator), _book,
                                                  [openBook](const CanonBook &book) { openBook(book.id); });
    // Without indexed books the caption says so and the tap hint is dropped, since no cell would
    // respond.
    auto *where = new InsightsCard(
        QStringLiteral("Where they wrote"),
        QString::number(commentator.bookCount()) + QStringLiteral(" of ") + QString::number(kBibleBookCount), strip,
        hasBooks ? QStringLiteral("Stronger fill = more commentary in that book")
                 : QStringLiteral("Coverage not indexed for this author"),
        hasBooks ? std::optional<QString>(QStringLiteral("Tap a book")) : std::nullopt);
    where->setObjectName(QStringLiteral("TheologianWhere"));
    column->addWidget(where);

    // Holds its own copy of the books, because the depth list may call it after _body() has
    // returned. A book not in the list is shown by its id.
    const auto nameOf = [books](const QString &bookId) {
        for (const CanonBook &book : books)
            if (book.id == bookId)
                return book.name;
        return bookId;
    };
    // The rows are measured against the busiest book, so without any books there is nothing to
    // compare and the card is left out.
    if (hasBooks) {
        auto *largest = new InsightsCard(QStringLiteral("Their largest books"), std::nullopt,
                                         new TheologianDepthList(commentator.books, kDepthRows, nameOf, openBook),
                                         QStringLiteral("Commentary entries, against their busiest book"),
                                         QStringLiteral("Tap to read"));
        largest->setObjectName(QStringLiteral("TheologianLargest"));
        column->addWidget(largest);
    }

    // Unlike a tap on a book, a tap on an entry opens its exact chapter and verse with the flash
    // turned on.
    column->addWidget(new CommentatorBrowseCard(commentator, books, _book, [router](const CommentatorEntry &entry) {
        if (router)
            openBibleAt(*router, entry.bookId, entry.chapter, entry.verse, {.flash = true});
    }));

    // Carries the page's book along to the next commentator, so moving between them keeps the same
    // book in view. An empty string stands for no book.
    const QString book = _book.value_or(QString());
    auto *alongside = new InsightsCard(
        QStringLiteral("Alongside them"), commentator.centuryLabel(),
        new TheologianContemporaries(commentator, directory.value_or(CommentatorDirectory()),
                                     [router, book](const Commentator &other) {
                                         // Pushes instead of replacing, so Back returns to this
                                         // commentator.
                                         if (router)
                                             router->push(pathFor(other.id, book));
                                     }),
        std::nullopt, QStringLiteral("Tap a name"));
    alongside->setObjectName(QStringLiteral("TheologianAlongside"));
    column->addWidget(alongside);
    return body;
}

void TheologianScreen::_show()
{
    const std::optional<CommentatorDirectory> &directory = _providers.commentatorDirectory().value();
    const std::optional<Commentator> commentator = directory ? (*directory)[_authorId] : std::nullopt;
    const bool canonKnown = _providers.canonBooks().value().has_value();
    // Rebuilt only when what it shows changes, so the browser keeps its choices.
    const int state = !directory ? 0 : !commentator ? 1 : canonKnown ? 3 : 2;
    // _shown is null only before the first call, so that call always builds. Afterwards a change
    // signal that leaves the state as it was keeps the existing widgets, along with the reader's
    // place in the browser.
    if (_shown && state == _shownState)
        return;
    _shownState = state;
    QWidget *next = nullptr;
    if (commentator)
        next = _body(*commentator);
    else if (directory)
        next = new InsightsCardNote(QStringLiteral("No commentator with the id \"") + _authorId
                                    + QStringLiteral("\" is in the library."));
    else
        next = new InsightsCardLoading;
    if (_shown)
        _shown->deleteLater();
    _shown = next;
    _content->insertWidget(0, _shown);
}

} // namespace lectorio
