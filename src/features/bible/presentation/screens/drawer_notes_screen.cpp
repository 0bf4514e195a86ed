/*
 * Lists the study notes by latest change, a page at a time, with a tap to open and a button to
 * delete. Scrolling near the end starts a single-shot timer; when it fires, the visible count
 * grows and the list is built again. Store changes lead to the same rebuild, which replaces the
 * scroll area's whole widget and puts the scroll position back. Deleting asks first in a
 * coroutine, which must check that the page still exists once the answer comes.
 */
#include "features/bible/presentation/screens/drawer_notes_screen.h"

#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/bible_location_navigation.h"
#include "features/bible/presentation/screens/drawer_history_labels.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "services/study/bible_study_store.h"
#include "services/study/notes/note_document_text.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/shell/hideable_header.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/drawer_utility_empty_state.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// The greatest length of a snippet, its three dots included.
constexpr int kSnippetLimit = 120;

// One note with its opening area and its delete button side by side, so each has its own tap
// target. The class declares no Q_OBJECT, and noteRows() finds its instances by object name, so
// that name must stay the same in both places.
class NoteRow final : public QWidget {
public:
    NoteRow(const StudyNote &note, const QString &reference, std::function<void()> onOpen, std::function<void()> onDelete)
    {
        setObjectName(QStringLiteral("DrawerNoteRow"));
        auto *row = paddedRow(this, QMargins(0, 12, 0, 12), 8);
        auto *open = new TapSurface(std::move(onOpen));
        open->setObjectName(QStringLiteral("DrawerNoteOpen"));
        auto *column = flushColumn(open, 3);
        column->addWidget(new KitText(note.title, {.font = kitFont(15, 700)}));
        column->addWidget(new KitText(reference, {.font = kitFont(13, 600), .colour = &AppColors::primary}));
        column->addWidget(new KitText(noteSnippet(plainTextProjection(note.content)),
                                      {.font = kitFont(13), .colour = &AppColors::textSecondary, .maxLines = 2}));
        row->addWidget(open, 1, Qt::AlignTop);
        auto *remove = new RoundIconButton(QStringLiteral("delete_outline"), 22, 40, QStringLiteral("Delete note"), true,
                                           std::move(onDelete));
        remove->setObjectName(QStringLiteral("DrawerNoteDelete"));
        row->addWidget(remove, 0, Qt::AlignTop);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A divider one pixel high along the bottom edge: in a row 80 high it starts at y 79. The
        // bottom padding of 12 keeps it clear of the text.
        QPainter(this).fillRect(QRectF(0, height() - 1, width(), 1), withAlpha(AppColors::border(), 0.7));
    }
};

// Works on its own copy. Notes changed at the same time keep the store's order, so a rebuild does
// not shuffle them.
QList<StudyNote> newestNotes(QList<StudyNote> notes)
{
    std::stable_sort(notes.begin(), notes.end(),
                     [](const StudyNote &a, const StudyNote &b) { return a.updatedAt > b.updatedAt; });
    return notes;
}

} // namespace

QString noteSnippet(const QString &plainText)
{
    QString line = plainText;
    // Line breaks become spaces before the trim, so blank lines at either end vanish as well.
    // Inside the text two breaks in a row leave two spaces.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line = line.trimmed();
    // A text of exactly 120 characters stays whole; one of 121 is cut to 117 plus the dots, again
    // 120.
    if (line.size() > kSnippetLimit)
        return line.left(kSnippetLimit - 3) + QStringLiteral("...");
    return line;
}

DrawerNotesScreen::DrawerNotesScreen(BibleStudyStore &study, Router &router, BottomNavVisibilityStore &visibility,
                                     QWidget *parent)
    : QWidget(parent), _study(study), _router(&router), _scroll(new QScrollArea), _loadTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("DrawerNotesScreen"));
    _loadTimer->setSingleShot(true);
    _loadTimer->setInterval(kLoadMoreMs);
    // The count must grow before the rebuild that reads it, and clearing _loading lets the next
    // scroll ask for another page.
    connect(_loadTimer, &QTimer::timeout, this, [this] {
        _visibleCount += kPageSize;
        _loading = false;
        rebuild();
    });

    auto *tour = new FeatureTourButton(FeatureTour::studies, true, &router);
    auto *header = new HideableHeader(new PageHeader(QStringLiteral("Studies"), 28, router, nullptr, tour), visibility);
    _scroll->setObjectName(QStringLiteral("DrawerNotesList"));
    makeFramelessVerticalScroll(*_scroll);
    _scroll->viewport()->setAutoFillBackground(false);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &DrawerNotesScreen::onScroll);

    auto *layout = flushColumn(this, 0);
    layout->addWidget(header);
    layout->addWidget(_scroll, 1);
    connect(&_study, &BibleStudyStore::changed, this, &DrawerNotesScreen::rebuild);
    rebuild();
}

QString DrawerNotesScreen::deletePrompt(const QString &referenceLabel)
{
    return QStringLiteral("Delete your note on ") + referenceLabel + QStringLiteral("? This can't be undone.");
}

QString DrawerNotesScreen::referenceLabel(const StudyNote &note) const
{
    return referenceForPassage(_study, note.passageId);
}

