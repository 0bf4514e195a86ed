/*
 * Shows how the editions read a chapter, as a matrix or a family map with notes below, in a card
 * that follows its scope. The card goes through its states in order: whole book, verse scan
 * pending, no verses, comparison pending or failed, and last the comparison itself. Only that last
 * state makes a body, and while it stays in view later comparisons go into the same one, so the
 * chosen tab lasts. The body builds everything below its tabs again for each comparison or tab
 * change, then emits a signal from which the card renews its hint.
 */
#include "features/insights/presentation/widgets/editions_card.h"

#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/navigation/bible_location_navigation.h"
#include "features/insights/application/edition_family_orbit.h"
#include "features/insights/application/edition_matrix.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/application/insights_text.h"
#include "features/insights/presentation/widgets/edition_family_orbit_panel.h"
#include "features/insights/presentation/widgets/edition_matrix_parts.h"
#include "features/insights/presentation/widgets/edition_text_basis_notes_view.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/tagged_text_missing.h"
#include "features/insights/presentation/widgets/variation_readings_list.h"
#include "constants/edition_profiles.h"
#include "services/insights/book_term_scan.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

const QString kEditionsTitle = QStringLiteral("Editions");

} // namespace

EditionsBody::EditionsBody(std::shared_ptr<const EditionWitnesses> comparison, int chapter, QList<int> verses,
                           std::function<void(const QString &)> openEdition, EditionNoteOpener openNote,
                           QWidget *parent)
    : QWidget(parent), _openEdition(std::move(openEdition)), _openNote(std::move(openNote)),
      _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("EditionsBody"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(12);
    setComparison(std::move(comparison), chapter, std::move(verses));
}

// The comparison must not be null, since building reads through it. Each call builds the content
// again, even for an equal comparison.
void EditionsBody::setComparison(std::shared_ptr<const EditionWitnesses> comparison, int chapter, QList<int> verses)
{
    _comparison = std::move(comparison);
    _chapter = chapter;
    _verses = std::move(verses);
    _build();
}

void EditionsBody::setShowMap(bool showMap)
{
    if (_showMap == showMap)
        return;
    // The choice is kept apart from whether a map can be shown: if a later comparison offers none
    // the matrix appears, and the map comes back with the next one that does.
    _showMap = showMap;
    _build();
}

// Needs a contested verse and at least three candidates. The shown verses are set while building,
// so the answer belongs to the latest build.
bool EditionsBody::mapOffered() const
{
    return !_shown.isEmpty() && editionFamilyCandidates(*_comparison).size() >= 3;
}

void EditionsBody::_build()
{
    const EditionWitnesses &comparison = *_comparison;
    const QList<EditionWitness> rows = editionAvailableRows(comparison);
    const QList<int> contested = editionContestedVerses(comparison);
    // Set before the tabs and the content, which both ask whether the map is offered. A list
    // shorter than the column limit is taken whole.
    _shown = contested.mid(0, kEditionMatrixColumns);
    // These pointers and rows belong to the content about to go, so they are cleared first and no
    // accessor hands out a widget awaiting deletion.
    _map = nullptr;
    _notes = nullptr;
    _rows.clear();
    _line.clear();
    _notComparedLine.clear();
    _unreadLine.clear();
    _opensEditions = false;
    // Deletion is deferred because a handler of one of the old widgets may still be running when
    // the rebuild starts.
    hideAndDeleteLater(_content);
    _content = new QWidget(this);
    _column->addWidget(_content);
    auto *column = flushColumn(_content, 12);
    _showTabs(!rows.isEmpty() && !_shown.isEmpty() && mapOffered());
    _fill(*column, comparison, rows, contested);
    // Shown in the turn it replaces the last: a press meanwhile finds it.
    _content->show();
    // Emitted last, when the new content is in place and it is settled whether anything in it
    // opens an edition.
    Q_EMIT built();
}

// The tabs stay while the map is offered: a tap marks its tab and only what is below them is built again.
void EditionsBody::_showTabs(bool offered)
{
    if (!offered) {
        hideAndDeleteLater(_tabs);
        _tabs = nullptr;
        return;
    }
    // The existing tabs are only marked: a tap on them leads here through setShowMap, so replacing
    // them would remove the widget whose callback is running.
    if (_tabs) {
        _tabs->setSelected(showingMap());
        return;
    }
    _tabs = new SegmentedTabs({{.value = false, .label = QStringLiteral("Matrix"), .icon = {},
                                .semanticLabel = QStringLiteral("Matrix tab")},
                               {.value = true, .label = QStringLiteral("Family map"), .icon = {},
                                .semanticLabel = QStringLiteral("Family map tab")}},
                              showingMap(), [this](const QVariant &value) { setShowMap(value.toBool()); }, this);
    _tabs->setObjectName(QStringLiteral("EditionsTabs"));
    // The content is already in the column, so index 0 puts the tabs above it.
    _column->insertWidget(0, _tabs);
    _tabs->show();
}

