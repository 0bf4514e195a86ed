/*
 * Shows one stored passage with its text, a mode toolbar and the view of the chosen mode. The
 * first show event fixes the layout and runs refresh, which builds the content when there is none
 * and on later store changes updates title, text and map links in place. A mode change replaces
 * just the mode view; crossing the desktop width replaces the toolbar too. The screen owns the
 * flow animation and the selection, so both outlive the map view that borrows them. The map view
 * draws the selection bar on desktop, the screen draws it otherwise.
 */
#include "features/study_detail/presentation/screens/diagram_screen.h"

#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_tab.h"

#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/note_icon_button.h"
#include "features/study/presentation/widgets/study_passage_text.h"
#include "features/study_detail/presentation/widgets/analysis_launchers.h"
#include "features/study_detail/presentation/widgets/concept_map_view.h"
#include "features/study_detail/presentation/widgets/connections_tab.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/study_detail/presentation/widgets/reference_orbit_view.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/reference_format.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Wraps the content in a scroll area with nothing painted behind it, so the colour the screen
// fills in paintEvent shows through. The scroll area takes ownership of the content.
QScrollArea *diagramScroll(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    makeFramelessVerticalScroll(*scroll);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // Has to follow setWidget, which turns autoFillBackground on for the widget it is given.
    content->setAutoFillBackground(false);
    return scroll;
}

// Awaits nothing, so the push happens during the call; the task form is there for the editor's
// expand callback. The router is held weakly, and once it is gone the call does nothing.
QCoro::Task<> expandDiagramNote(QPointer<Router> router, QString passageId)
{
    if (router)
        router->push(QStringLiteral("/add-note?passageId=") + passageId);
    co_return;
}

} // namespace

// ---- the reference mode

DiagramMapView::DiagramMapView(QString passageId, QList<ReferenceLink> links, StudyDetailServices services,
                               AnimationController &flow, StudyRefSelection &selection, bool desktop, QWidget *parent)
    : QWidget(parent), _passageId(std::move(passageId)), _links(std::move(links)), _services(std::move(services)),
      _flow(flow), _selection(&selection), _desktop(desktop)
{
    setObjectName(QStringLiteral("diagram-map-view"));
    // The header's action captures these copies by value and so needs no pointer to the view.
    const StudyDetailServices pushVia = _services;
    const QString id = _passageId;
    _header = new DiagramPanelHeader(QStringLiteral("blur_circular"), QStringLiteral("Reference"), QStringLiteral("Add reference"),
                                     QStringLiteral("add_link"),
                                     [pushVia, id] { pushVia.push(QStringLiteral("/add-reference?passageId=") + id); });
    _diagramBox = new QWidget;
    _diagramColumn = flushColumn(_diagramBox, 8);
    _cardsBox = new QWidget;
    _cardsColumn = flushColumn(_cardsBox, 0);

    auto *outer = flushColumn(this, 12);
    // On desktop the diagram and the statistics scroll in a fixed left pane, and the cards scroll
    // on their own in the right one. _rightColumn is also the parent of the selection bar, which
    // floats over the card list outside its layout.
    if (desktop) {
        outer->addWidget(_header);
        auto *row = new QHBoxLayout;
        row->setSpacing(20);
        auto *left = new QWidget;
        auto *leftColumn = flushColumn(left, 0);
        leftColumn->addWidget(_diagramBox);
        _statsBox = new QWidget;
        _statsColumn = flushColumn(_statsBox);
        leftColumn->addWidget(_statsBox);
        leftColumn->addStretch(1);
        QScrollArea *leftScroll = diagramScroll(left, this);
        leftScroll->setFixedWidth(440);
        row->addWidget(leftScroll);
        _rightColumn = new QWidget(this);
        auto *rightLayout = flushColumn(_rightColumn);
        auto *rightContent = new QWidget;
        auto *rightContentColumn = new QVBoxLayout(rightContent);
        rightContentColumn->setContentsMargins(0, 0, 8, 0);
        rightContentColumn->addWidget(_cardsBox);
        // Blank room below the last card, shown while something is selected, so that the list can
        // be scrolled until that card clears the floating bar.
        _tailSpace = new QWidget;
        _tailSpace->setFixedHeight(96);
        rightContentColumn->addWidget(_tailSpace);
        rightContentColumn->addStretch(1);
        _listScroll = diagramScroll(rightContent, _rightColumn);
        rightLayout->addWidget(_listScroll);
        row->addWidget(_rightColumn, 1);
        outer->addLayout(row, 1);
    } else {
        auto *content = new QWidget;
        auto *column = flushColumn(content, 0);
        column->addWidget(_header);
        column->addSpacing(12);
        column->addWidget(_diagramBox);
        column->addSpacing(16);
        column->addWidget(_cardsBox);
        // The same room is needed here although the bar itself then belongs to the screen, which
        // lays it over this view.
        _tailSpace = new QWidget;
        _tailSpace->setFixedHeight(96);
        column->addWidget(_tailSpace);
        column->addStretch(1);
        _listScroll = diagramScroll(content, this);
        outer->addWidget(_listScroll, 1);
    }
    // These come last: they fill the boxes made above, and rebuildCards ends in showSelection,
    // which uses _tailSpace without a null check.
    buildDiagram();
    rebuildCards();
    // Deferred because showSelection throws the bar away, and the change may have come from a
    // control on that very bar.
    connect(&selection, &StudyRefSelection::changed, this, [this] { deferCall(this, [this] { showSelection(); }); });
}

