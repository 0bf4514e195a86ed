/*
 * Keeps at most one analysis panel for a screen. A presenter builds the panel with a close
 * callback bound to a number, so a late close from a panel already replaced is ignored. Presenting
 * or closing ends in inlinePanelChanged, after the stored panel has changed.
 */
#include "features/analyze/presentation/widgets/analyze_inline_panel_host.h"

#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/layout/hide_and_delete_later.h"

namespace lectorio {

AnalyzeInlinePanelHost::AnalyzeInlinePanelHost(QWidget *screen) : QObject(screen), _screen(screen) {}

bool AnalyzeInlinePanelHost::hasInlineHost() const
{
    if (!_screen)
        return false;
    const ShellMetrics metrics = ShellMetrics::of(_screen);
    return useDesktopShell(metrics) || shellDuoTwoPages(metrics);
}

AnalysisInlinePresenter AnalyzeInlinePanelHost::inlinePresenter()
{
    if (!hasInlineHost())
        return {};
    QPointer<AnalyzeInlinePanelHost> host(this);
    return [host](AnalysisViewBuilder build) {
        if (host)
            host->presentInline(build);
    };
}

void AnalyzeInlinePanelHost::presentInline(const AnalysisViewBuilder &build)
{
    if (!_screen || !build)
        return;
    // Raised before the build so the callback carries the new number: with 3 current, a close
    // bound to 2 does nothing.
    const int token = ++_inlinePanelToken;
    QPointer<AnalyzeInlinePanelHost> host(this);
    QWidget *panel = build([host, token] {
        if (host)
            host->closeInline(token);
    });
    _dropPanel();
    _inlinePanel = panel;
    if (panel && !panel->parent()) {
        panel->setParent(_screen);
        panel->hide();
    }
    Q_EMIT inlinePanelChanged();
}

void AnalyzeInlinePanelHost::closeInline(int token)
{
    if (!_screen || token != _inlinePanelToken || !_inlinePanel)
        return;
    _dropPanel();
    Q_EMIT inlinePanelChanged();
}

void AnalyzeInlinePanelHost::_dropPanel()
{
    if (!_inlinePanel)
        return;
    QWidget *old = _inlinePanel;
    // Cleared before the hide, so inlinePanel() already answers none while the old widget goes.
    _inlinePanel = nullptr;
    hideAndDeleteLater(old);
}

} // namespace lectorio
