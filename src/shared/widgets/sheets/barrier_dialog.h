#pragma once

// A dialog over a tinted barrier on the root overlay's top layer: the panel
// centred (up to a width) or placed where the caller says, fading and
// optionally scaling in. A barrier tap or Escape closes it with no result
// when it is dismissible; the content closes it with one.

#include "shared/widgets/sheets/modal_overlay.h"

#include <QColor>
#include <QEasingCurve>
#include <QPointF>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class SurfaceEffect;

struct BarrierDialogOptions {
    QColor barrier = QColor(0, 0, 0, 138);
    QString barrierLabel = QStringLiteral("Dismiss");
    bool dismissible = true;
    // Whether a tap on the barrier dismisses it too (Escape does when it is dismissible).
    bool barrierDismissible = true;
    std::chrono::milliseconds transition{150};
    QEasingCurve curve = QEasingCurve::OutCubic;
    std::optional<QEasingCurve> reverseCurve; // the same curve when absent
    double scaleFrom = 1.0;
    // The scale's own curve (the opacity keeps `curve`) and the point it
    // grows from, as fractions of the panel.
    std::optional<QEasingCurve> scaleCurve;
    QPointF scaleAnchor{0.5, 0.5};
    // Where the panel comes in from, in panel sizes ((0, -1): one height
    // above its place), and whether it fades as it comes.
    QPointF slideFrom{0.0, 0.0};
    bool fade = true;
    // Centred panels: at most this wide, kept this far from the host's edges.
    int maxWidth = 560;
    int inset = 24;
    // Where the panel goes in a host of this size; centred when empty.
    std::function<QRect(const QSize &host)> place;
};

class BarrierDialog final : public ModalOverlay {
    Q_OBJECT
public:
    // Room around the panel for its shadows.
    static constexpr int kShadowRoom = 32;

    [[nodiscard]] QWidget *panel() const override { return _panel; }
    [[nodiscard]] const BarrierDialogOptions &options() const { return _options; }
    // Places the panel again, after its content changed size.
    void relayout() { place(); }
    // 0..1, how far the panel has come in.
    [[nodiscard]] double shown() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend QCoro::Task<std::optional<QVariant>> showBarrierDialog(QPointer<QWidget>,
                                                                  std::function<QWidget *(BarrierDialog &)>,
                                                                  BarrierDialogOptions);
    BarrierDialog(QWidget *host, BarrierDialogOptions options, std::shared_ptr<ModalSheetOutcome> outcome);
    void setPanel(QWidget *panel);
    void place() override;

    BarrierDialogOptions _options;
    QWidget *_frame;
    QWidget *_panel = nullptr;
    SurfaceEffect *_fade;
};

// Opens the dialog over the window of the context and completes when it
// closes, with the content's result or none.
QCoro::Task<std::optional<QVariant>> showBarrierDialog(QPointer<QWidget> context,
                                                       std::function<QWidget *(BarrierDialog &dialog)> builder,
                                                       BarrierDialogOptions options = {});

} // namespace lectorio
