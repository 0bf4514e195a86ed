#pragma once

// Holds one keyed content anchored at its top. A content of a new key
// cross-fades in over the old one; any change of the content's height eases
// the box's own height. Without content the box takes no space. The fade
// runs over pictures of both contents taken when it starts.

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>

namespace lectorio {

class AnimationController;

class AnalyzeSwitcher final : public QWidget {
    Q_OBJECT
public:
    AnalyzeSwitcher(std::chrono::milliseconds fade, std::chrono::milliseconds resize, QWidget *parent = nullptr);

    // Takes the content (none empties the box); the one it replaces is
    // deleted later. The same key swaps without a fade.
    void show(QWidget *content, const QString &key);
    [[nodiscard]] QWidget *content() const { return _content; }
    [[nodiscard]] const QString &key() const { return _key; }
    [[nodiscard]] bool isFading() const;
    [[nodiscard]] bool isResizing() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] int naturalHeight(int width) const;
    [[nodiscard]] int shownHeight(int width) const;
    void resizeFrom(int height);
    void finishFade();
    void place();

    std::chrono::milliseconds _fadeDuration;
    std::chrono::milliseconds _resizeDuration;
    AnimationController *_fade;
    AnimationController *_resize;
    QPointer<QWidget> _content;
    QString _key;
    QPixmap _leavingPicture;
    QPixmap _incomingPicture;
    int _fromHeight = 0;
    int _toHeight = 0;
};

} // namespace lectorio
