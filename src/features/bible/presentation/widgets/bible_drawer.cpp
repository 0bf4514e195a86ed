/*
 * Shows the books of the Bible in two columns, opens a chapter and verse grid under the chosen
 * book, and sends the router to the chosen verse. A change of translation clears the selection and
 * loads the book index, during which a loading or error view covers the list. refreshSelection
 * brings the buttons and the one shared grid in line with the selection fields, so code that
 * changes those fields calls it afterwards. Loads run as detached coroutines and check, once
 * resumed, that the drawer still exists and still wants their result. The embedded form has a name
 * line and a border; the other has the menu and the settings dock.
 */
#include "features/bible/presentation/widgets/bible_drawer.h"

#include "features/auth/presentation/sign_out_then_open_bible.h"
#include "services/bible/reader/translation_store.h"
#include "features/bible/presentation/widgets/bible_drawer/chapter_verse_grid.h"
#include "features/bible/presentation/widgets/bible_drawer/drawer_book_button.h"
#include "features/bible/presentation/widgets/bible_drawer/drawer_menu_row.h"
#include "features/bible/presentation/widgets/bible_drawer/drawer_settings_dock.h"
#include "models/bible/reading_progress.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "shared/state/auth_store.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/layout/barless_scroll.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

const QString kFallbackTranslation = QStringLiteral("kjv");
constexpr int kListSideMargin = 16;
constexpr int kListTopMargin = 20;
constexpr int kListBottomMargin = 16;
constexpr int kEmbeddedRadius = 28;

// One menu row. Each entry sets either icon or svg and leaves the other null, and buildMenu tests
// for null before making a string of it.
struct MenuEntry {
    const char *label;
    const char *icon;
    const char *svg;
    const char *route;
};

constexpr MenuEntry kStudyMenu[] = {
    {"Bible", "menu_book", nullptr, "/bible"},
    {"Paths", "route", nullptr, "/paths"},
    {"Topics", "sell", nullptr, "/topics"},
    {"Studies", nullptr, "assets/icons/notes_3.svg", "/studies"},
    {"Journal", "edit_note", nullptr, "/journal"},
    {"Analyze", nullptr, "assets/icons/knowledge-graph.svg", "/analyze"},
    {"Analytics", "insights", nullptr, "/analytics"},
    {"Lexicon", nullptr, "assets/icons/alephalphasans.svg", "/lexicon"},
    {"Devotional", "local_fire_department", nullptr, "/devotional"},
};

constexpr MenuEntry kLibraryMenu[] = {
    {"Hymns", "music_note", nullptr, "/hymns"},
    {"Letters", nullptr, "assets/icons/letter.svg", "/letters"},
    {"Library", "collections_bookmark", nullptr, "/library"},
    {"Creeds", nullptr, "assets/icons/creed_shield_cross.svg", "/confessions"},
};

KitText *sectionLabel(const QString &text)
{
    auto *label = new KitText(text, {.font = kitFont(11, 700, 1.2), .colour = &AppColors::textMuted, .wrap = false});
    // The text is part of the object name, so each section's label can be found on its own, as in
    // DrawerSectionLabel:STUDY.
    label->setObjectName(QStringLiteral("DrawerSectionLabel:") + text);
    return label;
}

// The first that loads of the id and the fall-back, each tried once.
QStringList withFallback(const QString &id)
{
    // An id of "asv" gives asv then kjv, while "kjv" gives one entry, so a failed load of the
    // fall-back is not repeated.
    QStringList ids{id};
    if (id != kFallbackTranslation)
        ids.append(kFallbackTranslation);
    return ids;
}

} // namespace

