#pragma once

// The chip under a plate's card that opens its passage in the reader.

#include "models/commentary/plate_entry.h"

#include <QAbstractButton>

#include <functional>

namespace lectorio {

// Where a plate's passage opens: verse 1 of a chapter-level plate, without the landing flash.
struct PlatePassageTarget {
    QString bookId;
    int chapter = 0;
    int verse = 1;
    bool flash = false;

    friend bool operator==(const PlatePassageTarget &, const PlatePassageTarget &) = default;
};

[[nodiscard]] PlatePassageTarget platePassageTarget(const PlateEntry &plate);

class PlatePassageChip final : public QAbstractButton {
    Q_OBJECT
public:
    using Open = std::function<void(const PlatePassageTarget &)>;

    PlatePassageChip(const PlateEntry &plate, Open open, QWidget *parent = nullptr);

    [[nodiscard]] static QSize sizeFor(const QString &reference);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
