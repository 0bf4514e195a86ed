/*
 * Shows a studied word's verses in a drawer at the right edge, below a distribution card whose
 * divisions and books narrow the list. The content widget holds the study, the filter, the visible
 * count and the loading flags; taps, scrolling and finished loads change these and then call
 * _rebuild, which replaces just the parts whose content differs. A Strong's study that arrives
 * without verses gets a first batch, then the full list, while the counts per book come from a
 * stream. The coroutines hold the widget through a QPointer and check it after a wait, since the
 * drawer can close at any moment.
 */
#include "features/word_study/presentation/widgets/word_study_verses_drawer.h"

#include "features/word_study/presentation/widgets/word_study_examples_list.h"
#include "services/lexicon/latin_lexicon_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/widgets/cards/canon_distribution_card.h"
#include "shared/widgets/cards/canon_division_books_card.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/cast_shadow.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {
namespace {

// The size of the first batch, shown while the full list is still loading.
constexpr int kFirstOccurrences = 50;
constexpr int kDrawerWidth = 480;
constexpr int kNarrowBelow = 600;
constexpr double kNarrowShare = 0.86;

// With an empty text this is the ring alone, as used below a list that has more verses to reveal.
QWidget *drawerCentredSpinner(const QString &text)
{
    auto *box = new QWidget;
    auto *column = paddedColumn(box, QMargins(0, 16, 0, 16), 8);
    column->addWidget(new LoadingRing(nullptr, 24, 2.5), 0, Qt::AlignHCenter);
    if (!text.isEmpty())
        column->addWidget(new KitText(text, {.font = kitFont(13), .colour = &AppColors::textMuted,
                                             .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    return box;
}

QWidget *distributionPlaceholder()
{
    auto *card = new DecoratedBox([] { return gradientCardDecoration(16, {.shadow = false}); });
    card->setObjectName(QStringLiteral("WordStudyDistributionPlaceholder"));
    auto *column = paddedColumn(card, QMargins(16, 14, 16, 14), 10);
    auto *head = new QHBoxLayout;
    head->addWidget(new KitText(QStringLiteral("Distribution"), {.font = kitFont(15, 700), .wrap = false}), 1);
    head->addWidget(new LoadingRing(nullptr, 14, 2));
    column->addLayout(head);
    column->addWidget(new KitText(QStringLiteral("Counting verses across the canon…"),
                                  {.font = kitFont(13), .colour = &AppColors::textMuted}));
    return card;
}

QWidget *drawerSearchPill(const WordStudyResult &study)
{
    auto *pill = new DecoratedBox([] {
        BoxDecoration decoration;
        decoration.color = AppColors::background();
        decoration.borderColor = AppColors::border();
        decoration.radii = CornerRadii::all(22);
        return decoration;
    });
    pill->setObjectName(QStringLiteral("WordStudyDrawerPill"));
    pill->setMinimumHeight(44);
    auto *row = paddedRow(pill, QMargins(14, 0, 14, 0), 8);
    row->addWidget(new KitIcon(QStringLiteral("search"), 18, &AppColors::textMuted));
    if (study.strong)
        row->addWidget(new KitText(*study.strong, {.font = kitFont(14, 700), .wrap = false}));
    // A missing entry, a missing lemma and an empty one all end up as an empty string, and the
    // stretch below then keeps the number at the left.
    const QString lemma = study.lexiconEntry && study.lexiconEntry->lemma ? *study.lexiconEntry->lemma : QString();
    if (!lemma.isEmpty())
        row->addWidget(new KitText(lemma, {.font = kitFont(14), .colour = &AppColors::textSecondary, .wrap = false}), 1);
    else
        row->addStretch(1);
    return pill;
}

// The scrolled page reports its column's own hint: a hint measured through the
// column would lay every verse out at the hint's width, which the page is
// never shown at. Its size comes from its width and heightForWidth.
class DrawerPage final : public QWidget {
public:
    [[nodiscard]] QSize sizeHint() const override { return layout()->sizeHint(); }
};

// Puts `widgets` straight in the page's column at `at`, in place of `old`: as
// the page's own children, a card's shadow reaches into the page's margins.
QList<QWidget *> replacePageWidgets(QWidget *page, const QList<QWidget *> &old, int at, const QList<QWidget *> &widgets)
{
    // A rebuild can run inside the tap callback of a card that is being replaced, so the old
    // widgets are handed over for later removal instead of being deleted on the spot.
    for (QWidget *widget : old)
        discardWidgetLater(widget);
    auto *column = static_cast<QVBoxLayout *>(page->layout());
    for (QWidget *widget : widgets) {
        column->insertWidget(at++, widget);
        // Shown with the page in this frame, not on the next turn of the loop.
        if (page->isVisible())
            widget->show();
    }
    return widgets;
}

} // namespace

WordStudyVersesDrawerContent::WordStudyVersesDrawerContent(WordStudyResult study, QString translationId,
                                                           WordStudyVerseOpener onVerse, std::function<void()> onCancel,
                                                           QWidget *parent)
    : QWidget(parent), _study(std::move(study)), _translationId(std::move(translationId)), _onVerse(std::move(onVerse)),
      _scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("WordStudyVersesDrawer"));
    auto *column = paddedColumn(this, QMargins(16, 16, 16, 0), 10);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(drawerSearchPill(_study), 1);
    auto *cancel = new TapSurface(std::move(onCancel));
    cancel->setObjectName(QStringLiteral("WordStudyDrawerCancel"));
    cancel->setCursor(Qt::PointingHandCursor);
    auto *cancelRow = new QHBoxLayout(cancel);
    cancelRow->setContentsMargins(8, 8, 4, 8);
    cancelRow->addWidget(new KitText(QStringLiteral("Cancel"), {.font = kitFont(14, 600), .colour = &AppColors::primary,
                                                               .wrap = false}));
    header->addWidget(cancel);
    column->addLayout(header);
    _summary = new KitText(QString(), {.font = kitFont(12), .colour = &AppColors::textMuted});
    column->addWidget(_summary);
    makePlainVerticalScroll(*_scroll);
    column->addWidget(_scroll, 1);
    // The difference is the distance still hidden below the viewport, so further verses are added
    // before the reader reaches the end.
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (_scroll->verticalScrollBar()->maximum() - value <= kLoadAhead)
            loadMore();
    });

    // Counts that came with the study fill the card at once; if its verses are at hand too, no
    // count stream is started.
    if (_study.bookCounts)
        _distributionCounts = BookCounts(_study.bookCounts->cbegin(), _study.bookCounts->cend());
    if (!_study.occurrences.isEmpty()) {
        // Verses at hand; a Strong's study without per-book counts still counts them.
        if (!_distributionCounts && _study.isStrongSearch)
            _hydrateDistribution();
    } else if (_study.totalOccurrences > 0 && _study.isStrongSearch) {
        // Set before the coroutine starts, because it runs on at once until its first real wait: a
        // flag set afterwards could overwrite one it had already cleared. It also makes the first
        // _rebuild below show the spinner.
        _loading = true;
        startDetached(_hydrateOccurrences());
    }
    _rebuild();
}