// The functions keep a reference to the service, so it must outlive the drawer and any load still
// running with a copy of them.
BibleDrawerSource BibleDrawerSource::textService(BibleJsonService &text)
{
    return {
        .isLoaded = [&text](const QString &id) { return text.isBibleLoaded(id); },
        .load = [&text](QString id) { return text.loadBibleData(std::move(id)); },
        .books = [&text](const QString &id) { return text.getBibleIndex(id).books; },
        .verseCounts = [&text](QString book,
                               QString id) { return text.getChapterVerseCounts(std::move(book), std::move(id)); },
    };
}

QString BibleDrawer::readerLocation(const QString &bookId, int chapter, std::optional<int> verse,
                                    const QString &translationId)
{
    return ReadingProgress{.translationId = translationId, .bookId = bookId, .chapter = chapter, .verse = verse}
        .routeLocation();
}

std::optional<QString> BibleDrawer::accountName(const AuthStore &auth)
{
    // No session gives no name at all. With a session, the name is the part before the first @, or
    // the whole text without one. It can be empty, which refreshHeader treats like no name.
    if (!auth.session())
        return std::nullopt;
    const QString email = auth.email().trimmed();
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return at < 0 ? email : email.left(at);
}

BibleDrawer::BibleDrawer(BibleDrawerOptions options, TranslationStore &translations, AuthStore &auth,
                         DrawerAnimationStore &drawer, BibleDrawerSource source, QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _translations(translations), _auth(auth), _drawer(drawer),
      _source(std::move(source)), _scrollAnimation(new AnimationController(std::chrono::milliseconds(kScrollMs), this))
{
    setObjectName(QStringLiteral("BibleDrawer"));
    // The three states share one stacked layout. It becomes the parent of the scroll area, and
    // showState relies on that to find the stack again.
    auto *states = new QWidget;
    auto *stack = new QStackedLayout(states);
    _loadingView = new QWidget;
    _loadingView->setObjectName(QStringLiteral("DrawerLoading"));
    (new QVBoxLayout(_loadingView))->addWidget(listLoadingRing(28), 0, Qt::AlignCenter);
    _errorView = new QWidget;
    _errorView->setObjectName(QStringLiteral("DrawerError"));
    (new QVBoxLayout(_errorView))
        ->addWidget(new KitText(QStringLiteral("Unable to load Bible data."),
                                {.font = kitFont(14), .colour = &AppColors::textMuted, .alignment = Qt::AlignCenter}),
                    0, Qt::AlignCenter);
    stack->addWidget(_loadingView);
    stack->addWidget(_errorView);
    stack->addWidget(buildContent());

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    if (_options.embedded) {
        // One pixel on each side keeps the content off the border that paintEvent draws.
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(states);
    } else {
        layout->setContentsMargins(0, 0, 0, 0);
        _dock = new DrawerSettingsDock(states, _auth,
                                       {.openRoute = [this](const QString &route) { openUtilityRoute(route); },
                                        .signRow = [this] { onSignRow(); }});
        layout->addWidget(_dock);
    }

    // The animation runs from 0 to 1 and is mapped onto the two scroll positions: from 100 to 370,
    // a value of 0.5 puts the bar at 235.
    connect(_scrollAnimation, &AnimationController::valueChanged, this, [this](double v) {
        _scroll->verticalScrollBar()->setValue(int(std::lround(_scrollFrom + (_scrollTo - _scrollFrom) * v)));
    });
    connect(&_translations, &TranslationStore::changed, this, &BibleDrawer::syncTranslation);
    connect(&_auth, &AuthStore::changed, this, &BibleDrawer::refreshHeader);
    // Both calls touch widgets made in buildContent, so they come last. They fill in the state
    // that the signals will only report when it next changes.
    refreshHeader();
    syncTranslation();
}

BibleDrawer::~BibleDrawer() = default;

// Null once the router is gone, so callers test it before each use.
Router *BibleDrawer::router() const { return _options.router.data(); }

QWidget *BibleDrawer::buildContent()
{
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("DrawerList"));
    makeBarlessScroll(*_scroll);
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("DrawerListColumn"));
    auto *layout = paddedColumn(
        column, QMargins(kListSideMargin, kListTopMargin, kListSideMargin, _options.embedded ? 0 : kListBottomMargin),
        0);
    auto *wordmark = new KitText(QStringLiteral("Lectorio"), {.font = kitFont(26, 800, -0.3), .wrap = false});
    wordmark->setObjectName(QStringLiteral("DrawerWordmark"));
    layout->addWidget(wordmark);
    // Only the embedded form creates the name line; elsewhere _nameLine stays null, which
    // refreshHeader and nameLine check.
    if (_options.embedded) {
        _nameLine = new KitText(QString(), {.font = kitFont(13, 500), .colour = &AppColors::textSecondary, .wrap = false});
        _nameLine->setObjectName(QStringLiteral("DrawerNameLine"));
        layout->addSpacing(4);
        layout->addWidget(_nameLine);
    }
    layout->addSpacing(20);
    if (!_options.embedded) {
        layout->addWidget(buildMenu());
        layout->addSpacing(24);
    }
    layout->addWidget(sectionLabel(QStringLiteral("BOOKS OF THE BIBLE")));
    layout->addSpacing(10);
    auto *books = new QWidget;
    books->setObjectName(QStringLiteral("DrawerBookRows"));
    // This layout holds the book rows and the grid as siblings, so the grid can be moved between
    // any two rows.
    _bookRows = flushColumn(books, 0);
    _grid = new ChapterVerseGrid;
    _grid->setOnChapter([this](int chapter) { selectChapter(chapter); });
    _grid->setOnVerse([this](int verse) { openVerse(verse); });
    // No book is open yet, so the grid starts hidden and refreshSelection shows it when needed.
    _grid->hide();
    _bookRows->addWidget(_grid);
    layout->addWidget(books);
    layout->addStretch(1);
    _scroll->setWidget(column);
    // The scroll area fills its widget by default; the drawer's own surface shows through instead.
    column->setAutoFillBackground(false);
    return _scroll;
}

