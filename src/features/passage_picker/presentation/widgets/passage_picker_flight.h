#pragma once

// The chapter number flying from its cell to the end of the stage title:
// drawn above the whole sheet, centred on the point between start and end
// at the eased progress, growing from 16 to 17 px and from 85 % to full
// text colour.

#include <QPointF>
#include <QWidget>

namespace lectorio {

struct PickerFlightPath {
    int number = 0;
    QPointF start;
    QPointF end;
};

class PickerFlyingNumber final : public QWidget {
    Q_OBJECT
public:
    explicit PickerFlyingNumber(PickerFlightPath path, QWidget *parent = nullptr);

    // Raw progress 0..1 of the flight.
    void setProgress(double progress);
    [[nodiscard]] const PickerFlightPath &path() const { return _path; }
    // Where the number's centre is now, in the sheet.
    [[nodiscard]] QPointF centre() const;
    [[nodiscard]] double eased() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PickerFlightPath _path;
    double _progress = 0.0;
};

} // namespace lectorio
