/*
 * Loads one verse's text and then puts its analysis panel in place. The constructor shows a ring
 * and starts a detached coroutine, which fetches and cleans the text and hands it to showPanel;
 * that swaps the ring for a widget built by an installed hook. The ring's pointer doubles as the
 * loading state. Both the view and the sheet body are held weakly, because either may go while the
 * text is on its way.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_analytics_view.h"

#include "features/verse_sheet/presentation/widgets/verse_sheet/sheet_analysis_services.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_interpretive_panel_hooks.h"
#include "services/bible/bible_json_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/widgets/status/loading_ring.h"
#include "utils/async.h"
#include "services/bible/translation_choice.h"

#include <QVBoxLayout>

namespace lectorio {

// Empty on every tab but interpretiveWeight. For book "JHN", chapter 3, verse 16 it gives
// "analytics:JHN:3:16"; the constructor formats its own key the same way, so a change here has to
// be made there too if the two are to match.
QString verseAnalyticsKey(const VerseSheetBody &body)
{
    if (body.state().selectedTab() != VerseSheetTab::interpretiveWeight)
        return {};
    const VerseSheetInputs &inputs = body.inputs();
    return QStringLiteral("analytics:%1:%2:%3").arg(inputs.bookId).arg(inputs.chapter).arg(inputs.verse);
}

VerseAnalyticsView::VerseAnalyticsView(VerseSheetBody &body, bool expanded, QWidget *parent)
    : QWidget(parent), _body(&body), _expanded(expanded),
      _analysisTranslation(resolveAnalysisTranslation(body.inputs().translationId)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("VerseAnalyticsView"));
    const VerseSheetInputs &inputs = body.inputs();
    _key = QStringLiteral("analytics:%1:%2:%3").arg(inputs.bookId).arg(inputs.chapter).arg(inputs.verse);
    // Lets code that holds the view as a plain QWidget read the key.
    setProperty("analysisKey", _key);
    _column->setContentsMargins(0, 0, 0, 0);
    _spinner = new LoadingRing(this);
    _column->addWidget(_spinner, 1, Qt::AlignCenter);
    connect(&body, &VerseSheetBody::expandedChanged, this, &VerseAnalyticsView::setExpanded);
    // Comes last because the task runs at once up to its first suspension, and showPanel needs the
    // column and the ring.
    startDetached(loadVerseText(this));
}

// Static, with a weak pointer in place of `this`, since the view can be deleted at each co_await.
QCoro::Task<> VerseAnalyticsView::loadVerseText(QPointer<VerseAnalyticsView> self)
{
    // A copy, so the verse asked for stays the same across the suspensions.
    const VerseSheetInputs inputs = self->_body->inputs();
    // The first frame shows the ring even when the text is at hand, as the
    // waiting state of any load would.
    co_await nextTurn();
    if (!self)
        co_return;
    QString text;
    try {
        QCoro::Task<QString> loading = self->_body->services().text->getVerse(inputs.bookId, inputs.chapter,
                                                                              inputs.verse, self->_analysisTranslation);
        text = WordStudyService::cleanDisplayText(co_await std::move(loading));
    } catch (const std::exception &) {
        // The analysis still opens, over no text.
        text.clear();
    }
    // Checked anew: the view may have gone during the fetch.
    if (self)
        self->showPanel(std::move(text));
}

void VerseAnalyticsView::showPanel(QString text)
{
    // A null ring means the panel step has already run, so a second call does nothing.
    if (!_body || !_spinner)
        return;
    _verseText = std::move(text);
    const VerseSheetInputs &inputs = _body->inputs();
    const QString reference = inputs.reference();
    const AnalysisViewServices services = sheetAnalysisServices(_body->services(), _body->services().router);
    QPointer<VerseSheetBody> body = _body;
    // Deleting the ring also takes it out of the column; nulling the pointer is what turns
    // isLoading() false.
    delete _spinner;
    _spinner = nullptr;
    const VerseInterpretivePanelHooks &hooks = verseInterpretivePanelHooks();
    // With no hook installed the view ends up with neither ring nor panel, though loading counts
    // as finished.
    if (!hooks.panel)
        return;
    _panel = hooks.panel({.reference = reference,
                          .text = _verseText,
                          .analysisTranslation = _analysisTranslation,
                          .readerTranslation = inputs.translationId,
                          .expanded = _expanded,
                          .onToggleExpand =
                              [body] {
                                  if (body)
                                      body->toggleExpanded();
                              },
                          .autoGenerate = false,
                          .passage = {reference, inputs.bookId, inputs.chapter, inputs.verse, inputs.verse},
                          .services = services},
                         this);
    _column->addWidget(_panel, 1);
}

void VerseAnalyticsView::setExpanded(bool expanded)
{
    // Stored first: while the text loads there is no panel to tell, and showPanel passes the
    // stored value on when it builds one.
    _expanded = expanded;
    const VerseInterpretivePanelHooks &hooks = verseInterpretivePanelHooks();
    if (_panel && hooks.setExpanded)
        hooks.setExpanded(*_panel, expanded);
}

QWidget *buildVerseAnalyzeTab(VerseSheetTabContext &context)
{
    return new VerseAnalyticsView(context.body, context.expanded);
}

} // namespace lectorio