// Fills a fresh column from top to bottom. Each sentence shown is also kept in a member, so the
// accessors return the text on screen.
void EditionsBody::_fill(QVBoxLayout &column, const EditionWitnesses &comparison, const QList<EditionWitness> &rows,
                         const QList<int> &contested)
{
    // With no edition available the note stands alone, and the legend, notes and readings are left
    // out.
    if (rows.isEmpty()) {
        _line = QStringLiteral("The Greek and Hebrew editions are fetched on demand — connect, or download them "
                               "from the Library, to compare readings.");
        column.addWidget(new InsightsCardNote(_line));
        return;
    }
    const bool single = _verses.size() == 1;
    const bool map = showingMap();
    if (!_shown.isEmpty()) {
        if (map) {
            _map = new EditionFamilyOrbitPanel(_comparison, _chapter, _openEdition);
            column.addWidget(_map);
            _opensEditions = true;
        } else {
            auto *matrix = new QWidget;
            matrix->setObjectName(QStringLiteral("EditionMatrix"));
            auto *lines = flushColumn(matrix, 0);
            lines->addWidget(editionMatrixHeader(_chapter, _shown));
            for (const EditionWitness &row : rows) {
                QWidget *line = editionMatrixRow(row, _shown, _openEdition);
                _rows.push_back(line);
                // One row with a profile is enough for the card's hint; the map branch sets the
                // flag without looking at the rows.
                _opensEditions = _opensEditions || editionProfileFor(row.id).has_value();
                lines->addWidget(line);
            }
            column.addWidget(matrix);
        }
        _line = editionMatrixSummary(int(contested.size()), int(_verses.size()), int(_shown.size()));
        column.addWidget(new KitText(_line, {.font = kitFont(11), .colour = &AppColors::textMuted}));
    } else {
        // No contested verse means there are no columns to draw, so one sentence replaces the
        // matrix.
        _line = editionAlikeLine(int(rows.size()), int(_verses.size()));
        column.addWidget(new KitText(_line, {.font = kitFont(12.5), .colour = &AppColors::textSecondary}));
    }
    // One edition alone is compared with nothing: no key to its marks.
    if (!map && (!_shown.isEmpty() || rows.size() > 1))
        column.addWidget(new EditionWitnessesLegend(editionBaseLabel(comparison), rows));
    _unreadLine = editionUnreadLine(comparison);
    if (!_unreadLine.isEmpty())
        column.addWidget(new KitText(_unreadLine, {.font = kitFont(11), .colour = &AppColors::textMuted}));
    if (!comparison.notCompared.isEmpty()) {
        _notComparedLine = QStringLiteral("Not compared here \u2014 ") +
                           comparison.notCompared.join(QStringLiteral("; ")) + QLatin1Char('.');
        column.addWidget(new KitText(_notComparedLine, {.font = kitFont(11), .colour = &AppColors::textMuted}));
    }
    for (const EditionWitness &row : rows)
        if (row.id == QLatin1String("dss"))
            column.addWidget(new EditionScrollsLine(row, _verses));
    // A single verse in view is listed itself, contested or not, with up to 12 rows; otherwise the
    // contested verses shown are listed, with up to 6. With only verse 3 in view and nothing
    // contested, the notes still get verse 3.
    const QList<int> listed = single ? _verses : _shown;
    const int limit = single ? 12 : 6;
    if (!map && !comparison.textBasis.isEmpty()) {
        // The callback holds its own copies of book and chapter, so it opens the place these notes
        // were built for.
        _notes =
            new EditionTextBasisNotesView({.basis = comparison.textBasis,
                                           .bookId = comparison.bookId,
                                           .chapter = _chapter,
                                           .verses = _verses,
                                           .firstVerses = listed,
                                           .maxRows = limit},
                                          [open = _openNote, book = comparison.bookId, chapter = _chapter](int verse) {
                                              // The opener is optional and empty by default;
                                              // calling an empty std::function would throw.
                                              if (open)
                                                  open(book, chapter, verse);
                                          });
        column.addWidget(_notes);
    }
    if (!comparison.readings.isEmpty() && !_shown.isEmpty()) {
        auto *readings = new VariationReadingsList(comparison.readings, _chapter, listed, limit,
                                                   !comparison.readings.isNewTestament());
        // A hidden list takes no spacing in the column, where an empty visible one would leave a
        // gap.
        readings->setVisible(!readings->isEmpty());
        column.addWidget(readings);
    }
}

