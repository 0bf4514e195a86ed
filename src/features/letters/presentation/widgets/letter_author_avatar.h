#pragma once

// An author's portrait from a local file, cropped to cover a square (round
// when asked) about the author's focus; without one, the letter icon on a
// tile of the given colour.

#include "features/letters/application/letter_portrait_flight.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace lectorio {

class LetterAuthorAvatar final : public QWidget {
    Q_OBJECT
public:
    // The author's name picks the crop; without one the portrait's path does.
    LetterAuthorAvatar(const QString &portrait, QColor color, int size, bool circular, const QString &authorName = {},
                       QWidget *parent = nullptr);

    [[nodiscard]] bool showsPortrait() const { return !_portrait.isNull(); }
    [[nodiscard]] LetterPortraitFocus focus() const { return _focus; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage _portrait;
    QColor _color;
    bool _circular;
    LetterPortraitFocus _focus;
};

// The square of that side that covers it, zoomed about the focus point when the focus asks.
[[nodiscard]] QImage letterPortraitCover(const QImage &image, int side, const LetterPortraitFocus &focus);

} // namespace lectorio
