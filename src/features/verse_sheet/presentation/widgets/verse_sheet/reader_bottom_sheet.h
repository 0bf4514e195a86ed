#pragma once

// The reader's persistent bottom sheet: a panel over the bottom of the
// reader, non-modal, so the text above it stays live. Its height is a share
// of the reader's height that it animates to whenever the share changes.

#include <QPointer>
#include <QWidget>

#include <optional>

namespace lectorio {

class AnimationController;

class ReaderBottomSheet final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 720;
    static constexpr int kHeightMs = 280;
    static constexpr double kTopRadius = 20;
    // A drag down by this much lets the sheet go.
    static constexpr int kDismissDrag = 64;

    // Takes the content; shows over the host's bottom.
    ReaderBottomSheet(QWidget *host, QWidget *content, double heightFactor);

    void setHeightFactor(double factor);
    // The share the height runs to, and the one it stands at now.
    [[nodiscard]] double heightFactor() const;
    [[nodiscard]] double shownHeightFactor() const;
    [[nodiscard]] QWidget *content() const { return _content; }
    // Goes at once; `closed` follows.
    void dismiss();

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Presses that no control inside took drag the sheet down.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void place();

    QPointer<QWidget> _host;
    QWidget *_content;
    AnimationController *_height;
    bool _dismissed = false;
    std::optional<double> _dragFrom;
    int _dragOffset = 0;
};

} // namespace lectorio