DiagramPill *DiagramMapView::addReference() const { return _header->action(); }

// The narrow layout keeps its list and statistics inside _body; on desktop _body stays null and
// the view's own pointers are the live ones.
ConnectedReferencesList *DiagramMapView::list() const { return _body ? _body->list() : _list; }

ReferenceStatistics *DiagramMapView::statistics() const { return _body ? _body->statistics() : _statistics; }

// The links are stored first because both rebuild steps read _links.
void DiagramMapView::setLinks(QList<ReferenceLink> links)
{
    _links = std::move(links);
    buildDiagram();
    rebuildCards();
}

// Chooses what to draw from the node count: nothing at 0, the canvas up to and including
// kOrbitThreshold, the orbit above it. While the count stays in the same band the existing view
// just receives the new links; otherwise the box is emptied and filled again.
void DiagramMapView::buildDiagram()
{
    if (!_services.store)
        return;
    const int count = connectedReferenceNodeCount(_passageId, _links, *_services.store);
    const auto kind = [](int n) { return n == 0 ? 0 : (n <= kOrbitThreshold ? 1 : 2); };
    // A negative _shownCount means nothing has been built yet. Going from kOrbitThreshold to one
    // more node changes the kind from 1 to 2 and swaps the canvas for the orbit, while a changed
    // link with an equal count keeps the view.
    if (_shownCount >= 0 && kind(_shownCount) == kind(count)) {
        _shownCount = count;
        if (_canvas)
            _canvas->setLinks(_links);
        if (_orbit)
            _orbit->setLinks(_links);
        return;
    }
    // Stored before the return for 0, so that a later call with no nodes takes the short path
    // above.
    _shownCount = count;
    hideAndDeleteLayoutItems(_diagramColumn);
    // Cleared together with the layout: these widgets are on their way out, and setLinks or
    // toggleStyle must not reach them.
    _canvas = nullptr;
    _orbit = nullptr;
    _toggle = nullptr;
    if (count == 0)
        return;
    if (_desktop)
        _diagramColumn->addWidget(makeDiagramSectionLabel(QStringLiteral("Diagram"), _diagramBox));
    if (count <= kOrbitThreshold) {
        _toggle = makeToggle();
        _diagramColumn->addWidget(_toggle, 0, Qt::AlignRight);
        // The canvas starts in _style, so the style the reader picked survives a switch to the
        // orbit and back.
        _canvas = new ReferenceDiagramCanvas(_passageId, _links, *_services.store, _flow, _style, _diagramBox);
        _canvas->setFixedHeight(_desktop ? 300 : 320);
        _diagramColumn->addWidget(_canvas);
    } else {
        _orbit = new ReferenceOrbitView(_passageId, _links, _services, _diagramBox);
        _diagramColumn->addWidget(_orbit);
    }
    if (_desktop)
        _diagramColumn->addSpacing(20);
    // Widgets added to a shown box stay hidden until shown.
    for (QWidget *fresh : std::initializer_list<QWidget *>{_canvas, _orbit, _toggle})
        if (fresh)
            fresh->show();
}

