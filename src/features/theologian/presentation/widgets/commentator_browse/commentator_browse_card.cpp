/*
 * Builds the browse card and redraws it from the controller's state. The controller's changed
 * signal leads to _rebuild(), which puts together a new body of header, optional number grid and
 * results and hands it to the insights card. Which panels are folded open is kept here in three
 * flags, while book, chapter, verse and page live in the controller. A tap on a chooser changes a
 * flag and rebuilds; a pick folds the panels, rebuilds and then tells the controller.
 */
#include "features/theologian/presentation/widgets/commentator_browse/commentator_browse_card.h"

#include "features/insights/presentation/widgets/insights_card.h"
#include "features/theologian/application/commentator_browse_controller.h"
#include "features/theologian/presentation/widgets/commentator_browse/commentator_browse_views.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

QString entriesLabel(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" entry") : QStringLiteral(" entries"));
}

// With an error the caption stays empty, since the results below show the error text as their
// note.
QString captionOf(const CommentatorBrowseController &controller)
{
    if (controller.error())
        return {};
    if (!controller.source())
        return QStringLiteral("Pick a book they wrote on, then a chapter");
    return *controller.source() == CommentatorBrowseSource::installed ? QStringLiteral("Reading the downloaded commentary")
                                                                      : QStringLiteral("Streamed online");
}

} // namespace

CommentatorBrowseCard::CommentatorBrowseCard(Commentator commentator, QList<CanonBook> books,
                                             std::optional<QString> initialBook,
                                             std::function<void(const CommentatorEntry &)> onOpen,
                                             CommentatorBrowse browse, QWidget *parent)
    : QWidget(parent), _books(std::move(books)), _onOpen(std::move(onOpen)),
      _controller(new CommentatorBrowseController(std::move(commentator), std::move(browse), std::move(initialBook), this)),
      _card(new InsightsCard(QStringLiteral("Browse their commentary"), std::nullopt, new QWidget))
{
    setObjectName(QStringLiteral("CommentatorBrowseCard"));
    auto *column = flushColumn(this);
    column->addWidget(_card);
    // Connected before loadChapters(), so no change the load reports is missed. The first
    // _rebuild() gives the card a body before the load begins.
    connect(_controller, &CommentatorBrowseController::changed, this, [this] { _rebuild(); });
    _rebuild();
    _controller->loadChapters();
}

// Runs before the QWidget base destructor deletes children, so the controller is disposed while
// the card's own members still exist.
CommentatorBrowseCard::~CommentatorBrowseCard() { _controller->dispose(); }

QString CommentatorBrowseCard::bookName() const
{
    const std::optional<QString> &book = _controller->book();
    if (!book)
        return QStringLiteral("Commentary");
    for (const CanonBook &canon : _books)
        if (canon.id == *book)
            return canon.name;
    return *book;
}

void CommentatorBrowseCard::_closePanels()
{
    _booksOpen = false;
    _chapterGridOpen = false;
    _verseGridOpen = false;
}

// Expects one of the three panel flags by reference. The new state is worked out first because
// _closePanels() clears that same flag: with _booksOpen true, open becomes false and the picker
// folds. Read afterwards, the flag would be false each time and the picker could never be closed
// by its toggle.
void CommentatorBrowseCard::_toggle(bool &panel)
{
    const bool open = !panel;
    _closePanels();
    panel = open;
    _rebuild();
}

