#pragma once

// The full-page views an entry's page shows instead of its content: a
// message with retry and delete, the failed entry, the locked one, the
// bare processing view, a missing entry, and a drawing in a pan-and-zoom viewer.

#include "features/journal/domain/journal_entry.h"

#include "shared/widgets/gestures/tap_surface.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

// "Retry" filled in the primary colour, "Delete" outlined, "Unlock" filled.
class JournalStateButton final : public TapSurface {
    Q_OBJECT
public:
    JournalStateButton(QString label, std::optional<QString> icon, bool filled, std::function<void()> onTap,
                       QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool pressed) override;

private:
    QString _label;
    std::optional<QString> _icon;
    bool _filled;
};

class JournalMessageView final : public QWidget {
    Q_OBJECT
public:
    JournalMessageView(const QString &icon, const QString &title, const QString &message,
                       std::function<void()> onRetry, std::function<void()> onDelete, QWidget *below = nullptr,
                       QWidget *parent = nullptr);

    [[nodiscard]] const QString &message() const { return _message; }
    // "Retry" (when offered), then "Delete".
    [[nodiscard]] QStringList actions() const;
    [[nodiscard]] JournalStateButton *button(const QString &label) const;

private:
    QString _message;
    QList<JournalStateButton *> _buttons;
};

// "Couldn't summarize this": retry only with a source link, the watch-instead bar for a video.
[[nodiscard]] JournalMessageView *journalFailedView(const JournalEntry &entry, std::function<void()> onRetry,
                                                    std::function<void()> onDelete);

class JournalLockedView final : public QWidget {
    Q_OBJECT
public:
    explicit JournalLockedView(std::function<void()> onUnlock, QWidget *parent = nullptr);
    [[nodiscard]] JournalStateButton *unlockButton() const { return _unlock; }

private:
    JournalStateButton *_unlock;
};

class JournalProcessingView final : public QWidget {
    Q_OBJECT
public:
    explicit JournalProcessingView(QWidget *parent = nullptr);
};

class JournalNotFoundView final : public QWidget {
    Q_OBJECT
public:
    explicit JournalNotFoundView(QWidget *parent = nullptr);
};

// The image fitted on white; the wheel zooms (up to six times), a drag pans.
class JournalDrawingView final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMaxZoom = 6;

    explicit JournalDrawingView(const QString &imagePath, QWidget *parent = nullptr);

    [[nodiscard]] bool showsDrawing() const { return !_image.isNull(); }
    [[nodiscard]] double zoom() const { return _zoom; }
    void zoomBy(double factor, QPointF around);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QRectF viewerRect() const;
    [[nodiscard]] QRectF fittedRect() const;

    QImage _image;
    double _zoom = 1;
    QPointF _pan;
    QPointF _dragFrom;
};

} // namespace lectorio
