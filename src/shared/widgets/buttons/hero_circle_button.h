#pragma once

#include <QAbstractButton>

namespace lectorio {

// A round translucent button for picture headers: a 44 px circle of 20 %
// white holding a white 22 px glyph.
class HeroCircleButton : public QAbstractButton {
    Q_OBJECT
public:
    HeroCircleButton(const QString &glyph, const QString &tooltip, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _glyph;
};

// The drawer-menu variant: toggles the drawer while it is enabled and does
// nothing (while staying active) during text selection.
class HeroMenuButton final : public HeroCircleButton {
    Q_OBJECT
public:
    explicit HeroMenuButton(QWidget *parent = nullptr);
};

} // namespace lectorio
