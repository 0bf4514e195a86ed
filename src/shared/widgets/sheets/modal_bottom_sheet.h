#pragma once

// The one modal sheet from the bottom: over a barrier on the root overlay's
// top layer, with a drag handle, as tall as its content up to the caller's
// limit; in a window wider than it, it stands a little above the edge. A
// tap on the barrier, Escape or a drag down closes it with no result; the
// content closes it with one.

#include "shared/widgets/sheets/modal_overlay.h"

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

// A sheet whose height is a share of the window that its handle drags
// between two limits; pulled below the lower one it slides away.
struct SheetHeightRange {
    double initial = 0.65;
    double min = 0.4;
    double max = 0.9;
};

struct ModalSheetOptions {
    std::optional<QColor> background; // AppColors::surface
    double topRadius = 20;
    bool dragHandle = true;
    double maxHeightFraction = 0.85;  // of the window
    std::optional<double> maxHeight;  // the smaller limit wins
    QColor barrier = QColor(0, 0, 0, 138);
    // False: a tap on the barrier leaves the sheet open.
    bool barrierDismissible = true;
    // False: neither a barrier tap, Escape nor a drag closes it; only its content does.
    bool dismissible = true;
    // Set: the panel takes this share of the window instead of its content's height.
    std::optional<SheetHeightRange> draggableHeight;
};

class ModalSheet final : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 640;
    static constexpr int kHandleArea = 28;
    static constexpr int kFloatGap = 24;

    [[nodiscard]] QWidget *panel() const override { return _panel; }
    [[nodiscard]] QWidget *content() const { return _content; }
    // The room left under the panel at rest: none where it spans the window's width.
    [[nodiscard]] int bottomGap() const;
    // The panel's height for the current host, content and limits.
    [[nodiscard]] int panelHeight() const;
    // The window share a draggable sheet stands at.
    [[nodiscard]] double heightFraction() const { return _fraction; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend QCoro::Task<std::optional<QVariant>> showModalBottomSheet(QPointer<QWidget>,
                                                                     std::function<QWidget *(ModalSheet &)>,
                                                                     ModalSheetOptions);
    ModalSheet(QWidget *host, ModalSheetOptions options, std::shared_ptr<ModalSheetOutcome> outcome);
    void setContent(QWidget *content);
    void place() override;

    ModalSheetOptions _options;
    QWidget *_panel;
    QWidget *_content = nullptr;
    double _drag = 0;
    std::optional<double> _dragFrom;
    double _fraction = 0;
    double _fractionAtPress = 0;
};

// Opens the sheet over the window of the context and completes when it
// closes, with the content's result or none.
QCoro::Task<std::optional<QVariant>> showModalBottomSheet(QPointer<QWidget> context,
                                                          std::function<QWidget *(ModalSheet &sheet)> builder,
                                                          ModalSheetOptions options = {});

} // namespace lectorio
