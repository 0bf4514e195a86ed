/*
 * Shows a passage's interpretive analysis under a header, one tab at a time, with the weight
 * section and, if app services are given, the voices as siblings in one scrolling body. A tab tap,
 * a jump to the voices or their generate request changes _section and _voicesOpen, and showChoice
 * then carries both to the tabs and the two widgets. Results come back through onResult, which the
 * weight section calls, and let the voices start by themselves. While collapsed, the panel watches
 * the application's events so that a press in the body asks the host to expand it.
 */
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_panel.h"

#include "features/analysis/presentation/widgets/rw_parts.h"
#include "features/consensus/presentation/widgets/commentary_consensus_panel.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_section.h"
#include "services/analysis/interpretive_weight_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

std::optional<QString> interpretiveAnalyzedOnLine(const QString &analysisTranslation, const QString &readerTranslation)
{
    if (readerTranslation.compare(analysisTranslation, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return QStringLiteral("Analyzed on ") + analysisTranslation.toUpper();
}

InterpretiveWeightPanel::InterpretiveWeightPanel(InterpretiveWeightPanelConfig config, QWidget *parent)
    : QWidget(parent), _config(std::move(config)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("InterpretiveWeightPanel"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(12);
    // A cached analysis makes the panel ready from the start: the voices get autoStart below, and
    // the result that the weight section reports a little later finds _ready set and starts no
    // prefetch.
    _ready = InterpretiveWeightService::cachedFor(_config.reference, _config.analysisTranslation).has_value();
    QPointer<InterpretiveWeightPanel> self(this);
    rebuildHeader();

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("InterpretivePanelScroll"));
    makePlainVerticalScroll(*scroll);
    _body = new QWidget;
    _body->setObjectName(QStringLiteral("InterpretivePanelBody"));
    _bodyColumn = paddedColumn(_body, QMargins(0, 0, 0, 16), 12);
    if (const std::optional<QString> line = interpretiveAnalyzedOnLine(_config.analysisTranslation, _config.readerTranslation)) {
        _analyzedOn = new KitText(*line, {.font = kitFont(12, 600), .colour = [] { return AppColors::textMuted(); }}, _body);
        _bodyColumn->addWidget(_analyzedOn);
    }
    _tabs = new RwSegmentedTabBar(kTabs, 0, [self](int index) {
        if (!self)
            return;
        static constexpr InterpretiveSection kSections[] = {InterpretiveSection::highlights, InterpretiveSection::evidence,
                                                            InterpretiveSection::map};
        // Tested before the lookup, since kSections has three entries and index 3, the voices,
        // would read past its end.
        if (index == 3)
            self->openVoices();
        else
            self->selectSection(kSections[index]);
    }, _body);
    _bodyColumn->addWidget(_tabs);
    if (_config.services.app) {
        _voices = new CommentaryConsensusPanel(*_config.services.app, {_config.passage},
                                               {.sideBySide = false, .autoStart = _ready, .onGenerate = [self] {
                                                    if (self)
                                                        self->generateFromVoices();
                                                }},
                                               _body);
        _voices->hide();
        _bodyColumn->addWidget(_voices);
    }
    // _section always has a value, so the weight section shows single sections here and not its
    // whole page.
    _weight = new InterpretiveWeightSection({.reference = _config.reference,
                                             .text = _config.text,
                                             .translation = _config.analysisTranslation,
                                             .wide = false,
                                             .section = _section,
                                             .autoGenerate = _config.autoGenerate,
                                             .onResult = [self](bool shown) {
                                                 if (self)
                                                     self->onResult(shown);
                                             },
                                             .onGenerateTap = [self] {
                                                 if (self)
                                                     self->expandIfCollapsed();
                                             },
                                             .generateRequest = 0,
                                             .stored = std::nullopt,
                                             .services = _config.services},
                                            _body);
    _weight->setObjectName(_config.analysisTranslation + QLatin1Char(':') + _config.reference);
    _bodyColumn->addWidget(_weight);
    _bodyColumn->addStretch(1);
    scroll->setWidget(_body);
    _column->addWidget(scroll, 1);
    // Comes last because the event filter it may install reads _body. The flag doesn't change
    // here, so the header isn't built a second time.
    setExpanded(_config.expanded);
}

void InterpretiveWeightPanel::selectSection(InterpretiveSection section)
{
    _section = section;
    _voicesOpen = false;
    showChoice();
}

void InterpretiveWeightPanel::openVoices()
{
    _voicesOpen = true;
    showChoice();
}

// _section outlives a visit to the voices: with the map chosen, openVoices selects tab 3 and hides
// the weight section, while setSection(map) finds no change and rebuilds nothing. A section
// without a tab of its own falls to index 0.
void InterpretiveWeightPanel::showChoice()
{
    const int index = _voicesOpen ? 3 : (_section == InterpretiveSection::evidence ? 1 : _section == InterpretiveSection::map ? 2 : 0);
    _tabs->setSelected(index);
    if (_voices)
        _voices->setVisible(_voicesOpen);
    // Hidden, not dropped: a generation in progress goes on behind the voices.
    _weight->setVisible(!_voicesOpen);
    _weight->setSection(_section);
}

void InterpretiveWeightPanel::generateFromVoices()
{
    _voicesOpen = false;
    _section = InterpretiveSection::highlights;
    showChoice();
    // The number has to differ from the last one, as the section ignores an equal request. Both
    // sides start at 0, so the first request is 1.
    _weight->setGenerateRequest(++_generateRequest);
}

// Acts on the first result only: _ready is never cleared, so later results neither touch the
// voices nor prefetch again.
void InterpretiveWeightPanel::onResult(bool shown)
{
    if (!shown || _ready)
        return;
    _ready = true;
    if (_voices)
        _voices->setAutoStart(true);
    if (_config.services.app) {
        ++_prefetches;
        prefetchVoicesFor(*_config.services.app, {_config.passage});
    }
}

// Reads the flag when it runs, not when the press came. If one press queues several calls, those
// that run after the host has answered with setExpanded(true) do nothing.
void InterpretiveWeightPanel::expandIfCollapsed()
{
    if (!_config.expanded && _config.onToggleExpand)
        _config.onToggleExpand();
}

// Swaps in a new header built from the current flag. The constructor's call finds none to replace
// and inserts at index 0, above the scroll area.
void InterpretiveWeightPanel::rebuildHeader()
{
    auto *header = new InterpretiveHeader({.title = _config.reference,
                                           .onSave = {},
                                           .saved = false,
                                           .expanded = _config.expanded,
                                           .onToggleExpand = _config.onToggleExpand},
                                          this);
    if (_header) {
        // Later: the old toggle may be the one being tapped.
        replaceLayoutWidget(*_column, _header, header);
    } else {
        _column->insertWidget(0, header);
    }
    _header = header;
}

// The filter sits on the application only while the panel is collapsed and the host can toggle it,
// since there it sees the events of every object. Repeated calls leave one filter, as Qt drops an
// object's earlier entry when it is installed again.
void InterpretiveWeightPanel::setExpanded(bool expanded)
{
    // The toggle's icon follows the flag.
    if (expanded != _config.expanded && _config.onToggleExpand) {
        // Set before the rebuild, which reads the new value from _config.
        _config.expanded = expanded;
        rebuildHeader();
    }
    _config.expanded = expanded;
    if (!expanded && _config.onToggleExpand)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool InterpretiveWeightPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && !_config.expanded && _config.onToggleExpand) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && (widget == _body || _body->isAncestorOf(widget))) {
            QPointer<InterpretiveWeightPanel> self(this);
            // Deferred, and the press is passed on, so the control under the pointer gets it
            // before the panel expands.
            deferCall(this, [self] {
                if (self)
                    self->expandIfCollapsed();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lectorio
