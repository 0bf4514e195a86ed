/*
 * Builds a card for each section from freshly read rows, then swaps single cards when the data
 * changes. The section texts, the lists from storedRows() and the first six entries of _sections
 * share one index; the lexicon section comes last and follows its own store. refresh() compares
 * new rows with _shownRows and hands changed sections to replaceSection(), which builds them
 * through section() as the constructor does. _rows keeps guarded pointers to the row widgets, so
 * that a tap or a late commentator link finds its row by key.
 */
#include "features/library/presentation/widgets/library_installed_view.h"

#include "features/library/presentation/widgets/library_installed_row.h"
#include "features/library/presentation/widgets/library_lexicon_section.h"
#include "features/library/presentation/widgets/library_section_card.h"
#include "shared/navigation/router.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/commentators/commentator_directory.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace lectorio {

namespace {

struct SectionText {
    const char *title;
    const char *subtitle;
    const char *emptyText;
};

// The sections read from the download store and the storages, in their order.
constexpr SectionText kStoredSections[] = {
    {"Installed Translations", "Bible text available offline on this device.",
     "No downloadable translations installed yet — your bundled translations still read offline."},
    {"Installed Bible Audio", "Narrated Scripture that plays with no connection.", "No Bible audio downloaded yet."},
    {"Installed Commentaries", "Resources available offline on this device.", "No commentary libraries installed yet."},
    {"Installed Creeds", "Readable offline with bookmarks and recent history.", "No confessional documents installed yet."},
    {"Installed Letters", "Theological correspondence available offline.", "No letter collections installed yet."},
    {"Installed Hymns", "Hymnals readable offline: lyrics, sheet music and scripture refs. Audio downloads per hymn.",
     "No hymnals installed yet."},
};

// Index of the commentaries in kStoredSections and in storedRows(); it has to move with them if
// the order changes.
constexpr qsizetype kCommentarySection = 2;

// The keys of the rows that show a busy mark.
QList<LibraryItemKey> busyKeys(const QList<LibraryInstalledRowData> &rows, const LibraryRemovingSet &removing)
{
    QList<LibraryItemKey> keys;
    for (const LibraryInstalledRowData &row : rows)
        if (removing.contains(row.key))
            keys.push_back(row.key);
    return keys;
}

} // namespace

