#pragma once

// A short message at the bottom of the window, on the root overlay's top
// layer, gone after its duration; a newer one replaces it. Over an open sheet
// or dialog it keeps clear of its panel, whose controls the user still needs.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class ModalSheetOutcome;
class TapSurface;

// A text button at the bar's end; pressing it runs the action and hides the bar.
struct SnackBarAction {
    QString label;
    std::function<void()> onPressed;
};

struct SnackBarOptions {
    std::optional<SnackBarAction> action;
    // A 28 by 28 close button before the message ("Dismiss").
    bool dismissButton = false;
    // How much of the host's foot the bar keeps clear: a row of controls it would cover.
    int bottomClearance = 0;
};

class SnackBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 560;
    static constexpr int kMargin = 16;

    // `gone` is told once, when the bar is dismissed or torn down.
    SnackBar(QString message, QWidget *host, std::shared_ptr<ModalSheetOutcome> gone = {},
             SnackBarOptions options = {});
    // A bar torn down with its window still answers whoever awaits it.
    ~SnackBar() override;

    // Hides it and answers whoever awaits it; later calls do nothing.
    void dismiss();

    [[nodiscard]] const QString &message() const { return _message; }
    [[nodiscard]] TapSurface *actionButton() const { return _actionButton; }
    [[nodiscard]] TapSurface *dismissButton() const { return _dismissButton; }
    // The bar shown over the window of a widget now, if any.
    [[nodiscard]] static SnackBar *shownOver(QWidget *context);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    // The panel of the sheet or dialog open under the bar, if any.
    [[nodiscard]] QWidget *openPanel() const;
    void layoutButtons();
    [[nodiscard]] QRect messageRect() const;

    void tellGone();

    QString _message;
    std::shared_ptr<ModalSheetOutcome> _gone;
    TapSurface *_actionButton = nullptr;
    TapSurface *_dismissButton = nullptr;
    int _bottomClearance = 0;
    QPointer<QWidget> _keptClearOf;
};

// Where a bar of that size stands in the host: at its foot, kept clear of the
// open panel: below it where there is room, else above it; a panel that
// leaves no room either way has the bar at the top, over its head, not its foot.
[[nodiscard]] QRect snackBarPlace(const QSize &host, const QSize &bar, int bottomClearance, const QRect &panel);

// Shows the bar until it is dismissed, its action pressed or another bar
// replaces it.
SnackBar *showSnackBarUntilDismissed(QWidget *context, QString message, SnackBarOptions options);

// Shows the message for the duration and completes when it is gone.
QCoro::Task<> showSnackBar(QPointer<QWidget> context, QString message,
                           std::chrono::milliseconds duration = std::chrono::milliseconds(4000),
                           SnackBarOptions options = {});

} // namespace lectorio