QWidget *BibleDrawer::buildMenu()
{
    auto *menu = new QWidget;
    menu->setObjectName(QStringLiteral("DrawerMenu"));
    auto *layout = flushColumn(menu, 0);
    const auto addSection = [&](const QString &label, const auto &entries) {
        layout->addWidget(sectionLabel(label));
        layout->addSpacing(4);
        for (const MenuEntry &entry : entries) {
            DrawerMenuRowSpec spec{.icon = entry.icon ? QString::fromLatin1(entry.icon) : QString(),
                                   .label = QString::fromLatin1(entry.label)};
            if (entry.svg)
                spec.svgAsset = QString::fromLatin1(entry.svg);
            // The row's callback outlives this loop, so it keeps its own copy of the route.
            const QString route = QString::fromLatin1(entry.route);
            layout->addWidget(new DrawerMenuRow(spec, [this, route] { goToTab(route); }));
        }
    };
    addSection(QStringLiteral("STUDY"), kStudyMenu);
    layout->addSpacing(18);
    addSection(QStringLiteral("LIBRARY"), kLibraryMenu);
    return menu;
}

void BibleDrawer::refreshHeader()
{
    if (!_nameLine)
        return;
    const std::optional<QString> name = accountName(_auth);
    const bool shown = name && !name->isEmpty();
    static_cast<KitText *>(_nameLine)->setText(shown ? QStringLiteral("Name: ") + *name : QString());
    _nameLine->setVisible(shown);
}

std::optional<QString> BibleDrawer::nameLine() const
{
    // isHidden reads the line's own flag, so the answer is right even while the drawer itself is
    // not on screen.
    if (!_nameLine || _nameLine->isHidden())
        return std::nullopt;
    return static_cast<KitText *>(_nameLine)->text();
}

