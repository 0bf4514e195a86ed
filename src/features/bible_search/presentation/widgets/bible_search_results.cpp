/*
 * Turns a search snapshot into rows for a ReaderScrollView and sends what the user does in them
 * back to the controller or the owner's callbacks. refresh makes one row description for each
 * known entry type, with functions that measure, create and sometimes rebind its widget. It does
 * nothing when neither the entries nor the reset key changed. Each rebuild also arms a check that
 * runs after the next paint of the viewport, and scrolling runs the same check, so further pages
 * load while the end of the list is near.
 */
#include "features/bible_search/presentation/widgets/bible_search_results.h"

#include "features/bible_search/application/bible_search_controller.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible_search/presentation/widgets/bible_search_canon_strip.h"
#include "features/bible_search/presentation/widgets/bible_search_parts.h"
#include "features/bible_search/presentation/widgets/bible_search_result_row.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace lectorio {
namespace {

// Used both to work out the strip's row height and to build the strip, so the two agree.
const QMarginsF kStripInsets(12, 10, 12, 2);

// A row of fixed height whose widget is made when it comes into view.
ReaderRow fixedRow(QString kind, double height, std::function<QWidget *(QWidget *)> create)
{
    ReaderRow row;
    row.kind = std::move(kind);
    // The width is ignored, so this suits widgets whose height does not depend on wrapping.
    row.measure = [height](double) { return height; };
    row.create = std::move(create);
    return row;
}

// One widget, made on first need, measures the row and then shows it.
class MeasuredWidget final {
public:
    explicit MeasuredWidget(std::function<QWidget *()> make) : _make(std::move(make)) {}
    // Deletes the widget only while it has no parent, which is the case when it was measured but
    // not put into a view. Once it has a parent, that parent owns it.
    ~MeasuredWidget()
    {
        if (_widget && !_widget->parent())
            delete _widget.data();
    }
    // Two holders of one widget could both delete it, so copying is off.
    MeasuredWidget(const MeasuredWidget &) = delete;
    MeasuredWidget &operator=(const MeasuredWidget &) = delete;

    QWidget *widget()
    {
        // The QPointer turns null when a parent deletes the widget, so a later call makes a fresh
        // one instead of returning a dead pointer.
        if (!_widget)
            _widget = _make();
        return _widget;
    }

private:
    std::function<QWidget *()> _make;
    QPointer<QWidget> _widget;
};

// For rows whose height must be asked of a real widget. The measure function builds it without a
// parent, and create hands over that same widget, so it is not built twice.
ReaderRow measuredRow(QString kind, std::function<QWidget *()> make)
{
    // Both functions below share the holder. It lives until the last copy of either is gone, and
    // then an unplaced widget goes with it.
    auto holder = std::make_shared<MeasuredWidget>(std::move(make));
    ReaderRow row;
    row.kind = std::move(kind);
    row.measure = [holder](double width) {
        QWidget *widget = holder->widget();
        return double(widget->hasHeightForWidth() ? widget->heightForWidth(int(width)) : widget->sizeHint().height());
    };
    row.create = [holder](QWidget *parent) {
        QWidget *widget = holder->widget();
        widget->setParent(parent);
        return widget;
    };
    return row;
}

// Joins what a hit's height depends on, except the font family; the cache is cleared when that
// changes. For chapter 3, verse 16 at width 400, the key has ":3:16|400|" after the book id. The
// hash of the text tells apart two wordings of the same verse.
QString hitKey(const SearchRowEntry &entry, double width)
{
    return entry.hit.bookId + QLatin1Char(':') + QString::number(entry.hit.chapter) + QLatin1Char(':') +
           QString::number(entry.hit.verse) + QLatin1Char('|') + QString::number(width) + QLatin1Char('|') +
           entry.terms.join(QLatin1Char(' ')) + QLatin1Char('|') + QString::number(entry.stem) +
           QString::number(entry.hit.isPhrase) + QLatin1Char('|') + entry.note.value_or(QString()) + QLatin1Char('|') +
           QString::number(qHash(entry.hit.text));
}

} // namespace

