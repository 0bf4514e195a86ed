/*
 * Shows one council as a scrolling page of panels beneath a header that stays in place. The
 * constructor listens to the index cell, builds once and starts a read if the cell is still empty;
 * each change of the cell then rebuilds the content. A rebuild picks one of three states: a
 * loading ring, a text for an unknown id, or the full page. The download button's change report
 * also ends in a rebuild, which brings the summary line up to date.
 */
#include "features/councils/presentation/screens/council_screen.h"

#include "features/councils/application/council_labels.h"
#include "features/councils/application/council_offline_pack_service.h"
#include "features/councils/presentation/widgets/council_documents.h"
#include "features/councils/presentation/widgets/council_download_button.h"
#include "features/councils/presentation/widgets/council_panels.h"
#include "features/councils/presentation/widgets/council_terms.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Runs detached, so the cell is held by a guarded pointer and checked before use. The value is
// dropped here, because the screen takes it from the cell when the change signal arrives.
QCoro::Task<> readDossierIndex(QPointer<MemoCell<CouncilIndex>> cell)
{
    if (cell)
        (void)co_await cell->get();
}

} // namespace

CouncilFiguresStrip::CouncilFiguresStrip(const QList<CouncilFigure> &figures, Router *router, DirectoryLookup knownToDirectory,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CouncilFiguresStrip"));
    auto *strip = new QWidget;
    auto *row = flushRow(strip, 8);
    for (const CouncilFigure &figure : figures) {
        // The lookup is tested first because calling an empty std::function throws. Without one,
        // as on this file's own screen, every figure is routed as unknown to the directory.
        const bool known = knownToDirectory && !figure.authorId.isEmpty() && knownToDirectory(figure.authorId);
        _tiles.append(new CouncilFigureTile(figure, figure.routeFor(known), router));
        row->addWidget(_tiles.last());
    }
    row->addStretch(1);
    auto *layout = flushColumn(this);
    layout->addWidget(councilSideScroll(strip, 96));
}

CouncilBacklink::CouncilBacklink(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CouncilBacklink"));
    // Fixed at zero in both directions, in line with the size hint, so a layout gives it no room
    // of its own.
    setFixedSize(0, 0);
}

CouncilScreen::CouncilScreen(QString councilId, Router &router, MemoCell<CouncilIndex> &index, ConnectivityStore &connectivity,
                             QWidget *parent)
    : QWidget(parent), _councilId(std::move(councilId)), _router(&router), _index(&index), _connectivity(&connectivity)
{
    setObjectName(QStringLiteral("CouncilScreen"));
    fillBackground(*this, AppColors::scaffold());
    auto *outer = flushRow(this);
    outer->addStretch(0);
    _column = new QWidget;
    // The column takes the row's width up to 760 pixels and stays centred in a wider window.
    _column->setMaximumWidth(760);
    outer->addWidget(_column, 1);
    outer->setAlignment(_column, Qt::AlignHCenter);
    auto *column = new QVBoxLayout(_column);
    column->setContentsMargins(0, 0, 0, 0);
    // Kept while the page below it is rebuilt: a Back pressed as the index arrives still goes back.
    // A link opens a dossier with nothing under it: its way back is the councils.
    _header = new PageHeader(QStringLiteral("Council"), 28, *_router, QStringLiteral("/councils"));
    column->addWidget(_header);
    // Connected before the read is started, so the change it brings cannot be missed. The header
    // has to exist by now too, since the rebuild sets its title.
    connect(&index, &MemoCellSignals::changed, this, &CouncilScreen::rebuild);
    rebuild();
    if (!index.value())
        startDetached(readDossierIndex(_index));
}

QString CouncilScreen::_missing(const QString &councilId)
{
    return QStringLiteral("No council with the id \"") + councilId + QStringLiteral("\" is in the index.");
}