// _twoColumns reads _inputs and not the moved-from parameter, which works because _inputs is
// declared first in the class and so is initialised first.
LibraryInstalledView::LibraryInstalledView(LibraryInstalledViewInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _twoColumns(_inputs.desktop)
{
    setObjectName(QStringLiteral("LibraryInstalledView"));
    const QList<QList<LibraryInstalledRowData>> rows = storedRows();
    for (qsizetype i = 0; i < rows.size(); ++i)
        _sections.push_back(section(i, rows.at(i)));
    // Filled before whenLoaded() is called below, because _linkCommentators() indexes this list.
    _shownRows = rows;
    const LibraryRemovingSet removing = _inputs.removing;
    _lexicon = new LibraryLexiconSection(
        {.store = _inputs.assetPacks,
         .router = _inputs.router,
         .desktop = _inputs.desktop,
         .isRemoving = [removing](const QString &id) { return removing.contains({LibraryItemKind::lexiconPack, id}); },
         .onRemove = [onRemove = _inputs.onRemove](const QString &id) {
             if (onRemove)
                 onRemove({LibraryItemKind::lexiconPack, id});
         }});
    _sections.push_back(_lexicon);
    CommentatorDirectory::whenLoaded(this, [this] { _linkCommentators(); });

    if (!_twoColumns) {
        auto *column = flushColumn(this, 0);
        for (QWidget *section : _sections)
            column->addWidget(section);
        return;
    }
    auto *columns = flushRow(this, kColumnGap);
    // With seven sections, start 0 takes indexes 0, 2, 4 and 6, and start 1 takes 1, 3 and 5.
    for (int start : {0, 1}) {
        // Columns ignore their contents' natural widths, so both get half.
        auto *holder = new QWidget;
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        holder->setSizePolicy(policy);
        auto *column = flushColumn(holder, 0);
        for (qsizetype i = start; i < _sections.size(); i += 2)
            column->addWidget(_sections.at(i));
        column->addStretch(1);
        columns->addWidget(holder, 1, Qt::AlignTop);
    }
}

QList<QWidget *> LibraryInstalledView::leftColumn() const
{
    QList<QWidget *> column;
    // In the single-column layout the step of 1 returns all sections here, and rightColumn() is
    // empty.
    for (qsizetype i = 0; i < _sections.size(); i += _twoColumns ? 2 : 1)
        column.push_back(_sections.at(i));
    return column;
}

QList<QWidget *> LibraryInstalledView::rightColumn() const
{
    QList<QWidget *> column;
    if (_twoColumns)
        for (qsizetype i = 1; i < _sections.size(); i += 2)
            column.push_back(_sections.at(i));
    return column;
}

QList<QList<LibraryInstalledRowData>> LibraryInstalledView::storedRows() const
{
    // The order has to match kStoredSections. Without a download store the first entry is an empty
    // list and not left out, so the later indexes still fit.
    return {
        _inputs.translations ? installedTranslationRows(*_inputs.translations) : QList<LibraryInstalledRowData>{},
        installedBibleAudioRows(BibleAudioStorageService::instance().manifest()),
        installedCommentaryRows(CommentaryStorageService::instance().manifest()),
        confessionsOnDeviceRows(ConfessionStorageService::instance().manifest()),
        installedLetterRows(LetterStorageService::instance().manifest()),
        installedHymnalRows(HymnStorageService::instance().manifest()),
    };
}

void LibraryInstalledView::refresh(const LibraryRemovingSet &removing)
{
    // The new set goes in first because section() reads _inputs.removing while it builds; the old
    // one is kept to work out which marks were on show.
    const LibraryRemovingSet before = std::exchange(_inputs.removing, removing);
    const QList<QList<LibraryInstalledRowData>> rows = storedRows();
    // Equal rows are not enough to keep a section: when a removal starts, the data can be
    // unchanged while busyKeys() goes from no key to one, and the section is rebuilt.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i) != _shownRows.at(i) || busyKeys(rows.at(i), removing) != busyKeys(_shownRows.at(i), before))
            replaceSection(i, rows.at(i));
    _shownRows = rows;
}

void LibraryInstalledView::replaceSection(qsizetype index, const QList<LibraryInstalledRowData> &rows)
{
    QWidget *old = _sections.at(index);
    // The keys stay on the same control of the same item, wherever its row now stands.
    QWidget *focused = QApplication::focusWidget();
    LibraryInstalledRow *focusedRow = nullptr;
    // Climbs from the focused control to the row around it. Focus in another section can also end
    // at a row, hence the isAncestorOf() test below.
    for (QWidget *at = focused; at && at != old && !focusedRow; at = at->parentWidget())
        focusedRow = qobject_cast<LibraryInstalledRow *>(at);
    // The position within the row is remembered, not the widget, since the new row has controls of
    // its own.
    const qsizetype control = focusedRow ? focusableWithin(focusedRow).indexOf(focused) : -1;
    const std::optional<LibraryItemKey> focusedKey =
        focusedRow && old->isAncestorOf(focusedRow) ? std::optional(focusedRow->data().key) : std::nullopt;

    QWidget *next = section(index, rows);
    _sections[index] = next;
    // Done while the old section still holds its rows. One left in the list would share its key
    // with its replacement and, standing earlier, be the row that openRow() finds.
    _rows.removeIf([old](const QPointer<LibraryInstalledRow> &row) { return !row || old->isAncestorOf(row); });
    // The parent is the view itself in one column and a column holder in two, so the layout is
    // looked up from the old widget.
    auto *box = qobject_cast<QBoxLayout *>(old->parentWidget()->layout());
    replaceLayoutWidget(*box, old, next);
    next->show();
    if (!focusedKey)
        return;
    // The item may be gone, or its row may have fewer controls: with focus on index 1 and one
    // control left, value(1) is null and no focus is set.
    for (LibraryInstalledRow *shown : _rows)
        if (shown && shown->data().key == *focusedKey)
            if (QWidget *target = focusableWithin(shown).value(control))
                target->setFocus(Qt::OtherFocusReason);
}

LibrarySectionCard *LibraryInstalledView::section(qsizetype index, const QList<LibraryInstalledRowData> &rows)
{
    const SectionText &text = kStoredSections[index];
    const QString title = QString::fromUtf8(text.title);
    const QString subtitle = QString::fromUtf8(text.subtitle);
    if (rows.isEmpty())
        return LibrarySectionCard::empty(title, subtitle, QString::fromUtf8(text.emptyText));
    QList<LibraryInstalledRow *> widgets;
    const QPointer<LibraryInstalledView> self(this);
    for (const LibraryInstalledRowData &row : rows) {
        std::function<void()> remove;
        // remove stays empty for a row that can't be removed. It holds copies of the callback and
        // the key, so it doesn't depend on the view.
        if (row.removable)
            remove = [onRemove = _inputs.onRemove, key = row.key] {
                if (onRemove)
                    onRemove(key);
            };
        // The tap passes the key and not the row data, because _linkCommentators() may change the
        // target later; once the view is gone it does nothing.
        widgets.push_back(new LibraryInstalledRow(row, _inputs.removing.contains(row.key), [self, key = row.key] {
            if (self)
                self->openRow(key);
        }, std::move(remove)));
        _rows.push_back(widgets.constLast());
    }
    return new LibrarySectionCard(title, subtitle, installedRowsLayout(_inputs.desktop, widgets));
}

void LibraryInstalledView::_linkCommentators()
{
    // In place: the rows stay the ones a user points at or holds the focus on.
    for (const LibraryInstalledRowData &row : installedCommentaryRows(CommentaryStorageService::instance().manifest())) {
        if (!row.showOpenButton)
            continue;
        // The remembered rows get the same change as the widgets, or the next refresh() would see
        // a difference and replace the whole section.
        for (LibraryInstalledRowData &shown : _shownRows[kCommentarySection])
            if (shown.key == row.key) {
                shown.showOpenButton = true;
                shown.openLocation = row.openLocation;
            }
        for (LibraryInstalledRow *shown : _rows)
            if (shown && shown->data().key == row.key)
                shown->linkTo(row.openLocation);
    }
}

void LibraryInstalledView::openRow(const LibraryItemKey &key) const
{
    for (LibraryInstalledRow *shown : _rows)
        if (shown && shown->data().key == key) {
            openRow(shown->data());
            return;
        }
}

void LibraryInstalledView::openRow(const LibraryInstalledRowData &row) const
{
    if (!_inputs.router)
        return;
    if (row.replaces)
        _inputs.router->go(row.openLocation);
    else
        _inputs.router->push(row.openLocation);
}

} // namespace lectorio
