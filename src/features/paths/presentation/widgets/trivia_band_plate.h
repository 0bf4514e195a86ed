#pragma once

// A book band's picture: the plate covering a 150 px block, fading into the
// band's panel colour on its right, with the credit line at its foot.

#include "models/commentary/plate_entry.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace lectorio {

class PlateThumb;

class TriviaBandPlate final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 150;
    TriviaBandPlate(PlateEntry plate, QColor panel, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PlateEntry _plate;
    QColor _panel;
    std::function<void()> _onTap;
    PlateThumb *_thumb;
    QWidget *_veil;
};

} // namespace lectorio