void BibleDrawer::syncTranslation()
{
    const QString id = _translations.translationId();
    // The store can report a change that leaves the translation as it was; returning here keeps
    // the open book and chapter.
    if (_requestedTranslation == id)
        return;
    // Set before the load starts, because loadIndex compares it with its own id to see whether the
    // result is still wanted.
    _requestedTranslation = id;
    // The open book, chapter and counts belong to the old translation and may not exist in the new
    // one.
    _expandedBook.reset();
    _chosenChapter.reset();
    _verseCounts.clear();
    _countsLoading = false;
    _indexFailed = false;
    if (_source.isLoaded(id)) {
        _loadedTranslation = id;
        rebuildBooks();
    } else {
        // Cleared before the load, so showState picks the loading view while it runs. The old rows
        // stay in place behind that view until rebuildBooks replaces them.
        _loadedTranslation.reset();
        startDetached(loadIndex(id));
    }
    showState();
    refreshSelection();
}

QCoro::Task<> BibleDrawer::loadIndex(QString translationId)
{
    QPointer<BibleDrawer> self(this);
    // A copy, so the function stays alive while the coroutine is suspended even if the drawer and
    // its _source are destroyed.
    const auto load = _source.load;
    std::optional<QString> result;
    for (const QString &id : withFallback(translationId)) {
        bool loaded = false;
        // A failed load only means the next id is tried; if none loads, result stays empty and the
        // error view is shown.
        try {
            QCoro::Task<> task = load(id);
            co_await std::move(task);
            loaded = true;
        } catch (...) {
        }
        // The drawer may have been destroyed during the wait, so no member may be touched before
        // this check.
        if (!self)
            co_return;
        if (loaded) {
            result = id;
            break;
        }
    }
    // Another translation may have been chosen meanwhile. Its own load will fill the list, so this
    // late result is dropped.
    if (!self || _requestedTranslation != translationId)
        co_return;
    // This may be the fall-back's id, and the books and verse counts are then read from it, while
    // _requestedTranslation keeps the id that was asked for.
    _loadedTranslation = result;
    _indexFailed = !result;
    rebuildBooks();
    showState();
    refreshSelection();
}

void BibleDrawer::showState()
{
    auto *stack = static_cast<QStackedLayout *>(_scroll->parentWidget()->layout());
    stack->setCurrentWidget(_loadedTranslation ? static_cast<QWidget *>(_scroll)
                                               : (_indexFailed ? _errorView : _loadingView));
}

void BibleDrawer::rebuildBooks()
{
    _left.clear();
    _right.clear();
    QList<BibleBookMeta> books;
    if (_loadedTranslation) {
        // An index that cannot be read leaves the list of books empty instead of letting the
        // exception escape.
        try {
            books = _source.books(*_loadedTranslation);
        } catch (...) {
        }
    }
    // Stable, so books with an equal order keep the sequence in which the source gave them.
    std::stable_sort(books.begin(), books.end(), [](const auto &a, const auto &b) { return a.order < b.order; });
    for (const BibleBookMeta &book : books) {
        // A book with neither mark is left out of both columns.
        if (book.testament == QLatin1String("OT"))
            _left.append(book);
        else if (book.testament == QLatin1String("NT"))
            _right.append(book);
    }
    // The grid is taken out first and put back at the end, so it survives the rebuild. Deleting
    // the rows also deletes their buttons, so _buttons has to be emptied before anything walks it
    // again.
    _bookRows->removeWidget(_grid);
    qDeleteAll(_rowWidgets);
    _rowWidgets.clear();
    _buttons.clear();
    const auto cell = [this](const QList<BibleBookMeta> &column, int i, Qt::Alignment alignment) -> QWidget * {
        // The shorter column is filled up with blank widgets, which keep the remaining books in
        // their own half of the row.
        if (i >= column.size())
            return new QWidget;
        const QString id = column.at(i).id;
        auto *button = new DrawerBookButton(id, column.at(i).name, alignment, [this, id] { selectBook(id); });
        _buttons.append(button);
        return button;
    };
    // With 39 books on the left and 27 on the right there are 39 rows, and the last 12 have a
    // blank right cell.
    const int rows = int(std::max(_left.size(), _right.size()));
    for (int i = 0; i < rows; ++i) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("DrawerBookRow"));
        auto *layout = flushRow(row, 12);
        layout->addWidget(cell(_left, i, Qt::AlignRight), 1);
        layout->addWidget(cell(_right, i, Qt::AlignLeft), 1);
        _bookRows->addWidget(row);
        _rowWidgets.append(row);
    }
    _bookRows->addWidget(_grid);
}