EditionsCard::EditionsCard(InsightsProviders &providers, Router *router, TranslationStore *translations,
                           InsightsScope scope, QString scopeLabel, QWidget *parent)
    : EditionCardFrame(providers, router, translations, std::move(scope), std::move(scopeLabel), kEditionsTitle, parent)
{
    setObjectName(QStringLiteral("EditionsCard"));
    // Called here and not left to the base constructor, where a virtual call would not yet reach
    // this class's override.
    _show();
}

// Brings the card to the state its data allows, and may run again at any time. Each branch that
// shows something other than the comparison clears the body pointer: setBody only schedules the
// old body's deletion, so the pointer would otherwise still lead to a body that has left the card,
// and the next comparison would go into it.
void EditionsCard::_show()
{
    // The book's footnote names the editions its matrix compares.
    const bool hebrew = BookTermScan::sourceFor(scope().bookId()) == QLatin1String("TAHOT");
    if (showBookScope(
            hebrew ? QStringLiteral("WLC · Miqra · Aleppo · Targums · Septuagint — from the Library")
                   : QStringLiteral("TR · Byzantine · SBLGNT · SR — from the Library"),
            QStringLiteral("Switch to a chapter to compare how the Greek and Hebrew editions read its verses."))) {
        _body.clear();
        return;
    }
    // The hint waits for a row or a map that opens an edition.
    frameChapter(QStringLiteral("Editions compared · scrolls by what they preserve · on demand"), QString());
    card()->setHint(std::nullopt);
    const int chapter = *scope().chapter();
    MemoCell<BookTermScan> &scan = watch().scan(scope().bookId());
    // Only a scan with neither value nor error is pending. A failed one goes on with an empty
    // verse list and ends at the missing text message below.
    if (!scan.value() && !scan.error()) {
        _body.clear();
        card()->setBody(new InsightsCardLoading);
        return;
    }
    const QList<int> verses = scan.value() ? scan.value()->versesIn(chapter) : QList<int>();
    if (verses.isEmpty()) {
        _body.clear();
        // The chapter's verses come from the book's tagged text.
        card()->setBody(taggedTextMissing(watch().providers().packs(), scope().bookId(), QStringLiteral("Editions"),
                                          [this] { _show(); }));
        return;
    }
    MemoCell<EditionWitnesses> &cell = watch().witnesses(scope().bookId(), chapter, translationId(), verses);
    // The value is tested before the error, so a comparison at hand is shown even if an error is
    // set as well.
    if (!cell.value()) {
        _body.clear();
        card()->setBody(
            cell.error() ? static_cast<QWidget *>(new InsightsCardNote(QStringLiteral("Editions unavailable offline.")))
                         : new InsightsCardLoading);
        return;
    }
    // The body shares ownership of a copy, so what it shows does not depend on the cell keeping
    // its value.
    auto comparison = std::make_shared<const EditionWitnesses>(*cell.value());
    // The update in place emits the built signal, which restores the hint cleared above.
    if (_body) {
        _body->setComparison(std::move(comparison), chapter, verses);
        return;
    }
    // The router is held weakly: if it is gone when a note is pressed, nothing happens.
    _body = new EditionsBody(std::move(comparison), chapter, verses, editionOpener(),
                             [router = QPointer<Router>(router())](const QString &book, int chapter, int verse) {
                                 if (router)
                                     openBibleAt(*router, book, chapter, verse,
                                                 {.drawerTab = QStringLiteral("interlinear"), .openDrawer = true});
                             });
    const auto hint = [this, body = _body.data()] {
        // A replaced body lives on until its deferred deletion; the comparison stops it from
        // changing the hint of whatever followed it.
        if (body == _body)
            card()->setHint(body->opensEditions() ? std::optional(QStringLiteral("Tap an edition")) : std::nullopt);
    };
    connect(_body, &EditionsBody::built, this, hint);
    // The body's constructor has already built once, before the connection existed, so the first
    // hint is set by hand.
    hint();
    card()->setBody(_body);
}

} // namespace lectorio
