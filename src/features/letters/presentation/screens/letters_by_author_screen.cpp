/*
 * Loads a letter library, picks out the letters that belong to one slug and shows them as a
 * searchable, sortable, paged list, or puts a message or a download offer in their place. The
 * constructor starts load(), which ends in showMessage, showDownloadOffer or buildAuthorPage, and
 * all three hand their widget to swapPage for the slot under the header. Once the list page
 * exists, the search field, the sort toggle and the paging all lead to rebuildList, which works
 * out the rows afresh from _authorLetters. The coroutines hold a QPointer to the screen and test
 * it after a wait before touching members, because the screen can be closed meanwhile.
 */
#include "features/letters/presentation/screens/letters_by_author_screen.h"

#include "features/analytics/presentation/widgets/topic_network_parts.h"
#include "features/letters/application/letter_collection_letters.h"
#include "features/letters/presentation/screens/drawer_letters_screen.h"
#include "features/letters/presentation/widgets/letter_list_paging.h"
#include "features/letters/presentation/widgets/letter_portrait_target.h"
#include "features/letters/presentation/widgets/letters_by_author_parts.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "services/library/letter_collection_catalog_service.h"
#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/catalog/history_backlink.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/drawer_utility_empty_state.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/tradition_colors.h"
#include "utils/async.h"

#include <QDebug>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// The trailing stretch takes the spare height, so the ring stays margin pixels below the top
// however tall the slot is.
QWidget *authorPageSpinner(int margin)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("LettersByAuthorProgress"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, margin, 0, margin);
    layout->addWidget(listLoadingRing(32), 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch(1);
    return box;
}

QString quotedName(const QString &name)
{
    return QStringLiteral("\u201C") + name + QStringLiteral("\u201D");
}

// Serves both as a whole page and as the list body when a search finds nothing. The box has no
// parent yet; whoever places it in a layout gives it one.
QWidget *authorPageMessage(const QString &text)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(20, 24, 20, 20);
    layout->addWidget(new DrawerUtilityEmptyState(text));
    layout->addStretch(1);
    return box;
}

} // namespace

LettersByAuthorScreen::LettersByAuthorScreen(QString authorSlug, Router &router, LibraryLoader loader, QWidget *parent)
    : QWidget(parent), _slug(std::move(authorSlug)), _router(&router),
      _loader(loader ? std::move(loader) : LibraryLoader(&DrawerLettersScreen::loadLibraryByConnection)),
      _debounce(letterListTimer(kSearchDebounceMs, this))
{
    setObjectName(QStringLiteral("LettersByAuthorScreen"));
    // Typed text becomes the query only here. _searching has to be cleared before rebuildList,
    // which would otherwise draw the spinner again. _search and _paging are set by then, since the
    // timer is started only from the field's own change handler.
    connect(_debounce, &QTimer::timeout, this, [this] {
        _query = _search->text().trimmed().toLower();
        _searching = false;
        _paging->reset();
        rebuildList();
    });

    _column = flushColumn(this, 0);
    _column->addWidget(new PageHeader(QStringLiteral("Letters"), 22, router));
    _page = authorPageSpinner(40);
    _column->addWidget(_page, 1);
    // The coroutine runs at once up to its first wait and may already call swapPage, so the
    // spinner has to be in _column and _page before this line.
    startDetached(load());
}

