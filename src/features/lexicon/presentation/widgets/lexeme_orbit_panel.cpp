/*
 * Shows the map of a word and keeps it in step with the cell that supplies the graph.
 * LexemeOrbitWatch holds a lease on the cell of a fixed word or of the selected one, and passes on
 * changes of either as one signal. LexemeOrbitPanel answers that signal with rebuild, which
 * reduces the cell to a LexemeOrbitState and puts the matching widget in its column.
 */
#include "features/lexicon/presentation/widgets/lexeme_orbit_panel.h"

#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/presentation/widgets/lexicon_orbit_map.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_text_button.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

// A watch given a number stays with it; one without a number follows the providers' selection.
LexemeOrbitWatch::LexemeOrbitWatch(LexiconProviders &providers, std::optional<QString> strong, QObject *parent)
    : QObject(parent), _providers(&providers), _strong(std::move(strong))
{
    if (!_strong)
        connect(&providers, &LexiconProviders::selectedStrongChanged, this, [this] {
            follow();
            // Sent in addition to the cell's own signal, because the newly selected word may have
            // a cell that is already filled, or there may be no selection and so no cell.
            Q_EMIT changed();
        });
    follow();
}

LexemeOrbitWatch::~LexemeOrbitWatch() = default;

void LexemeOrbitWatch::follow()
{
    if (!_providers)
        return;
    const std::optional<QString> number = _strong ? _strong : _providers->selectedNumber();
    // The new lease is taken before the old one is released, so when the number is unchanged the
    // cell is never left without a holder in between.
    std::unique_ptr<LexemeOrbitLease> next = number ? _providers->orbits().watch(*number) : nullptr;
    _lease = std::move(next);
    if (!_lease)
        return;
    // Following the same cell again must not connect twice, or each change would be passed on
    // twice.
    connect(&_lease->cell(), &MemoCellSignals::changed, this, &LexemeOrbitWatch::changed, Qt::UniqueConnection);
    // Comes after the connection, so a change raised during priming is not missed.
    _lease->cell().prime();
}

// Null while there is no word to watch; lexemeOrbitState reads that as empty.
LexemeOrbitCell *LexemeOrbitWatch::cell() const { return _lease ? &_lease->cell() : nullptr; }

// The order of the tests decides: an error counts only when no load is running, so a retry shows
// as loading, and a reload hides the earlier value.
LexemeOrbitState lexemeOrbitState(const LexemeOrbitCell *cell)
{
    if (!cell)
        return LexemeOrbitState::empty;
    if (cell->error() && !cell->isLoading())
        return LexemeOrbitState::failed;
    if (cell->isLoading() || !cell->value())
        return LexemeOrbitState::loading;
    const std::optional<OrbitGraphPtr> &graph = *cell->value();
    // A graph with one node has nothing to connect, so the map starts at two nodes.
    if (!graph || !*graph || (*graph)->nodes().size() <= 1)
        return LexemeOrbitState::empty;
    return LexemeOrbitState::ready;
}

// services.providers must not be null, as it is dereferenced here to build the watch.
LexemeOrbitPanel::LexemeOrbitPanel(LexemeMapServices services, std::optional<QString> strong, QWidget *parent)
    : QWidget(parent), _services(services), _strong(std::move(strong)),
      _watch(new LexemeOrbitWatch(*services.providers, _strong, this)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("LexemeOrbitPanel"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(10);
    connect(_watch, &LexemeOrbitWatch::changed, this, &LexemeOrbitPanel::rebuild);
    // The watch did its first follow before the connection above existed, so the first build is
    // made by hand.
    rebuild();
}

void LexemeOrbitPanel::rebuild()
{
    const LexemeOrbitCell *cell = _watch->cell();
    _state = lexemeOrbitState(cell);
    // Only the ready state proves that both layers under value() are filled, so the graph is read
    // in that case alone.
    const OrbitGraphPtr graph = _state == LexemeOrbitState::ready ? **cell->value() : nullptr;
    // The same graph keeps the map, its selection and its trail.
    if (_shown && graph && graph == _graph)
        return;
    // Becomes null in the other states, so a map that gives way to the loading view is built anew
    // even if the same graph returns.
    _graph = graph;
    hideAndDeleteLater(_shown);
    // Both point into the widget just discarded, and only the ready case sets them again.
    _map = nullptr;
    _open = nullptr;
    switch (_state) {
    case LexemeOrbitState::loading:
        _shown = lexiconOrbitLoading(this);
        break;
    case LexemeOrbitState::failed:
        _shown = lexiconOrbitNote(QStringLiteral("The word map could not be built."), this);
        break;
    case LexemeOrbitState::empty:
        _shown = lexiconOrbitNote(QStringLiteral("Nothing to map for this word yet."), this);
        break;
    case LexemeOrbitState::ready: {
        _shown = new QWidget(this);
        auto *column = flushColumn(_shown, 8);
        _map = makeLexiconOrbitMap(
            {.graph = _graph,
             .height = isCompact() ? kCompactHeight : kPageHeight,
             .router = _services.router,
             .translationId = _services.providers->translationId(),
             .rootFootnote = isCompact()
                                 ? QStringLiteral("The Lexicon page has every verse and form.")
                                 : QStringLiteral("The map shows its top renderings and neighbours; the Data tab has them all.")},
            _shown);
        column->addWidget(_map);
        if (isCompact()) {
            // The compact form needs a fixed number, since the optional is read unchecked; "G26"
            // gives the route "/lexicon/G26".
            const QString route = QStringLiteral("/lexicon/") + *_strong;
            _open = new LexiconTextButton(QStringLiteral("Open in Lexicon"), false,
                                          [router = QPointer<Router>(_services.router), route] {
                                              if (router)
                                                  router->push(route);
                                          },
                                          _shown);
            _open->setObjectName(QStringLiteral("LexemeOrbitOpenInLexicon"));
            _open->setIcon(QStringLiteral("open_in_new"));
            column->addWidget(_open, 0, Qt::AlignRight);
        }
        break;
    }
    }
    _column->addWidget(_shown);
    _shown->show();
}

} // namespace lectorio
