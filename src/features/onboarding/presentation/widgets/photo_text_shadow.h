#pragma once

// A pane that casts two soft black shadows under some of its children (the
// icons and texts it shows over a photograph), so they read on any part of
// it. The shadows are rendered once per size and reused.

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace lectorio {

class PhotoTextShadowPane final : public QWidget {
    Q_OBJECT
public:
    explicit PhotoTextShadowPane(QWidget *parent = nullptr);

    // The child (any depth) whose drawn shape casts the shadows.
    void addShadowed(QWidget *child);
    [[nodiscard]] bool hasShadow() const { return !_shadow.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void queueRebuild();
    void rebuild();

    QList<QPointer<QWidget>> _shadowed;
    QImage _shadow;
    bool _queued = false;
};

} // namespace lectorio