void DrawerNotesScreen::rebuild()
{
    const QList<StudyNote> notes = newestNotes(_study.notes());
    // Swapping the list's content is no scroll of the user's.
    const QSignalBlocker quiet(_scroll->verticalScrollBar());
    const int scrolled = _scroll->verticalScrollBar()->value();
    // The placeholder is a child of the box in the scroll area. Deleting it takes it out of that
    // box, and the box itself goes when setWidget() replaces it.
    delete _empty;
    _empty = nullptr;
    if (notes.isEmpty()) {
        // With no column, onScroll() returns early and the row queries report nothing.
        _listColumn = nullptr;
        _empty = new DrawerUtilityEmptyState(QStringLiteral("No notes saved yet."));
        auto *box = new QWidget;
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(20, 12, 20, 12);
        boxLayout->addWidget(_empty);
        boxLayout->addStretch(1);
        _scroll->setWidget(box);
        // Has to come after setWidget(), because QScrollArea turns the widget's background fill on
        // when it takes it.
        box->setAutoFillBackground(false);
        return;
    }
    // _visibleCount can run past the end, since it grows by whole pages and notes can be deleted.
    // A count of 40 with 25 notes shows 25 and no loading row.
    const int shown = std::clamp(_visibleCount, 0, int(notes.size()));
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("DrawerNotesColumn"));
    auto *columnLayout = new QVBoxLayout(column);
    const QMarginsF inset = shellContentPadding(ShellMetrics::of(this), 12, 20, 12, 20);
    columnLayout->setContentsMargins(int(inset.left()), int(inset.top()), int(inset.right()), int(inset.bottom()));
    columnLayout->setSpacing(0);
    QPointer<DrawerNotesScreen> self(this);
    for (int i = 0; i < shown; ++i) {
        // Copied for the callbacks below, which outlive the local list.
        const StudyNote note = notes.at(i);
        columnLayout->addWidget(new NoteRow(
            note, referenceLabel(note),
            [self, passageId = note.passageId] {
                if (self && self->_router)
                    openBibleForPassage(*self->_router, self->_study, passageId);
            },
            [self, note] {
                if (self)
                    startDetached(self->confirmDeleteNote(note));
            }));
    }
    // Present as long as notes remain unshown, not just while the timer runs, so a reader who
    // reaches the end finds the ring already there.
    if (shown < notes.size()) {
        auto *loadingRow = new QWidget;
        loadingRow->setObjectName(QStringLiteral("DrawerNotesLoadingRow"));
        auto *rowLayout = new QHBoxLayout(loadingRow);
        rowLayout->setContentsMargins(0, 16, 0, 16);
        rowLayout->addWidget(listLoadingRing(22), 0, Qt::AlignCenter);
        columnLayout->addWidget(loadingRow);
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading its rows.
    columnLayout->addStretch(1);
    _listColumn = column;
    // The scroll area deletes the widget it held before, and the old rows with it, so _listColumn
    // is pointed at the new column first.
    _scroll->setWidget(column);
    column->setAutoFillBackground(false);
    // The bar limits the value to its range, so a position beyond the end of a shorter list lands
    // at its end.
    _scroll->verticalScrollBar()->setValue(scrolled);
}

int DrawerNotesScreen::noteRowCount() const { return int(noteRows().size()); }

QList<QWidget *> DrawerNotesScreen::noteRows() const
{
    QList<QWidget *> rows;
    // Direct children are enough, as the rows sit straight in the column's layout.
    if (_listColumn)
        for (QWidget *child : _listColumn->findChildren<QWidget *>(QStringLiteral("DrawerNoteRow"), Qt::FindDirectChildrenOnly))
            rows.append(child);
    return rows;
}

bool DrawerNotesScreen::loadingRowShown() const
{
    return _listColumn && _listColumn->findChild<QWidget *>(QStringLiteral("DrawerNotesLoadingRow"));
}

QString DrawerNotesScreen::emptyText() const
{
    // The cast holds because rebuild() puts nothing but a DrawerUtilityEmptyState or null into
    // _empty.
    return _empty ? static_cast<DrawerUtilityEmptyState *>(_empty)->text() : QString();
}

void DrawerNotesScreen::onScroll()
{
    QScrollBar *bar = _scroll->verticalScrollBar();
    // One page at a time: scroll events that arrive while the timer runs are dropped.
    if (!_listColumn || _loading)
        return;
    // Loading starts ahead of the very end. If kNearEnd were 200 and the maximum 1000, any value
    // from 800 on would trigger it. When the content fits, the maximum is 0 and the condition
    // holds at once.
    if (bar->value() >= bar->maximum() - kNearEnd)
        loadMore();
}

void DrawerNotesScreen::loadMore()
{
    // Set together with the timer start; the timeout handler clears it.
    _loading = true;
    _loadTimer->start();
}

// Takes the note by value, since the row and callback it came from may be replaced by a rebuild
// while the dialog is open.
QCoro::Task<> DrawerNotesScreen::confirmDeleteNote(StudyNote note)
{
    QPointer<DrawerNotesScreen> self(this);
    const QString label = referenceLabel(note);
    QCoro::Task<std::optional<int>> asking =
        showAlertDialog(this, QStringLiteral("Delete note"), deletePrompt(label),
                        {{QStringLiteral("Cancel")}, {QStringLiteral("Delete"), AlertAction::Tone::destructive}});
    const std::optional<int> choice = co_await std::move(asking);
    // The page is checked before any member is used. Delete is the second action, index 1; Cancel
    // gives another index and an answer of nullopt also differs from 1, so both end here.
    if (!self || choice != 1)
        co_return;
    // The list is not touched here; it follows when the store signals its change.
    QCoro::Task<> removing = self->_study.removeNote(note.id);
    co_await std::move(removing);
}

} // namespace lectorio
