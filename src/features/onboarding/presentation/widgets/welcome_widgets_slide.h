#pragma once

// The widgets tour's slide: pictures of the five home-screen widgets in a
// grid and a hint on how to add them.

#include "shared/widgets/effects/box_decoration.h"

#include <QImage>
#include <QList>
#include <QWidget>

namespace lectorio {

class TourSlideScroll;

// One widget's picture, its aspect ratio kept, contained over a shadow.
class _WidgetCard final : public DecoratedBox {
    Q_OBJECT
public:
    _WidgetCard(QString asset, QString label, double aspectRatio, QWidget *parent = nullptr);

    [[nodiscard]] const QString &asset() const { return _asset; }
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] double aspectRatio() const { return _aspect; }
    [[nodiscard]] double cornerRadius() const { return _radius; }
    [[nodiscard]] bool hasPicture() const { return !_picture.isNull(); }
    void setCornerRadius(double radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _asset;
    QString _label;
    double _aspect;
    double _radius = 0;
    QImage _picture;
    QImage _scaled;
};

// The five cards in four rows; its corner radius and gap follow its width,
// as the pictures were drawn for a grid 868 wide (radius 55, gap 50).
class _WidgetGrid final : public QWidget {
    Q_OBJECT
public:
    explicit _WidgetGrid(QWidget *parent = nullptr);

    [[nodiscard]] static double radiusFor(double width) { return width * 55.0 / 868.0; }
    [[nodiscard]] static double gapFor(double width) { return width * 25.0 / 434.0; }
    [[nodiscard]] const QList<_WidgetCard *> &cards() const { return _cards; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return {320, heightForWidth(320)}; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<_WidgetCard *> _cards;
};

class WelcomeWidgetsSlide final : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeWidgetsSlide(QWidget *parent = nullptr);

    [[nodiscard]] _WidgetGrid *grid() const { return _grid; }
    [[nodiscard]] QWidget *hint() const { return _hint; }
    [[nodiscard]] TourSlideScroll *scroll() const { return _scroll; }

private:
    _WidgetGrid *_grid;
    QWidget *_hint;
    TourSlideScroll *_scroll;
};

// The hint below the grid: where to find the widgets on the home screen.
[[nodiscard]] QWidget *_addHint();

} // namespace lectorio