DiagramPill *DiagramMapView::makeToggle()
{
    return makeExplainStyleToggle(_style, [this] { toggleStyle(); }, _diagramBox);
}

// Flips between card and banner in place; with the orbit shown there is neither toggle nor canvas,
// and the call does nothing.
void DiagramMapView::toggleStyle()
{
    if (!_toggle || !_canvas)
        return;
    _style = _style == NodeExplainStyle::card ? NodeExplainStyle::banner : NodeExplainStyle::card;
    _canvas->setExplainStyle(_style);
    // The toggle stays, so the keys stay on it and a second tap lands on it.
    _toggle->setLabel(explainStyleLabel(_style));
}

// Brings the cards in line with _links. On desktop the list and statistics are made anew on each
// call, while the narrow body is updated, and in both cases the scroll position is carried over.
void DiagramMapView::rebuildCards()
{
    if (!_services.store || !_selection)
        return;
    // Read before the cards are touched, since emptying the column can shrink the scroll range and
    // move the bar.
    const int scrolled = _listScroll ? _listScroll->verticalScrollBar()->value() : 0;
    if (_body) {
        _body->setLinks(_links);
    } else if (_desktop) {
        hideAndDeleteLayoutItems(_cardsColumn);
        _list = new ConnectedReferencesList(_passageId, _links, true, *_selection, _services, _cardsBox);
        _cardsColumn->addWidget(_list);
        hideAndDeleteLayoutItems(_statsColumn);
        _statistics = new ReferenceStatistics(_passageId, _links, *_services.store, _statsBox);
        _statsColumn->addWidget(_statistics);
    } else {
        // Built once: later links change what its tabs show, and the tabs stay.
        _body = new ConnectedReferencesBody(_passageId, _links, *_selection, _services, _cardsBox);
        _cardsColumn->addWidget(_body);
    }
    for (QWidget *fresh : std::initializer_list<QWidget *>{_list, _body, _statistics})
        if (fresh)
            fresh->show();
    // The selection bar is built from _links too, so on desktop it has to be made again after they
    // change.
    showSelection();
    // The new cards get their height only once the layout has run; set at once, the value would be
    // clamped to the old range. If the list is now shorter, the scroll bar clamps it to its end.
    if (_listScroll)
        deferCall(this, [this, scrolled] {
            if (_listScroll)
                _listScroll->verticalScrollBar()->setValue(scrolled);
        });
}

// Repaints the cards instead of rebuilding them, then replaces the bar with one for the current
// selection, or with none when the selection is empty.
void DiagramMapView::showSelection()
{
    if (!_selection)
        return;
    if (ConnectedReferencesList *shown = list())
        for (ConnectedReferenceCard *card : shown->cards())
            card->update();
    _tailSpace->setVisible(!_selection->isEmpty());
    // _bar is null before the old widget is handed over, so a placeBar in between finds nothing to
    // move.
    discardWidgetLater(std::exchange(_bar, nullptr));
    if (_desktop && !_selection->isEmpty()) {
        _bar = makeConnectedSelectionBar(_passageId, _links, *_selection, _services, _rightColumn);
        _bar->show();
        placeBar();
    }
}

// The bar is in no layout, so its place is computed here: in a column 700 high, a bar 60 high
// starts at 640. It is raised because it overlaps the scroll area.
void DiagramMapView::placeBar()
{
    if (!_bar || !_rightColumn)
        return;
    const int height = _bar->sizeHint().height();
    _bar->setGeometry(0, _rightColumn->height() - height, _rightColumn->width(), height);
    _bar->raise();
}

void DiagramMapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Placed after the event, when the right column has its new size.
    deferCall(this, [this] { placeBar(); });
}

// ---- the screen

DiagramScreen::DiagramScreen(QString passageId, DiagramMode mode, StudyDetailServices services, NoteEditorServices notes,
                             PassageTextLoader loadText, QWidget *parent)
    : QWidget(parent), _passageId(std::move(passageId)), _mode(mode), _services(std::move(services)),
      _notes(std::move(notes)), _loadText(std::move(loadText)),
      _flow(new AnimationController(std::chrono::milliseconds(kFlowMs), this)), _selection(new StudyRefSelection(this))
{
    setObjectName(QStringLiteral("diagram-screen"));
    _column = flushColumn(this, 0);
    _notFound = new KitText(kPassageNotFound, {.font = kitFont(15), .alignment = Qt::AlignCenter}, this);
    _column->addWidget(_notFound, 1);
    // Runs for the whole life of the screen; each map view borrows this one controller by
    // reference.
    _flow->repeat();
    // Store changes before the first show are skipped: the layout is not decided yet, and
    // showEvent does the first refresh itself.
    if (_services.store)
        connect(_services.store, &BibleStudyStore::changed, this, [this] {
            if (_started)
                refresh();
        });
    if (_services.translations)
        connect(_services.translations, &TranslationStore::changed, this, [this] { reloadText(); });
    connect(_selection, &StudyRefSelection::changed, this, [this] { deferCall(this, [this] { placeBar(); }); });
}

// Does its work on the first show alone; later shows keep the content. _desktop has to be set
// before refresh, because the toolbar and the map view take it when they are built.
void DiagramScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_started)
        return;
    // The layout is known once the screen stands in its window.
    _started = true;
    _desktop = useDesktopShell(ShellMetrics::of(this));
    refresh();
}

// isVisible is false while the screen itself is hidden, so missing content counts as not found as
// well.
bool DiagramScreen::showsNotFound() const { return _notFound->isVisible() || !_content; }

QString DiagramScreen::title() const { return _title ? _title->text() : QString(); }

// Before the first show there is no body to fill, so just _mode changes, and buildContent picks it
// up later.
void DiagramScreen::setMode(DiagramMode mode)
{
    if (mode == _mode)
        return;
    _mode = mode;
    if (_toolbar)
        _toolbar->setCurrent(mode);
    buildModeView();
}

// Brings the screen in line with the store. A passage that has gone swaps the content for the
// message, and one that comes back gets new content.
void DiagramScreen::refresh()
{
    const std::optional<BiblePassage> passage =
        _services.store ? _services.store->getPassageById(_passageId) : std::nullopt;
    if (!passage) {
        if (_content) {
            // The widgets are deleted later, so the pointers into them are cleared now; otherwise
            // reloadText or setMode could still write to a discarded child.
            discardWidgetLater(std::exchange(_content, nullptr));
            _toolbar = nullptr;
            _modeView = nullptr;
            _mapView = nullptr;
            _text = nullptr;
            _title = nullptr;
            _close = nullptr;
        }
        _notFound->show();
        // With _content null this just removes a bar that was still showing, as the bar is a child
        // of the screen and not of the content.
        placeBar();
        return;
    }
    _notFound->hide();
    if (!_content)
        buildContent();
    _title->setText(formatReference(*passage));
    // Links are pushed to the map view alone, and it is updated in place so that its scroll
    // position and explain style are kept.
    if (_mapView)
        _mapView->setLinks(_services.store->getReferencesForPassage(_passageId));
    reloadText();
    placeBar();
}