QCoro::Task<> LettersByAuthorScreen::load()
{
    QPointer<LettersByAuthorScreen> self(this);
    LetterLibrary library;
    bool failed = false;
    try {
        QCoro::Task<LetterLibrary> loading = _loader();
        library = co_await std::move(loading);
    } catch (const std::exception &) {
        // A failed load ends in the same message as a library without letters.
        failed = true;
    }
    if (!self)
        co_return;
    _library = std::move(library);
    if (failed || _library.letters.isEmpty()) {
        showMessage(QStringLiteral("Letters need a connection the first time. Reconnect, or download a collection to read offline."));
        co_return;
    }
    // The sources are tried in order: the author's letters in the library, then an installed
    // collection with this slug, then a catalogue entry to download. The later ones are asked only
    // while _authorLetters is still empty.
    _authorLetters = lettersOfAuthor(_library, _slug);
    if (_authorLetters.isEmpty()) {
        // A collection of several authors opens on its own letters.
        QCoro::Task<std::optional<CollectionLetters>> finding = installedCollectionLetters(_library, _slug);
        const std::optional<CollectionLetters> collection = co_await std::move(finding);
        if (!self)
            co_return;
        if (collection && !collection->letters.isEmpty()) {
            // A filled _heading also tells buildAuthorPage that the page shows a collection and
            // not a single author.
            _heading = collection->author;
            _authorLetters = collection->letters;
        }
    }
    if (_authorLetters.isEmpty()) {
        QCoro::Task<std::optional<LetterCollectionCatalogEntry>> offering = catalogCollectionOf(_slug);
        const std::optional<LetterCollectionCatalogEntry> offered = co_await std::move(offering);
        if (!self)
            co_return;
        if (offered)
            showDownloadOffer(*offered);
        else
            showMessage(QStringLiteral("This author's letters aren't in the catalog yet."));
        co_return;
    }
    buildAuthorPage();
}