QStringList BibleDrawer::leftBooks() const
{
    QStringList ids;
    for (const BibleBookMeta &book : _left)
        ids.append(book.id);
    return ids;
}

QStringList BibleDrawer::rightBooks() const
{
    QStringList ids;
    for (const BibleBookMeta &book : _right)
        ids.append(book.id);
    return ids;
}

int BibleDrawer::bookRowCount() const { return int(_rowWidgets.size()); }

DrawerBookButton *BibleDrawer::bookButton(const QString &bookId) const
{
    for (DrawerBookButton *button : _buttons)
        if (button->bookId() == bookId)
            return button;
    return nullptr;
}

std::optional<int> BibleDrawer::gridAfterRow() const
{
    if (!_expandedBook)
        return std::nullopt;
    // Both columns start in row 0, so a book's place in its own list is also its row number.
    for (int i = 0; i < _left.size(); ++i)
        if (_left.at(i).id == *_expandedBook)
            return i;
    for (int i = 0; i < _right.size(); ++i)
        if (_right.at(i).id == *_expandedBook)
            return i;
    return std::nullopt;
}

void BibleDrawer::refreshSelection()
{
    for (DrawerBookButton *button : _buttons)
        button->setExpanded(_expandedBook == button->bookId());
    const std::optional<int> after = gridAfterRow();
    _grid->setVisible(after.has_value());
    if (!after)
        return;
    // The grid stands right behind its row: for row 2 its index is 3. Removing it first leaves
    // only rows in the layout, so the insert position is right whether the grid moves up or down.
    if (_bookRows->indexOf(_grid) != *after + 1) {
        _bookRows->removeWidget(_grid);
        _bookRows->insertWidget(*after + 1, _grid);
    }
    _grid->setState(_verseCounts, _chosenChapter, _countsLoading);
}

void BibleDrawer::selectBook(const QString &bookId)
{
    // A second click on the open book closes it. A count load still under way for it then finds
    // another selection and drops its result.
    if (_expandedBook == bookId) {
        _expandedBook.reset();
        _chosenChapter.reset();
        _verseCounts.clear();
        refreshSelection();
        return;
    }
    _expandedBook = bookId;
    // A chapter chosen in the previous book means nothing in this one.
    _chosenChapter.reset();
    refreshSelection();
    if (_loadedTranslation)
        startDetached(loadChapterCounts(bookId, *_loadedTranslation));
}

QCoro::Task<> BibleDrawer::loadChapterCounts(QString bookId, QString translationId)
{
    QPointer<BibleDrawer> self(this);
    _countsLoading = true;
    refreshSelection();
    // Copied for the same reason as in loadIndex: the drawer may go while the coroutine waits.
    const auto counts = _source.verseCounts;
    QList<int> result;
    for (const QString &id : withFallback(translationId)) {
        bool loaded = false;
        try {
            QCoro::Task<QList<int>> task = counts(bookId, id);
            result = co_await std::move(task);
            loaded = true;
        } catch (...) {
        }
        if (!self)
            co_return;
        if (loaded)
            break;
    }
    // Counts are taken only if the same book is still open and the same translation still loaded,
    // so a slow answer cannot fill another book's grid.
    if (!self || _expandedBook != bookId || _loadedTranslation != translationId)
        co_return;
    // If no translation could supply the counts, the list is empty and the loading state still
    // ends.
    _verseCounts = result;
    _countsLoading = false;
    refreshSelection();
    // The grid has only now got its chapters and its height, so the list is scrolled here and not
    // at the click.
    scrollIntoView();
}