WordStudyVersesDrawerContent::~WordStudyVersesDrawerContent()
{
    // Stops a count that is still running when the drawer closes.
    if (_countStream)
        _countStream->cancel();
}

// Counts the verses loaded so far, not the study's total, so the number can grow while the full
// list loads.
int WordStudyVersesDrawerContent::filteredCount() const
{
    if (!_bookFilter)
        return int(_study.occurrences.size());
    return int(std::count_if(_study.occurrences.cbegin(), _study.occurrences.cend(),
                             [this](const WordStudyOccurrence &o) { return o.bookId == *_bookFilter; }));
}

QList<WordStudyOccurrence> WordStudyVersesDrawerContent::shownOccurrences() const
{
    QList<WordStudyOccurrence> shown;
    for (const WordStudyOccurrence &occurrence : _study.occurrences) {
        // The limit applies to matching verses: with a book filter, verses of other books are
        // skipped without using it up.
        if (shown.size() >= _visibleCount)
            break;
        if (!_bookFilter || occurrence.bookId == *_bookFilter)
            shown.append(occurrence);
    }
    return shown;
}

bool WordStudyVersesDrawerContent::_morePending() const { return _visibleCount < filteredCount(); }

QString WordStudyVersesDrawerContent::summaryText() const
{
    const int shown = int(shownOccurrences().size());
    const QString translation = _translationId.toUpper();
    // The book's name is read from its first loaded verse. If none is loaded yet, the loop finds
    // nothing and the unfiltered sentence below is used.
    if (_bookFilter)
        for (const WordStudyOccurrence &occurrence : _study.occurrences)
            if (occurrence.bookId == *_bookFilter)
                return QStringLiteral("Showing %1 of %2 verses in %3 (filtered to %4).")
                    .arg(shown)
                    .arg(filteredCount())
                    .arg(translation, occurrence.bookName);
    // The total is the study's own, not the number loaded: 20 verses shown out of a total of 300
    // read "Showing 20 of 300" even when only 50 have arrived.
    return QStringLiteral("Showing %1 of %2 verses in %3.").arg(shown).arg(_study.totalOccurrences).arg(translation);
}

