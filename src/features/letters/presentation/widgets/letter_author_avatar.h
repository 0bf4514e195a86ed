#pragma once

// An author's portrait from a local file, cropped to cover a square (round
// when asked); without one, the letter icon on a tile of the given colour.

#include <QColor>
#include <QImage>
#include <QWidget>

namespace lectorio {

class LetterAuthorAvatar final : public QWidget {
    Q_OBJECT
public:
    LetterAuthorAvatar(const QString &portrait, QColor color, int size, bool circular, QWidget *parent = nullptr);

    [[nodiscard]] bool showsPortrait() const { return !_portrait.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage _portrait;
    QColor _color;
    bool _circular;
};

} // namespace lectorio