void BibleDrawer::selectChapter(int chapter)
{
    _chosenChapter = chapter;
    refreshSelection();
    scrollIntoView();
}

void BibleDrawer::openVerse(int verse)
{
    if (!_expandedBook || !_chosenChapter)
        return;
    QPointer<BibleDrawer> self(this);
    // Built before navigating, while the selection is certain to be there. It names the reader's
    // chosen translation even when the drawer's books came from the fall-back.
    const QString location =
        readerLocation(*_expandedBook, *_chosenChapter, verse, _translations.translationId());
    if (Router *target = router())
        target->go(location);
    // Going to the route or running onNavigate may destroy the drawer, so it is checked after each
    // of the two before a member is used.
    if (self && _options.onNavigate)
        _options.onNavigate();
    if (!self)
        return;
    _drawer.closeDrawer();
    _expandedBook.reset();
    _chosenChapter.reset();
    _verseCounts.clear();
    refreshSelection();
    // A scroll still running would move the list away from the top again on its next step.
    _scrollAnimation->stop();
    _scroll->verticalScrollBar()->setValue(0);
}

// After the layout has taken the grid's new height: the open book's row 5 %
// from the top of the list.
void BibleDrawer::scrollIntoView()
{
    deferCall(this, [this] {
        // Looked up again because the selection or the rows may have changed between the request
        // and this deferred call.
        const std::optional<int> after = gridAfterRow();
        if (!after || *after >= _rowWidgets.size())
            return;
        // Applies any pending layout at once, so the row's position below already counts the grid.
        _scroll->widget()->layout()->activate();
        QWidget *row = _rowWidgets.at(*after);
        QScrollBar *bar = _scroll->verticalScrollBar();
        const int top = row->mapTo(_scroll->widget(), QPoint(0, 0)).y();
        _scrollFrom = bar->value();
        // A row at 400 in a viewport 600 high gives 400 - 30 = 370. The clamp covers rows near
        // either end, where the list cannot scroll that far.
        _scrollTo = std::clamp(int(std::lround(top - 0.05 * _scroll->viewport()->height())), 0, bar->maximum());
        // Both ends of the run are set before this, since each value change moves the bar between
        // them; at 0 the bar stays where it is.
        _scrollAnimation->setValue(0);
        _scrollAnimation->animateTo(1, std::chrono::milliseconds(kScrollMs), easeOutCubicCurve());
    });
}

void BibleDrawer::goToTab(const QString &path)
{
    _drawer.closeDrawer();
    Router *target = router();
    if (!target)
        return;
    // Pages pushed on top are popped first, so the chosen tab does not open with them still
    // stacked.
    while (target->canPop())
        target->pop();
    target->go(path);
}

void BibleDrawer::openUtilityRoute(const QString &route)
{
    // Only the dock's own callbacks lead here and to onSignRow, so _dock exists although the
    // embedded form has none.
    _dock->reset();
    _drawer.closeDrawer();
    if (Router *target = router())
        target->push(route);
}

void BibleDrawer::onSignRow()
{
    _dock->reset();
    _drawer.closeDrawer();
    // The same row serves both ways: without a session it opens the sign-in page, with one it
    // starts signing out.
    if (!_auth.session()) {
        if (Router *target = router())
            target->push(QStringLiteral("/sign-in"));
        return;
    }
    startDetached(signOutThenOpenBible(&_auth, _options.router, this));
}

void BibleDrawer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!_options.embedded) {
        painter.fillRect(rect(), AppColors::surface());
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // Half a pixel inwards, so the 1 wide border is drawn whole and not cut at the widget's edge.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kEmbeddedRadius, kEmbeddedRadius);
    painter.fillPath(box, AppColors::surface());
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawPath(box);
}

} // namespace lectorio