void WordStudyVersesDrawerContent::_rebuild()
{
    static_cast<KitText *>(_summary)->setText(summaryText());
    // The page is made once and later builds swap widgets inside it. From top to bottom it holds
    // the distribution part, the title, the verses part and a stretch that takes the spare height.
    if (!_page) {
        _page = new DrawerPage;
        auto *column = paddedColumn(_page, QMargins(0, 4, 0, 24), 12);
        _versesTitle = new KitText(QStringLiteral("Verses"), {.font = kitFont(16, 700), .wrap = false});
        column->addWidget(_versesTitle);
        column->addStretch(1);
        replaceScrollPage(*_scroll, _page);
    }
    // Each part is built again only when what it shows changed: a finished load
    // or count often leaves the first page of verses as it was.
    DistributionShape distribution{_distributionCounts, bool(_countStream), _selectedDivision, _bookFilter,
                                   _selectedDivision ? int(_study.occurrences.size()) : 0};
    bool changed = false;
    // An unset shape means the first build. The shape carries the number of verses only while a
    // division is selected, because that division's card takes its book names from them; otherwise
    // newly loaded verses leave the card alone.
    if (!_distributionShape || *_distributionShape != distribution) {
        _distributionShape = std::move(distribution);
        _rebuildDistribution();
        changed = true;
    }
    // The count of verses shows only in the closing line, once no more are pending: a
    // first page whose total grew when the rest of the verses loaded stays as it is.
    const bool more = _morePending();
    VersesShape verses{_loading || _loadingLatinBook, _loadFailed && _study.occurrences.isEmpty(), shownOccurrences(),
                       more ? 0 : filteredCount(), more};
    // With 20 of 50 loaded verses visible, the count slot holds 0. When the list grows to 300 and
    // its first 20 are unchanged, the shapes are equal and the cards stay.
    if (!_versesShape || *_versesShape != verses) {
        _versesShape = std::move(verses);
        _rebuildVerses();
        changed = true;
    }
    // Hidden, the page has no width of its own yet: it is fitted when it shows.
    if (changed && isVisible())
        fitPageToViewportWidth(*_scroll);
}

void WordStudyVersesDrawerContent::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitPageToViewportWidth(*_scroll);
}

void WordStudyVersesDrawerContent::_rebuildDistribution()
{
    QList<QWidget *> part;
    // There are three outcomes: the card when counts are known, a placeholder while the stream
    // runs, and nothing when neither holds.
    if (!_distributionCounts) {
        if (_countStream)
            part.append(distributionPlaceholder());
    } else {
        const CanonDistribution distribution = CanonDistribution::fromCounts(*_distributionCounts);
        part.append(new CanonDistributionCard(
            distribution, _selectedDivision, _bookFilter, [this](BibleCanonDivision d) { tapDivision(d); },
            [this] { clearFilter(); }));
        if (_selectedDivision) {
            // Only books with a loaded verse get a name here.
            QHash<QString, QString> names;
            for (const WordStudyOccurrence &occurrence : _study.occurrences)
                names.insert(occurrence.bookId, occurrence.bookName);
            part.append(new CanonDivisionBooksCard(*_selectedDivision, distribution.booksOf(*_selectedDivision), names,
                                                   _bookFilter, [this](const QString &book) { tapBook(book); }));
        }
    }
    _distributionPart = replacePageWidgets(_page, _distributionPart, 0, part);
}

