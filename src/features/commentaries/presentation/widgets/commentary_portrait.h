#pragma once

// A commentator's 40 × 40 round portrait, or the placeholder (a person on
// the light surface) while none is loaded, when the path may not be read or
// when loading fails.

#include <QImage>
#include <QWidget>

#include <functional>

namespace lectorio {

// The most a portrait file may hold: what is larger, or no regular file, shows the placeholder.
inline constexpr qint64 kMaxPortraitFileBytes = 8 * 1024 * 1024;

// Reads the portrait at path by the portrait rule and hands the image to show
// (at once for a file or an asset, on arrival for an address, never after
// owner is gone); nothing for a path that may not be read.
void loadCommentaryPortrait(QWidget *owner, const QString &path, std::function<void(const QImage &)> show);

class CommentaryPortrait final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 40;

    explicit CommentaryPortrait(const QString &path, QWidget *parent = nullptr);

    [[nodiscard]] bool showsPlaceholder() const { return _image.isNull(); }
    [[nodiscard]] QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void show(QImage image);

    QImage _image;
};

} // namespace lectorio