// Replaces everything under the header and resets what the accessors report, so missing text,
// summary, body and button describe the present state only. It may run any number of times.
void CouncilScreen::rebuild()
{
    // Read before the old content goes, because the scroll area is part of it. The first build,
    // and one that follows the ring or the missing text, starts from 0.
    const int scrolled = _scroll ? _scroll->verticalScrollBar()->value() : 0;
    discardWidgetLater(_content);
    _content = new QWidget;
    auto *layout = new QVBoxLayout(_content);
    layout->setContentsMargins(0, 0, 0, 0);
    _column->layout()->addWidget(_content);
    static_cast<QVBoxLayout *>(_column->layout())->setStretchFactor(_content, 1);
    // These pointed into the discarded content; they stay null in the loading and missing states,
    // so callers of the accessors must expect null.
    _scroll = nullptr;
    _download = nullptr;
    _missingText.clear();
    _summary.clear();
    std::optional<Council> council;
    if (_index && _index->value())
        council = _index->value()->byId(_councilId);
    _title = council ? council->name : QStringLiteral("Council");
    _header->setTitle(_title);
    // An index that has been destroyed counts as loading, just as in isLoading().
    if (!_index || !_index->value()) {
        layout->addStretch(1);
        layout->addWidget(new LoadingRing, 0, Qt::AlignHCenter);
        layout->addStretch(1);
        return;
    }
    if (!council) {
        _missingText = _missing(_councilId);
        auto *text = new KitText(_missingText, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                                .alignment = Qt::AlignHCenter | Qt::AlignTop});
        text->setObjectName(QStringLiteral("CouncilMissing"));
        text->setContentsMargins(24, 24, 24, 24);
        layout->addWidget(text);
        layout->addStretch(1);
        return;
    }
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("CouncilDossierBody"));
    makePlainVerticalScroll(*_scroll);
    _scroll->setWidget(_body(*council));
    layout->addWidget(_scroll, 1);
    fitPageToViewportWidth(*_scroll);
    // Set last, once the page is in place and fitted: a scroll bar clamps its value to its current
    // range, so an earlier call could lose the position.
    _scroll->verticalScrollBar()->setValue(scrolled);
}

// Builds the page from top to bottom in reading order and, on the way, sets the summary and the
// download button for the accessors. The council is only needed during the call, apart from what
// the widgets take from it.
QWidget *CouncilScreen::_body(const Council &council)
{
    auto *page = new QWidget;
    auto *column = paddedColumn(page, QMargins(16, 4, 16, 44), 0);
    // Null is skipped, so a panel builder can return nothing for a part the council lacks and
    // leave no gap.
    const auto add = [column](QWidget *widget) {
        if (widget)
            column->addWidget(widget);
    };
    add(councilDossierHeader(council));
    add(councilQuestionPanel(council));
    add(councilRulingPanel(council));
    add(councilCondemnedPanel(council));
    if (!council.terms.isEmpty())
        add(new CouncilPanel(QStringLiteral("The words it turned on"), councilTermChips(council.terms, _router)));
    add(councilAftermathPanel(council.after));

    // The offline count is read at build time and does not follow later saves by itself; the
    // rebuild asked for by the button below renews it.
    _summary = councilDossierSummary(council, CouncilOfflinePackService::instance().statusFor(council).offline);
    auto *dossier = new QWidget;
    auto *dossierColumn = flushColumn(dossier, 0);
    auto *summary = new KitText(_summary, {.font = kitFont(11.5, 500), .colour = &AppColors::textMuted});
    summary->setObjectName(QStringLiteral("CouncilDossierSummary"));
    dossierColumn->addWidget(summary);
    dossierColumn->addSpacing(4);
    dossierColumn->addWidget(new CouncilDocumentList(council.documents, _router));
    dossierColumn->addSpacing(12);
    // The callback belongs to the button and the deferred call runs later still, so both check
    // that the screen is alive before touching it.
    QPointer<CouncilScreen> self(this);
    _download = new CouncilDownloadButton(council, *_connectivity, [self] {
        // Rebuilt later: the button reporting the change is part of the page.
        if (self)
            deferCall(self.get(), [self] {
                if (self)
                    self->rebuild();
            });
    });
    dossierColumn->addWidget(_download);
    add(new CouncilPanel(QStringLiteral("The dossier"), dossier));

    add(councilCanonsPanel(council));
    // Label, strip and the spacing around them stand or fall together, so a council without
    // figures shows no empty heading.
    if (!council.figures.isEmpty()) {
        column->addSpacing(4);
        add(new CouncilPanelLabel(QStringLiteral("Who was there")));
        column->addSpacing(8);
        add(new CouncilFiguresStrip(council.figures, _router));
        column->addSpacing(14);
    }
    add(councilReceptionNote(council));
    add(councilTopicChips(council.topicIds, _router));
    column->addStretch(1);
    return page;
}

} // namespace lectorio