BibleSearchResults::BibleSearchResults(BibleSearchController &controller, ReadingPreferencesStore &reading,
                                       std::function<void(const BibleSearchTarget &)> onOpen,
                                       std::function<void(const QString &)> onTry, QWidget *parent)
    : QWidget(parent), _controller(controller), _reading(reading), _onOpen(std::move(onOpen)), _onTry(std::move(onTry)),
      _scroll(new ReaderScrollView(this)), _fontFamily(reading.fontFamily())
{
    setObjectName(QStringLiteral("searchResults"));
    auto *layout = flushColumn(this);
    layout->addWidget(_scroll);
    _scroll->setPadding(QMarginsF(0, kTopSpace, 0, kBottomSpace));
    // The filter watches for the viewport's paint, which starts the load check that refresh asked
    // for.
    _scroll->viewport()->installEventFilter(this);
    connect(_scroll, &ReaderScrollView::offsetChanged, this, [this] { _maybeLoadMore(); });
    connect(&reading, &ReadingPreferencesStore::changed, this, [this] {
        // The store's signal carries no detail, so other changed preferences are dropped here by
        // comparing the family.
        if (_reading.fontFamily() == _fontFamily)
            return;
        _fontFamily = _reading.fontFamily();
        // Heights belong to the old family and their keys do not name it. Emptying _entries as
        // well keeps refresh from returning early, since the entries themselves have not changed.
        // The reset key stays, so this rebuild does not jump to the top.
        _hitHeights.clear();
        _entries.clear();
        if (_state)
            refresh(*_state);
    });
}

// Measuring a hit lays out its text, so the result is kept and a rebuilt list with the same hits
// and width finds its heights here.
double BibleSearchResults::_hitHeight(const SearchRowEntry &entry, double width)
{
    const QString key = hitKey(entry, width);
    const auto found = _hitHeights.constFind(key);
    if (found != _hitHeights.constEnd())
        return *found;
    const double height = BibleSearchResultRow::heightFor(entry, _fontFamily, width);
    _hitHeights.insert(key, height);
    return height;
}

void BibleSearchResults::refresh(const BibleSearchSnapshot &state)
{
    // Stored before the early return below, so a later font change rebuilds from the newest state.
    _state = state;
    QList<BibleSearchEntry> entries = bibleSearchEntries(state);
    const QString key = bibleSearchResetKey(state);
    // A change the list does not show (another translation's count) rebuilds no row.
    if (entries == _entries && key == _resetKey)
        return;
    _entries = std::move(entries);
    // Rows keep copies of this function and of the tap functions made by open. The QPointer makes
    // a call that comes after this widget is gone do nothing.
    const BibleSearchCommandHandler run = [self = QPointer<BibleSearchResults>(this)](const BibleSearchCommand &command) {
        if (self)
            self->_run(command);
    };
    const auto open = [self = QPointer<BibleSearchResults>(this)](BibleSearchTarget target) {
        return [self, target] {
            if (self && self->_onOpen)
                self->_onOpen(target);
        };
    };

    QList<ReaderRow> rows;
    rows.reserve(_entries.size());
    for (const BibleSearchEntry &entry : _entries) {
        // Each branch appends one row, which keeps rows in the order of the entries. There is no
        // final else: an entry type without a branch compiles but gets no row.
        std::visit(
            [&](const auto &value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, SearchGapEntry>) {
                    rows.append(fixedRow(QStringLiteral("gap"), value.height, [](QWidget *parent) {
                        auto *gap = new QWidget(parent);
                        gap->setAttribute(Qt::WA_TransparentForMouseEvents);
                        return gap;
                    }));
                } else if constexpr (std::is_same_v<T, SearchReferenceEntry>) {
                    rows.append(fixedRow(QStringLiteral("reference"), BibleSearchReferenceCard::kHeight,
                                         [value, tap = open(value.target)](QWidget *parent) {
                                             return new BibleSearchReferenceCard(value, tap, parent);
                                         }));
                } else if constexpr (std::is_same_v<T, SearchIdleEntry>) {
                    rows.append(measuredRow(QStringLiteral("idle"), [value, run] { return new BibleSearchIdle(value, run); }));
                } else if constexpr (std::is_same_v<T, SearchSearchingEntry>) {
                    rows.append(fixedRow(QStringLiteral("searching"), BibleSearchSearching::kHeight,
                                         [value](QWidget *parent) { return new BibleSearchSearching(value, parent); }));
                } else if constexpr (std::is_same_v<T, SearchBlankEntry>) {
                    // Takes no height and has no widget to show.
                    rows.append(fixedRow(QStringLiteral("blank"), 0, [](QWidget *) { return nullptr; }));
                } else if constexpr (std::is_same_v<T, SearchMessageEntry>) {
                    rows.append(
                        measuredRow(QStringLiteral("message"), [value, run] { return new BibleSearchMessage(value, run); }));
                } else if constexpr (std::is_same_v<T, SearchMetaEntry>) {
                    rows.append(fixedRow(QStringLiteral("meta"), BibleSearchMetaLine::kHeight,
                                         [value](QWidget *parent) { return new BibleSearchMetaLine(value, parent); }));
                } else if constexpr (std::is_same_v<T, SearchStripEntry>) {
                    ReaderRow row = fixedRow(QStringLiteral("strip"), BibleSearchCanonStrip::heightFor(kStripInsets),
                                             [value, self = QPointer<BibleSearchResults>(this)](QWidget *parent) {
                                                 return new BibleSearchCanonStrip(
                                                     value.books, value.selectedBook,
                                                     [self](const QString &bookId) {
                                                         if (self)
                                                             self->_controller.toggleBook(bookId);
                                                     },
                                                     kStripInsets, parent);
                                             });
                    // Puts new books and a new selection into an existing strip instead of
                    // building another. The cast needs a widget made by a row of the same kind.
                    row.bind = [value](QWidget *widget) {
                        static_cast<BibleSearchCanonStrip *>(widget)->setEntries(value.books, value.selectedBook);
                    };
                    rows.append(row);
                } else if constexpr (std::is_same_v<T, SearchHeaderEntry>) {
                    rows.append(fixedRow(QStringLiteral("header"), BibleSearchGroupHeader::kHeight,
                                         [value](QWidget *parent) { return new BibleSearchGroupHeader(value, parent); }));
                } else if constexpr (std::is_same_v<T, SearchRowEntry>) {
                    const auto tap = open({value.hit.bookId, value.hit.chapter, value.hit.verse});
                    ReaderRow row;
                    row.kind = QStringLiteral("hit");
                    // Goes through the height cache and needs no row widget, so hits out of view
                    // can be measured too.
                    row.measure = [self = QPointer<BibleSearchResults>(this), value](double width) {
                        return self ? self->_hitHeight(value, width) : 0.0;
                    };
                    row.create = [value, tap, family = _fontFamily](QWidget *parent) {
                        return new BibleSearchResultRow(value, family, tap, parent);
                    };
                    // Replaces the tap along with the content; otherwise a reused row would open
                    // the verse it showed before.
                    row.bind = [value, tap, family = _fontFamily](QWidget *widget) {
                        static_cast<BibleSearchResultRow *>(widget)->setEntry(value, family, tap);
                    };
                    rows.append(row);
                } else if constexpr (std::is_same_v<T, SearchFooterEntry>) {
                    rows.append(fixedRow(QStringLiteral("footer"), BibleSearchFooter::kHeight, [value, run](QWidget *parent) {
                        return new BibleSearchFooter(value, run, parent);
                    }));
                } else if constexpr (std::is_same_v<T, SearchNoteEntry>) {
                    rows.append(measuredRow(QStringLiteral("note"), [value] { return new BibleSearchNoteLine(value.text); }));
                }
            },
            entry);
    }

    // Must be worked out before _resetKey is overwritten. The jump waits until the new rows are
    // set, and a list already at the top is left alone.
    const bool reset = key != _resetKey;
    _resetKey = key;
    _scroll->setRows(std::move(rows));
    if (reset && _scroll->offset() > 0)
        _scroll->jumpTo(0);

    // After the frame that shows the rows: a short page asks for the next one then.
    _loadCheckDue = true;
}