void WordStudyVersesDrawerContent::_rebuildVerses()
{
    QList<QWidget *> part;
    // Cleared first, since the old list is about to be discarded; it stays null while the spinner
    // or the error text is shown.
    _examples = nullptr;
    if (_loading || _loadingLatinBook) {
        part.append(drawerCentredSpinner(QStringLiteral("Loading verses…")));
    } else if (_loadFailed && _study.occurrences.isEmpty()) {
        part.append(new KitText(QStringLiteral("Couldn't load this word's verses."),
                                {.font = kitFont(13), .colour = &AppColors::textMuted}));
    } else {
        QPointer<WordStudyVersesDrawerContent> self(this);
        _examples = new WordStudyExamplesList(shownOccurrences(), filteredCount(), _morePending(),
                                              [self](const WordStudyOccurrence &tapped) {
                                                  // The study and filter are read at the time of the
                                                  // tap, so verses that loaded after this list was
                                                  // built are passed on too.
                                                  if (self && self->_onVerse)
                                                      self->_onVerse(self->_study, self->_bookFilter, tapped);
                                              });
        part.append(_examples);
        if (_morePending())
            part.append(drawerCentredSpinner({}));
    }
    // The distribution part has zero, one or two widgets, so the title's place is looked up each
    // time: with both cards it is at index 2 and the verses start at 3. The old verses stand after
    // the title, so removing them doesn't shift this index.
    const int afterTitle = static_cast<QVBoxLayout *>(_page->layout())->indexOf(_versesTitle) + 1;
    _versesPart = replacePageWidgets(_page, _versesPart, afterTitle, part);
}

