#pragma once

// Holds one view and replaces it by another with a scale switch: the
// incoming view scales in on an ease-out-back curve while the outgoing one
// scales out on an ease-in curve, each fading with its scale.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <chrono>

namespace lectorio {

class AnimationController;

class ScaleSwitch final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{240};

    explicit ScaleSwitch(QWidget *parent = nullptr);

    // Takes the view; a view with the same key as the shown one replaces it without a switch.
    void setView(QWidget *view, const QString &key);
    [[nodiscard]] QWidget *view() const { return _view; }
    [[nodiscard]] const QString &key() const { return _key; }
    [[nodiscard]] bool isSwitching() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _finish();

    QPointer<QWidget> _view;
    QString _key;
    QPixmap _leaving;
    QPixmap _coming;
    AnimationController *_run;
};

} // namespace lectorio