// Runs for the first offer and again after a failed download, when failure replaces the usual
// text. Each run builds a fresh enabled button and a hidden bar, so a retry has no old state to
// reset.
void LettersByAuthorScreen::showDownloadOffer(const LetterCollectionCatalogEntry &entry, const QString &failure)
{
    _loading = false;
    _message = !failure.isEmpty() ? failure
                                  : quotedName(entry.author) +
                                        QStringLiteral(" is not downloaded yet. Download the collection to read and "
                                                       "listen to its letters here.");
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(20, 24, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(new DrawerUtilityEmptyState(_message));
    QPointer<LettersByAuthorScreen> self(this);
    auto *button = new OutlinedRunButton([self, entry] {
        // The button goes with the page it swaps in: the download starts after its press.
        QTimer::singleShot(0, self, [self, entry] {
            // Two quick presses can queue two of these calls. The first disables the button before
            // it waits for anything, so the second finds it disabled and starts nothing.
            if (self && self->_offer && self->_offer->isEnabled())
                startDetached(self->downloadOffered(entry));
        });
    });
    button->setObjectName(QStringLiteral("LettersByAuthorDownload"));
    button->setFace(QStringLiteral("download_for_offline"), QStringLiteral("Download the collection"), true);
    layout->addWidget(button);
    _offerBar = new RunProgressBar;
    _offerBar->hide();
    layout->addWidget(_offerBar);
    layout->addStretch(1);
    _offer = button;
    swapPage(box);
}

// The entry is taken by value because the coroutine outlives the call that started it. _offer and
// _offerBar must be alive on entry; the button's callback tests _offer just before.
QCoro::Task<> LettersByAuthorScreen::downloadOffered(LetterCollectionCatalogEntry entry)
{
    QPointer<LettersByAuthorScreen> self(this);
    // Loading until the letters show, or the offer again.
    _loading = true;
    _offer->setEnabled(false);
    _offer->setFace(QStringLiteral("downloading"), QStringLiteral("Downloading…"), false);
    _offerBar->setProgress(std::nullopt);
    _offerBar->show();
    bool done = false;
    try {
        // Awaited in a statement of its own: a temporary inside the await is freed twice (GCC 12).
        QCoro::Task<> installing =
            LetterCollectionCatalogService::instance().downloadAndInstall(entry, [self](double progress) {
                // Progress may arrive once the screen or the bar is gone, so both are tested on
                // every call.
                if (self && self->_offerBar)
                    self->_offerBar->setProgress(progress);
            });
        co_await std::move(installing);
        done = true;
    } catch (...) {
        // Logged before the screen is tested, so a failure is recorded even when the page has been
        // closed. Only the coroutine's own entry is used here.
        qWarning().noquote() << QStringLiteral("[Letters] %1 not downloaded: %2")
                                    .arg(entry.id, describeException(std::current_exception()));
    }
    if (!self)
        co_return;
    if (!done) {
        showDownloadOffer(entry, QStringLiteral("Couldn't download ") + quotedName(entry.author) +
                                     QStringLiteral(". Try again."));
        co_return;
    }
    // Installed: the page opens on the collection's letters.
    _offer = nullptr;
    _offerBar = nullptr;
    _message.clear();
    // The spinner returns and load() reads the library anew, so the installed letters arrive by
    // the same path as on a first opening. _loading stays true until that run ends in one of its
    // pages.
    swapPage(authorPageSpinner(40));
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

void LettersByAuthorScreen::showMessage(const QString &text)
{
    _loading = false;
    _message = text;
    QWidget *message = authorPageMessage(text);
    swapPage(message);
}

// replaceWidget hands back the old layout item but leaves the old widget alive, so both are
// deleted here. The deletion is immediate: a widget inside the page must not call this from its
// own signal, which is why button presses are deferred first.
void LettersByAuthorScreen::swapPage(QWidget *page)
{
    delete _column->replaceWidget(_page, page);
    delete _page;
    _page = page;
    // Shown now, not on the next turn of the event loop: a page that arrives late is read at once.
    _page->show();
}

// Needs at least one letter, which load() ensures. The first letter, in the order loaded and
// before any sorting, gives the tradition, accent and portrait for the whole page; the toggle and
// the rows read the last two later.
void LettersByAuthorScreen::buildAuthorPage()
{
    _loading = false;
    const Letter &first = _authorLetters.first();
    // For a collection the name comes from _heading and the dates are left out, since those of the
    // first letter would describe only one of its authors. The search prompt changes too: "Search
    // X…" in place of "Search X's letters…".
    const QString author = _heading.isEmpty() ? first.author : _heading;
    _portrait = _library.portraitPathForLetter(first.id);
    _accent = traditionColor(first.tradition);

    auto *page = new QWidget;
    auto *layout = flushColumn(page, 0);
    auto *head = paddedColumn(nullptr, QMargins(20, 12, 20, 8), 10);
    head->addWidget(lettersByAuthorMasthead({.author = author,
                                             .authorDates = _heading.isEmpty() ? first.authorDates : std::nullopt,
                                             .tradition = first.tradition,
                                             .subcategory = first.subcategory,
                                             .accent = _accent,
                                             .letterCount = int(_authorLetters.size()),
                                             .backlink = HistoryBacklink::letterAuthor(_slug, _router)}));
    // Text changes are handled through the textChanged connection below, so the first callback is
    // empty. The second reads _search when called, not when created, so it can be written before
    // _search is set.
    auto *field = new NetworkSearchField(_heading.isEmpty() ? QStringLiteral("Search ") + author + QStringLiteral("'s letters…")
                                                           : QStringLiteral("Search ") + author + QStringLiteral("…"),
                                         [](const QString &) {}, [this] { _search->clearFocus(); });
    field->setObjectName(QStringLiteral("LettersByAuthorSearchField"));
    field->setLeadingIcon(QStringLiteral("search"));
    _search = field->field();
    connect(_search, &QLineEdit::textChanged, this, &LettersByAuthorScreen::onSearchChanged);
    head->addWidget(field);
    _toggleHost = flushColumn(nullptr);
    head->addLayout(_toggleHost);
    _count = new KitText(QString(), {.font = kitFont(12, 600), .colour = &AppColors::textMuted, .wrap = false});
    _count->setObjectName(QStringLiteral("LettersByAuthorCountLine"));
    head->addWidget(_count);
    layout->addLayout(head);

    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("LettersByAuthorList"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    _paging = new LetterListPaging(_scroll, [this] { rebuildList(); }, this);
    layout->addWidget(_scroll, 1);

    swapPage(page);
    // Both rebuilds work through members set above: _toggleHost and _accent for the toggle, _count
    // and _paging for the list.
    rebuildSortToggle();
    rebuildList();
}

// The toggle receives its mode when constructed, so a new mode means a new toggle. Deleting the
// old one also takes it out of _toggleHost; on the first call it is null and the delete does
// nothing.
void LettersByAuthorScreen::rebuildSortToggle()
{
    delete _sortToggle;
    QPointer<LettersByAuthorScreen> self(this);
    _sortToggle = new LettersByAuthorSortToggle(_sortMode, _accent, [self](LettersByAuthorSort mode) {
        // The tapped pill goes with the rebuild.
        QTimer::singleShot(0, self, [self, mode] {
            if (self)
                self->setSortMode(mode);
        });
    });
    _toggleHost->addWidget(_sortToggle);
    _sortToggle->show();
}

void LettersByAuthorScreen::setSortMode(LettersByAuthorSort mode)
{
    _sortMode = mode;
    // Before the list page is built the mode is only stored, and buildAuthorPage picks it up
    // later. _paging and _toggleHost are null until then as well.
    if (!_scroll)
        return;
    _paging->reset();
    rebuildSortToggle();
    rebuildList();
}

void LettersByAuthorScreen::onSearchChanged()
{
    const QString text = _search->text().trimmed().toLower();
    _debounce->stop();
    // Compares with the query already applied. With "paul" applied, typing "paul " trims to the
    // same text and nothing happens. Typing "paula" and going back to "paul" before the timer
    // fires finds _searching true, so the rows return at once without a paging reset.
    if (text == _query) {
        if (std::exchange(_searching, false))
            rebuildList();
        return;
    }
    _searching = true;
    _debounce->start();
    // Puts the spinner in place of the rows straight away. The count line still reflects the old
    // _query until the timer fires.
    rebuildList();
}

// This getter and the next two also work before the list page exists, giving null, false and an
// empty string.
QTimer *LettersByAuthorScreen::pageTimer() const { return _paging ? _paging->stepTimer() : nullptr; }

bool LettersByAuthorScreen::loadingRowShown() const { return _paging && _paging->moreRemain(); }

QString LettersByAuthorScreen::countLine() const { return _count ? _count->text() : QString(); }

// Filters and sorts a copy, so _authorLetters keeps its loaded order and its size remains the
// total in the count line.
void LettersByAuthorScreen::rebuildList()
{
    QList<Letter> matching;
    for (const Letter &letter : _authorLetters)
        if (letterMatchesAuthorSearch(letter, _query))
            matching.append(letter);
    sortLettersOfAuthor(matching, _sortMode);
    _count->setText(lettersByAuthorCountLine(int(matching.size()), int(_authorLetters.size())));

    // Filled again only as rows are created, so it holds the rows built so far and not every
    // match. It stays empty under the spinner or the message.
    _shownIds.clear();
    _paging->setMoreRemain(false);
    QWidget *body = nullptr;
    if (_searching) {
        body = authorPageSpinner(24);
    } else if (matching.isEmpty()) {
        body = authorPageMessage(QStringLiteral("No letters match the current search."));
    } else {
        QPointer<LettersByAuthorScreen> self(this);
        const OpenLetter open = [self](const QString &id, const LetterMark *avatar) {
            // The router is held weakly too, so opening a letter needs both it and the screen
            // alive.
            if (self && self->_router)
                pushLetterWithFlight(*self->_router, id, avatar);
        };
        body = new QWidget;
        auto *column = new QVBoxLayout(body);
        const QMarginsF inset = shellContentPadding(ShellMetrics::of(this), 12, 20, 0, 20);
        column->setContentsMargins(int(inset.left()), int(inset.top()), int(inset.right()), int(inset.bottom()));
        column->setSpacing(6);
        // The callback holds its own copy of matching, so it does not depend on the local list.
        // QList shares its data, which keeps that copy cheap.
        _paging->fillRows(*column, int(matching.size()), [this, matching, open](int i) {
            _shownIds.append(matching.at(i).id);
            return lettersByAuthorRow(matching.at(i), _accent, _portrait, open);
        });
    }
    _paging->showBody(body);
}

} // namespace lectorio