// Loads in two steps so that something can be shown early. A failure in the first step is noted,
// but the second still runs and may bring the verses.
QCoro::Task<> WordStudyVersesDrawerContent::_hydrateOccurrences()
{
    QPointer<WordStudyVersesDrawerContent> self(this);
    WordStudyService &service = WordStudyService::instance();
    bool failed = false;
    try {
        QCoro::Task<QList<WordStudyOccurrence>> first = service.loadFirstOccurrences(_study, kFirstOccurrences);
        QList<WordStudyOccurrence> occurrences = co_await std::move(first);
        if (!self)
            co_return;
        // An empty batch changes nothing, and the spinner goes on until the full load has ended.
        if (!occurrences.isEmpty()) {
            self->_study.occurrences = std::move(occurrences);
            self->_loading = false;
            self->_rebuild();
        }
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    // Not awaited: the counts arrive through signals while the full list loads.
    self->_hydrateDistribution();
    try {
        QCoro::Task<WordStudyResult> full = service.ensureFullOccurrences(self->_study);
        WordStudyResult complete = co_await std::move(full);
        if (!self)
            co_return;
        // Only the verses are taken over; the total and the other fields of the study stay as they
        // were.
        self->_study.occurrences = std::move(complete.occurrences);
    } catch (...) {
        // If the first 50 verses are already in, _loadFailed stays false below, and they remain on
        // show without an error text.
        failed = true;
    }
    if (!self)
        co_return;
    // A failed step ends the spinner: the list keeps what it has.
    self->_loadFailed = failed && self->_study.occurrences.isEmpty();
    self->_loading = false;
    self->_rebuild();
}

void WordStudyVersesDrawerContent::_hydrateDistribution()
{
    // One count at a time: a running stream is cancelled before its pointer is replaced.
    if (_countStream)
        _countStream->cancel();
    _countStream = WordStudyService::instance().streamOccurrenceCountsByBook(_study);
    // Shared by the two handlers, as it must outlive this function. Each update overwrites the one
    // before, and the card sees only the last, once the stream ends.
    auto last = std::make_shared<std::optional<BookCounts>>();
    OccurrenceCountStream *stream = _countStream.get();
    connect(stream, &OccurrenceCountStream::counts, this, [last](const BookCounts &counts) { *last = counts; });
    const auto ended = [this, stream, last] {
        // Ignores a stream that has been replaced, as well as a second ending signal from the same
        // one: after the release below the pointer is null and no longer matches.
        if (_countStream.get() != stream)
            return;
        // Ended without counts: no card, rather than a placeholder that never ends.
        _distributionCounts = *last;
        // This runs inside the stream's own signal, so the object must survive until control
        // returns to the event loop. Releasing it before _rebuild also makes the placeholder go.
        _countStream.release()->deleteLater();
        _rebuild();
    };
    connect(stream, &OccurrenceCountStream::finished, this, ended);
    connect(stream, &OccurrenceCountStream::failed, this, ended);
}

// A second tap on the selected division closes it. The book filter is not touched and stays in
// force until tapBook or clearFilter changes it.
void WordStudyVersesDrawerContent::tapDivision(BibleCanonDivision division)
{
    if (_selectedDivision == division)
        _selectedDivision.reset();
    else
        _selectedDivision = division;
    _rebuild();
}

void WordStudyVersesDrawerContent::tapBook(const QString &bookId)
{
    if (_bookFilter == bookId)
        _bookFilter.reset();
    else
        _bookFilter = bookId;
    // Another filter means another list, so it starts again at one page instead of keeping the
    // count reached by scrolling.
    _visibleCount = kPage;
    // May go on to scan the book and rebuild later; until then the rebuild below shows the verses
    // already loaded for it.
    if (_bookFilter)
        startDetached(_ensureLatinBookOccurrences(*_bookFilter));
    _rebuild();
    _scroll->verticalScrollBar()->setValue(0);
}

void WordStudyVersesDrawerContent::clearFilter()
{
    _selectedDivision.reset();
    _bookFilter.reset();
    _visibleCount = kPage;
    _rebuild();
    _scroll->verticalScrollBar()->setValue(0);
}

void WordStudyVersesDrawerContent::loadMore()
{
    const int filtered = filteredCount();
    // Scroll events keep coming near the end of the page; once everything is visible they must not
    // cause a rebuild.
    if (_visibleCount >= filtered)
        return;
    // Capped at what is there: were a page 20 verses, 40 visible out of 45 would become 45, not
    // 60. If more verses load later, the count goes on from 45.
    _visibleCount = std::min(_visibleCount + kPage, filtered);
    _rebuild();
}

void WordStudyVersesDrawerContent::_replaceOccurrences(QList<WordStudyOccurrence> occurrences)
{
    _study.occurrences = std::move(occurrences);
}

QCoro::Task<> WordStudyVersesDrawerContent::_ensureLatinBookOccurrences(QString bookId)
{
    // Runs only for a study that came with counts per book, and at most once for each book in this
    // drawer.
    if (!_study.bookCounts || _scannedLatinBooks.contains(bookId))
        co_return;
    // Recorded before the first wait, so tapping the same book again during the lookup or the scan
    // doesn't start a second one.
    _scannedLatinBooks.insert(bookId);
    QPointer<WordStudyVersesDrawerContent> self(this);
    std::optional<QString> lemma = _study.lexiconEntry ? _study.lexiconEntry->lemma : std::nullopt;
    std::optional<LatinLemmaStats> stats;
    try {
        QCoro::Task<std::optional<LatinLemmaStats>> looking = LatinLexiconService::instance().lookupStats(lemma);
        stats = co_await std::move(looking);
    } catch (...) {
    }
    // A failed lookup ends like a lemma without statistics: the filter keeps working on the verses
    // already loaded.
    if (!self || !stats)
        co_return;
    QSet<QString> forms;
    QStringList renderings;
    // Forms of a single letter are left out: "et" is searched for, "a" is not. Each form kept goes
    // into the set normalised and into the list as written.
    for (const LatinLemmaStats::Form &form : stats->forms)
        if (form.form.size() >= 2) {
            forms.insert(LatinLexiconService::normalizeLatin(form.form));
            renderings.append(form.form);
        }
    // The spinner starts only here, so a lemma without statistics never makes the list flicker.
    self->_loadingLatinBook = true;
    self->_rebuild();
    QList<WordStudyOccurrence> found;
    try {
        QCoro::Task<QList<WordStudyOccurrence>> scanning =
            WordStudyService::instance().scanVulgateBook(bookId, forms, renderings);
        found = co_await std::move(scanning);
    } catch (...) {
    }
    if (!self)
        co_return;
    // Cleared whether the scan succeeded or threw, otherwise the spinner would never end.
    self->_loadingLatinBook = false;
    // A scan that found nothing leaves the list as it is. Otherwise its result replaces the book's
    // verses: 40 verses with 3 from this book and 12 found give 37 + 12 = 49, the new ones at the
    // end.
    if (!found.isEmpty()) {
        QList<WordStudyOccurrence> merged;
        for (const WordStudyOccurrence &occurrence : self->_study.occurrences)
            if (occurrence.bookId != bookId)
                merged.append(occurrence);
        merged.append(found);
        self->_replaceOccurrences(std::move(merged));
    }
    self->_rebuild();
}

QCoro::Task<> showWordStudyVersesDrawer(QPointer<QWidget> context, WordStudyResult study, QString translationId,
                                        WordStudyVerseOpener onVerse)
{
    BarrierDialogOptions options;
    // An alpha of 0.54 * 255 = 137.7, cut to 137.
    options.barrier = QColor(0, 0, 0, int(0.54 * 255));
    options.barrierLabel = QStringLiteral("Close verses");
    options.transition = std::chrono::milliseconds(220);
    options.curve = QEasingCurve::OutCubic;
    options.slideFrom = QPointF(1.0, 0.0);
    options.fade = false;
    // The drawer keeps to the right edge at full height. A host 1000 wide gives it 480, starting
    // at x = 520; one 500 wide is below the limit and gives 500 * 0.86 = 430, starting at x = 70.
    options.place = [](const QSize &host) {
        const int width = host.width() >= kNarrowBelow ? std::min(kDrawerWidth, host.width())
                                                       : int(host.width() * kNarrowShare);
        return QRect(host.width() - width, 0, width, host.height());
    };
    // The builder owns the study, the translation and the callback, because it outlives this
    // function's arguments once they are moved. It hands copies to the content.
    auto builder = [study = std::move(study), translationId = std::move(translationId),
                    onVerse = std::move(onVerse)](BarrierDialog &dialog) -> QWidget * {
        // The callbacks below may run when the dialog is already gone, so they reach it through a
        // guarded pointer.
        QPointer<BarrierDialog> open(&dialog);
        auto *surface = new DecoratedBox([] {
            BoxDecoration decoration;
            decoration.color = AppColors::surface();
            return decoration;
        });
        // Painted beside the drawer, which then paints straight to the screen.
        new CastShadow(*surface, [] { return QList<BoxShadow>{cardShadow()}; }, {});
        auto *column = flushColumn(surface);
        column->addWidget(new WordStudyVersesDrawerContent(
            study, translationId,
            [open, onVerse](const WordStudyResult &result, const std::optional<QString> &filter,
                            const WordStudyOccurrence &tapped) {
                // The drawer is told to close before the caller's opener runs, so whatever that
                // opens isn't started under an open drawer.
                if (open)
                    open->close();
                if (onVerse)
                    onVerse(result, filter, tapped);
            },
            [open] {
                if (open)
                    open->close();
            }));
        return surface;
    };
    // The dialog's own answer is dropped, as a tapped verse reaches the caller through `onVerse`.
    QCoro::Task<std::optional<QVariant>> showing = showBarrierDialog(context, std::move(builder), std::move(options));
    co_await std::move(showing);
}

} // namespace lectorio