// Builds the close bar, the passage text, the toolbar and the mode view, top to bottom.
// _bodyColumn must exist before the last two, which return without it.
void DiagramScreen::buildContent()
{
    _content = new QWidget(this);
    auto *column = flushColumn(_content, 0);
    auto *bar = new QWidget(_content);
    bar->setFixedHeight(56);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 16, 0);
    auto *close = new NoteIconButton(QStringLiteral("close"), 24, {}, bar);
    close->setObjectName(QStringLiteral("diagram-close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setIdleColour([] { return AppColors::text(); });
    // The click handler holds the router weakly, so a click after the router has gone does
    // nothing.
    const QPointer<Router> router = _services.router;
    connect(close, &QAbstractButton::clicked, this, [router] {
        if (router)
            router->pop();
    });
    _close = close;
    barRow->addWidget(close);
    barRow->addSpacing(8);
    _title = new KitText(QString(), {.font = kitFont(16, 600), .wrap = false}, bar);
    barRow->addWidget(_title, 1);
    column->addWidget(bar);
    auto *body = new QWidget(_content);
    _bodyColumn = paddedColumn(body, QMargins(20, 0, 20, 8), 0);
    _text = new StudyPassageText(QString(), body);
    _bodyColumn->addWidget(_text);
    column->addWidget(body, 1);
    _column->addWidget(_content, 1);
    buildToolbar();
    buildModeView();
    _content->show();
}

// Needed again when the layout changes, since the toolbar takes _desktop on construction. The new
// one goes into the old one's slot and so stays above the spacing and the mode view.
void DiagramScreen::buildToolbar()
{
    if (!_bodyColumn)
        return;
    // The toolbar stays while a tap changes the mode: a second quick tap lands on a shown button.
    auto *toolbar =
        new ModesToolbar(_mode, _desktop, [this](DiagramMode mode) { setMode(mode); }, _bodyColumn->parentWidget());
    if (_toolbar) {
        replaceLayoutWidget(*_bodyColumn, _toolbar, toolbar);
    } else {
        _bodyColumn->addWidget(toolbar);
        _bodyColumn->addSpacing(12);
    }
    _toolbar = toolbar;
    // A toolbar made after the screen was shown stays hidden until shown.
    _toolbar->show();
}

// Makes the view for _mode and puts it in the place of the previous one. The reference map gets
// the screen's own selection, so what was selected is still there after a visit to another mode.
void DiagramScreen::buildModeView()
{
    if (!_bodyColumn || !_services.store)
        return;
    QWidget *parent = _bodyColumn->parentWidget();
    QWidget *view = nullptr;
    // Cleared for each mode and set again for the reference mode alone, so refresh does not send
    // links to a view that has been replaced.
    _mapView = nullptr;
    switch (_mode) {
    case DiagramMode::reference:
        _mapView = new DiagramMapView(_passageId, _services.store->getReferencesForPassage(_passageId), _services, *_flow,
                                      *_selection, _desktop, parent);
        view = _mapView;
        break;
    case DiagramMode::notes: {
        NoteInlineEditorConfig config;
        config.source = std::make_shared<PassageNoteSource>(_passageId);
        const QPointer<Router> router = _services.router;
        const QString id = _passageId;
        config.onExpand = [router, id]() { return expandDiagramNote(router, id); };
        view = new NoteInlineEditor(std::move(config), _notes, parent);
        view->setObjectName(QStringLiteral("note-editor-") + _passageId);
        break;
    }
    case DiagramMode::interpretive:
        view = new InterpretiveWeightTab(_passageId, _services, {}, parent);
        break;
    case DiagramMode::conceptMap:
        view = new ConceptGraphTab(_passageId, _services, parent);
        break;
    case DiagramMode::topicWeight:
        view = new TopicWeightLaunchView(_passageId, _services, authoritativeBackbone(), parent);
        break;
    case DiagramMode::synthesis:
        view = new SynthesisLaunchView(_passageId, _services, parent);
        break;
    case DiagramMode::connections:
        view = new ConnectionsTab(_passageId, _services, installedConnectionsSources(), parent);
        break;
    default: {
        const QString label = _mode == DiagramMode::connections ? QStringLiteral("Connections") : diagramModeLabel(_mode);
        view = new DiagramEmptyState(diagramModeIcon(_mode), label, parent);
        break;
    }
    }
    // The stretch of 1 gives the mode view the height left below the text and the toolbar.
    replaceLayoutWidget(*_bodyColumn, _modeView, view, 1);
    _modeView = view;
    view->show();
    // Drops the bar on leaving the reference mode, and on entering it puts one above the new view.
    placeBar();
}

// Discards the old bar and, if one is wanted, makes a new one from the store's current links. On
// desktop none is wanted here, because the map view shows its own. It spans the full width at the
// bottom: a screen 800 high and a bar 64 high give a top of 736.
void DiagramScreen::placeBar()
{
    const bool wanted = _content && !_desktop && _mode == DiagramMode::reference && !_selection->isEmpty();
    discardWidgetLater(std::exchange(_bar, nullptr));
    if (!wanted || !_services.store)
        return;
    _bar = makeConnectedSelectionBar(_passageId, _services.store->getReferencesForPassage(_passageId), *_selection,
                                     _services, this);
    const int height = _bar->sizeHint().height();
    _bar->setGeometry(0, this->height() - height, width(), height);
    _bar->show();
    _bar->raise();
}

// Shows the passage in the reading translation, starting a load only when the passage or the
// translation differs from the last request or the text is still empty.
void DiagramScreen::reloadText()
{
    if (!_text || !_services.store)
        return;
    const std::optional<BiblePassage> passage = _services.store->getPassageById(_passageId);
    if (!passage)
        return;
    const QString translation = _services.readingTranslation();
    // The check for empty text matters after the content was rebuilt: id and translation still
    // match then, but the new text widget has nothing in it.
    if (_textPassageId == passage->id && _textTranslation == translation && !_text->text().isEmpty())
        return;
    // Fills an empty widget with the stored text while the load runs; on a change of translation
    // the previous text stays until the new one arrives.
    if (_text->text().isEmpty())
        _text->setText(passage->text.trimmed());
    // Remembered before the load ends, so a store change in the meantime does not start a second
    // one for the same text.
    _textPassageId = passage->id;
    _textTranslation = translation;
    startDetached(loadDiagramPassageText(this, ++_textGeneration, *passage, translation));
}

// Loads the text in the wanted translation and falls back to the stored text when the loader is
// unset, throws a std::exception or answers with blanks. The parameters are copies because the
// coroutine can go on after its caller has returned.
QCoro::Task<> loadDiagramPassageText(QPointer<DiagramScreen> screen, quint64 generation, BiblePassage passage,
                                     QString translationId)
{
    QString result = passage.text.trimmed();
    // The comparison ignores case, so kjv and KJV count as the same translation and the stored
    // text is used without a load.
    if (passage.translationId.compare(translationId, Qt::CaseInsensitive) != 0 && screen && screen->_loadText) {
        try {
            QCoro::Task<QString> loading = screen->_loadText(passage.id, translationId);
            const QString live = (co_await std::move(loading)).trimmed();
            if (!live.isEmpty())
                result = live;
        } catch (const std::exception &) {
        }
    }
    // The screen may have been destroyed or its content discarded during the wait. A late answer
    // is dropped too: if load 1 returns after load 2 has begun, 1 no longer equals
    // _textGeneration.
    if (!screen || generation != screen->_textGeneration || !screen->_text)
        co_return;
    screen->_text->setText(result);
}

// Watches for the width crossing between the two layouts. Resizes before the first show are
// ignored, as showEvent decides the layout then.
void DiagramScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!_started)
        return;
    const bool desktop = useDesktopShell(ShellMetrics::of(this));
    if (desktop != _desktop) {
        _desktop = desktop;
        // Widgets are replaced after the event and not in the middle of it. Both builders read
        // _desktop when they run, so after two quick crossings they use the latest value.
        deferCall(this, [this] {
            buildToolbar();
            buildModeView();
        });
    }
    // Runs on each resize, since the bar is in no layout and would keep its old width and
    // position.
    placeBar();
}

void DiagramScreen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppColors::scaffold());
}

} // namespace lectorio
