#pragma once

// A short message at the bottom of the window, on the root overlay's top
// layer, gone after its duration; a newer one replaces it.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace lectorio {

class ModalSheetOutcome;

class SnackBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 560;
    static constexpr int kMargin = 16;

    // `gone` is told once, when the bar is dismissed or torn down.
    SnackBar(QString message, QWidget *host, std::shared_ptr<ModalSheetOutcome> gone = {});
    // A bar torn down with its window still answers whoever awaits it.
    ~SnackBar() override;

    // Hides it and answers whoever awaits it; later calls do nothing.
    void dismiss();

    [[nodiscard]] const QString &message() const { return _message; }
    // The bar shown over the window of a widget now, if any.
    [[nodiscard]] static SnackBar *shownOver(QWidget *context);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    void tellGone();

    QString _message;
    std::shared_ptr<ModalSheetOutcome> _gone;
};

// Shows the message for the duration and completes when it is gone.
QCoro::Task<> showSnackBar(QPointer<QWidget> context, QString message,
                           std::chrono::milliseconds duration = std::chrono::milliseconds(4000));

} // namespace lectorio