QWidget *CommentatorBrowseCard::_header()
{
    auto *header = new DecoratedBox([] {
        return BoxDecoration{.color = withAlpha(AppColors::primary(), 0.12),
                             .borderColor = withAlpha(AppColors::primary(), 0.35),
                             .radii = CornerRadii::all(10)};
    });
    header->setObjectName(QStringLiteral("CommentatorBrowseHeader"));
    auto *column = paddedColumn(header, QMargins(12, 10, 12, 12), 10);
    auto *title = new QHBoxLayout;
    title->addWidget(new KitText(bookName(), {.font = kitFont(16, 700), .wrap = false}), 1);
    title->addWidget(new CommentatorBrowseBooksToggle(_booksOpen, [this] { _toggle(_booksOpen); }));
    column->addLayout(title);
    if (_booksOpen)
        column->addWidget(new CommentatorBrowseBooks(_books, _controller->commentator(), _controller->book(),
                                                     [this](const QString &id) {
                                                         // The panels fold before the controller hears of the
                                                         // pick, so whatever it reports next is drawn with
                                                         // the picker closed.
                                                         _closePanels();
                                                         _rebuild();
                                                         _controller->pickBook(id);
                                                     }));
    auto *fields = new QHBoxLayout;
    fields->setSpacing(10);
    // The verse field depends on entries() and not on filtered(), so a verse filter that matches
    // nothing still leaves the field open for another choice.
    const bool chaptersKnown = !_controller->chapters().isEmpty();
    const bool versesKnown = !_controller->entries().isEmpty();
    // A field opens its grid and closes the other one; with nothing to pick it is disabled.
    const auto locationField = [this](const QString &label, const QString &value, bool known, bool &grid,
                                      bool &otherGrid) {
        std::function<void()> onTap;
        // The handler outlives this call, yet its captured references stay valid, because grid and
        // otherGrid are bound to the card's member flags and not to locals.
        if (known)
            onTap = [this, &grid, &otherGrid] {
                // Only the two grid flags change here, so an open book picker stays open beside a
                // number grid. Opening the picker through _toggle() does close both grids.
                otherGrid = false;
                grid = !grid;
                _rebuild();
            };
        auto *field = new PassageLocationField(label, value, std::move(onTap), grid);
        field->setEnabled(known);
        return field;
    };
    _chapterField = locationField(
        QStringLiteral("Chapter"), _controller->chapter() ? QString::number(*_controller->chapter()) : QStringLiteral("—"),
        chaptersKnown, _chapterGridOpen, _verseGridOpen);
    _verseField = locationField(
        QStringLiteral("Verse"), _controller->verse() ? QString::number(*_controller->verse()) : QStringLiteral("All"),
        versesKnown, _verseGridOpen, _chapterGridOpen);
    fields->addWidget(_chapterField, 1);
    fields->addWidget(_verseField, 1);
    column->addLayout(fields);
    return header;
}

// Replaces the whole body instead of updating it in place. The field, grid and results pointers
// are assigned anew on each run, so one taken from an accessor earlier must not be kept across a
// rebuild.
void CommentatorBrowseCard::_rebuild()
{
    // Counts all filtered entries, not those on the current page: seven matches give "7 entries"
    // while the results show one page of them.
    const qsizetype shown = _controller->filtered().size();
    _card->setScopeLabel(shown > 0 ? std::optional<QString>(entriesLabel(shown)) : std::nullopt);
    _card->setCaption(captionOf(*_controller));
    _card->setHint(shown > 0 ? std::optional<QString>(QStringLiteral("Tap to read")) : std::nullopt);

    auto *body = new QWidget;
    auto *column = flushColumn(body, 10);
    column->addWidget(_header());
    // The previous grid belonged to the replaced body, so the pointer is cleared and stays null
    // unless a grid is open. At most one of the two grids is open, as opening either clears the
    // other's flag.
    _grid = nullptr;
    if (_chapterGridOpen) {
        auto *grid = new NumberChipGrid(_controller->chapters(), _controller->chapter(), [this](std::optional<int> n) {
            _closePanels();
            _rebuild();
            // A chapter pick without a number is ignored, as chapters have no "All" choice.
            if (n)
                _controller->pickChapter(*n);
        });
        column->addWidget(grid);
        _grid = grid;
    }
    if (_verseGridOpen) {
        auto *grid = new NumberChipGrid(
            _controller->versesWithEntries(), _controller->verse(),
            [this](std::optional<int> n) {
                _closePanels();
                _rebuild();
                // Unlike the chapter grid, an empty value is passed on: it stands for "All" and
                // lifts the verse filter.
                _controller->pickVerse(n);
            },
            QStringLiteral("All"));
        column->addWidget(grid);
        _grid = grid;
    }
    _results = new CommentatorBrowseResults(*_controller, bookName(), _onOpen);
    column->addWidget(_results);
    _card->setBody(body);
}

} // namespace lectorio
