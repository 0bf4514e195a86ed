#pragma once

// Lets the analysis sheets appear as a panel beside the Analyze screen's
// column on a wide window (or in the two-page layout) instead of a bottom
// sheet. The screen owns one; its layout shows `inlinePanel()` keyed by
// `inlinePanelToken()` and rebuilds on `inlinePanelChanged`.

#include "features/analysis/presentation/screens/reference_weight_view.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace lectorio {

class AnalyzeInlinePanelHost final : public QObject {
    Q_OBJECT
public:
    // A child of the screen, gone with it.
    explicit AnalyzeInlinePanelHost(QWidget *screen);

    // The desktop shell or the two-page layout holds for the screen's window.
    [[nodiscard]] bool hasInlineHost() const;
    // With an inline host, a presenter that shows the view here; otherwise none.
    [[nodiscard]] AnalysisInlinePresenter inlinePresenter();

    // Replaces any panel with the one built with a close bound to a new token.
    void presentInline(const AnalysisViewBuilder &build);
    // Hides the panel when the token is still the current one.
    void closeInline(int token);

    // The panel shown, or none. It waits as a hidden child of the screen until
    // the layout places it; a replaced or closed panel is deleted.
    [[nodiscard]] QWidget *inlinePanel() const { return _inlinePanel; }
    // Raised by one for every panel presented.
    [[nodiscard]] int inlinePanelToken() const { return _inlinePanelToken; }

Q_SIGNALS:
    void inlinePanelChanged();

private:
    void _dropPanel();

    QPointer<QWidget> _screen;
    QPointer<QWidget> _inlinePanel;
    int _inlinePanelToken = 0;
};

} // namespace lectorio
