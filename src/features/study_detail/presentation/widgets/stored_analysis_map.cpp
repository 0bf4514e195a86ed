/*
 * Draws the analysis saved in a note block as an orbit map, or shows a message when the block
 * yields no map. StoredAnalysisMap does the parsing and drawing, and both the sheet and the
 * unfolding card wrap it. The card creates a new map at each unfolding and discards it on folding,
 * so the block it keeps is the lasting state. The sheet builds its content through a callback and
 * its coroutine ends once the sheet's task does.
 */
#include "features/study_detail/presentation/widgets/stored_analysis_map.h"

#include "features/analysis/application/analysis_orbit_graph.h"
#include "features/analysis/application/stored_analysis.h"
#include "features/analysis/presentation/widgets/analysis_orbit_view.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

QWidget *storedAnalysisSheetContent(ModalSheet &sheet, const NoteBlock &block, const QPointer<Router> &router)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("stored-analysis-sheet"));
    auto *column = paddedColumn(content, QMargins(16, 4, 16, 16), 10);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    // The back button's callback holds a guarded pointer rather than the reference, so a tap that
    // arrives after the sheet is destroyed does nothing.
    QPointer<ModalSheet> guard(&sheet);
    auto *back = new DiagramPill(QString(),
                                 {.ink = [] { return AppColors::primary(); }, .icon = QStringLiteral("arrow_back"),
                                  .iconSize = 22, .padX = 4, .padY = 4},
                                 [guard] {
                                     if (guard)
                                         guard->close();
                                 },
                                 content);
    back->setObjectName(QStringLiteral("stored-analysis-back"));
    back->setAccessibleName(QStringLiteral("Back"));
    head->addWidget(back);
    auto *label = new KitText(block.label, {.font = kitFont(16, 700), .wrap = false}, content);
    label->setObjectName(QStringLiteral("stored-analysis-label"));
    head->addWidget(label, 1);
    column->addLayout(head);
    auto *body = new QWidget;
    body->setAutoFillBackground(false);
    auto *bodyColumn = flushColumn(body);
    bodyColumn->addWidget(new StoredAnalysisMap(block, router, body));
    // The stretch takes the spare height, so a map shorter than the scroll area stays at the top
    // instead of being spread over it.
    bodyColumn->addStretch(1);
    auto *scroll = new QScrollArea(content);
    makePlainVerticalScroll(*scroll);
    // The scroll area takes ownership of the body here, which is why the body was created without
    // a parent.
    scroll->setWidget(body);
    scroll->setMinimumHeight(420);
    column->addWidget(scroll, 1);
    return content;
}

} // namespace

// Works in two steps that can each fail: the block must parse into a spec, and the spec must give
// a graph. Exactly one child is created in either case, the map or the message, and message()
// later tells them apart by its type.
StoredAnalysisMap::StoredAnalysisMap(NoteBlock block, QPointer<Router> router, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stored-analysis-map"));
    if (const std::optional<StoredAnalysis> analysis = StoredAnalysis::fromBlock(block))
        _spec = analysis->spec();
    // The spec is kept even if no graph comes of it, so spec() can hold a value while the message
    // is showing.
    if (_spec)
        _graph = buildAnalysisOrbitGraph(*_spec);
    auto *column = flushColumn(this);
    if (_spec && _graph)
        _view = new AnalysisOrbitView(_graph, *_spec, std::move(router), this);
    else
        _view = new RwTabEmpty(kStoredAnalysisUndrawable, this);
    column->addWidget(_view);
}

QString StoredAnalysisMap::message() const
{
    // The cast gives null when the child is the map, and the result is then an empty string.
    const auto *empty = qobject_cast<RwTabEmpty *>(_view);
    return empty ? empty->message() : QString();
}

StoredAnalysisMapCard::StoredAnalysisMapCard(NoteBlock block, QPointer<Router> router, QWidget *parent)
    : QWidget(parent), _block(std::move(block)), _router(std::move(router)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("stored-analysis-card"));
    _column->setContentsMargins(14, 12, 14, 10);
    _column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new KitIcon(QStringLiteral("hub"), 18, [] { return AppColors::primary(); }, this));
    head->addWidget(new KitText(_block.label, {.font = kitFont(14, 700)}, this), 1);
    _column->addLayout(head);
    // _texts is filled alongside the widgets, in the same order, so texts() matches what is on the
    // card. A new text above the button has to be added in both places.
    _texts.push_back(_block.label);
    // A snapshot of blanks only adds neither a widget nor an entry in _texts.
    const QString snapshot = _block.snapshot.trimmed();
    if (!snapshot.isEmpty()) {
        _column->addWidget(new KitText(snapshot, {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); },
                                                  .lineHeight = 1.4},
                                       this));
        _texts.push_back(snapshot);
    }
    // Comes last, so the button sits below the texts; a map added later then falls below the
    // button.
    rebuildToggle();
}

QStringList StoredAnalysisMapCard::texts() const { return _texts; }

// Makes a new pill for the current _expanded value, since its text and icon are passed in at
// construction.
void StoredAnalysisMapCard::rebuildToggle()
{
    // The tap ends in toggle(), which replaces this very button. Deferring the call lets the
    // button's own handler return before that happens.
    auto *button = new DiagramPill(_expanded ? QStringLiteral("Hide word map") : QStringLiteral("Show word map"),
                                   {.ink = [] { return AppColors::primary(); },
                                    .icon = _expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
                                    .padX = 6,
                                    .padY = 6},
                                   [this] { deferCall(this, [this] { toggle(); }); }, this);
    button->setObjectName(QStringLiteral("stored-analysis-toggle"));
    if (_toggle) {
        // The new button takes the old one's place in the column; appending it would put it under
        // a map that is still there.
        replaceLayoutWidget(*_column, _toggle, button);
    } else {
        _column->addWidget(button, 0, Qt::AlignLeft);
    }
    _toggle = button;
    // Needed on later calls: a child created in a card that is already visible starts out hidden.
    _toggle->show();
}

void StoredAnalysisMapCard::toggle()
{
    // Flipped before the button is rebuilt, because rebuildToggle reads it to choose the text and
    // icon.
    _expanded = !_expanded;
    rebuildToggle();
    // _map is cleared at once while the widget itself goes later, so map() is null as soon as the
    // card is folded. On unfolding there is no old map and null is passed.
    discardWidgetLater(std::exchange(_map, nullptr));
    if (_expanded) {
        _map = new StoredAnalysisMap(_block, _router, this);
        _column->addWidget(_map);
        _map->show();
    }
}

void StoredAnalysisMapCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QPainterPath path;
    // Inset by half the pen's width, so the 1 px border is not cut off at the widget's edges.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(path, AppColors::surface());
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawPath(path);
}

// The arguments are taken by value because the coroutine outlives the call that started it. If the
// context widget is already gone, no sheet is opened.
QCoro::Task<> showStoredAnalysisMapSheet(QPointer<QWidget> context, NoteBlock block, QPointer<Router> router)
{
    if (!context)
        co_return;
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(
        context, [block, router](ModalSheet &host) { return storedAnalysisSheetContent(host, block, router); },
        ModalSheetOptions{.background = AppColors::background(), .topRadius = 20, .maxHeightFraction = 0.88});
    // Waits for the sheet to finish and drops its result.
    co_await std::move(sheet);
}

} // namespace lectorio