bool BibleSearchResults::eventFilter(QObject *watched, QEvent *event)
{
    // The flag is cleared first, so repaints with no refresh between them queue no second check.
    // The zero timer lets the paint finish before a load can change the rows, and having this as
    // its context drops the call if the widget is destroyed.
    if (event->type() == QEvent::Paint && watched == _scroll->viewport() && _loadCheckDue) {
        _loadCheckDue = false;
        QTimer::singleShot(0, this, [this] { _maybeLoadMore(); });
    }
    return QWidget::eventFilter(watched, event);
}

void BibleSearchResults::_maybeLoadMore()
{
    // Without a visible, sized view the distance to the end means nothing, and a hidden list would
    // go on loading pages.
    if (!_scroll->isVisible() || _scroll->viewportHeight() <= 0 || _scroll->columnWidth() <= 0)
        return;
    // A failed load is not tried again from here, or each scroll step would repeat it.
    if (!_controller.hasMore() || _controller.loadingMore() || _controller.loadMoreFailed())
        return;
    // With a largest offset of 2000, an offset of 1500 leaves 500, under the limit of 600, and
    // loads. At 1400 exactly 600 are left and nothing happens yet.
    const double remaining = std::max(0.0, _scroll->maxOffset() - _scroll->offset());
    if (remaining < kLoadMoreWithin)
        _controller.loadMore();
}

void BibleSearchResults::_run(const BibleSearchCommand &command)
{
    switch (command.kind) {
    case BibleSearchCommand::Kind::setTranslation:
        _controller.setTranslation(command.argument);
        break;
    case BibleSearchCommand::Kind::retry:
        _controller.retry();
        break;
    case BibleSearchCommand::Kind::searchWholeBible:
        _controller.setScope(BibleSearchScope::all);
        break;
    // Goes to the owner rather than the controller, because the search field has to show the text
    // too.
    case BibleSearchCommand::Kind::tryText:
        if (_onTry)
            _onTry(command.argument);
        break;
    // Skips the checks of _maybeLoadMore, so this command can ask again after a failed load.
    case BibleSearchCommand::Kind::loadMore:
        _controller.loadMore();
        break;
    }
}

} // namespace lectorio
