#pragma once

// Outline or filled, for boxes and circles: two cells over the first half
// of the row.

#include <QColor>
#include <QWidget>

#include <functional>

namespace lectorio {

class MarkOptionCell;

class MarkFillToggle final : public QWidget {
    Q_OBJECT
public:
    MarkFillToggle(bool fill, QColor sampleColor, std::function<void(bool)> onSelect, QWidget *parent = nullptr);
    [[nodiscard]] MarkOptionCell *outlineCell() const { return _outline; }
    [[nodiscard]] MarkOptionCell *filledCell() const { return _filled; }

private:
    MarkOptionCell *_outline;
    MarkOptionCell *_filled;
};

} // namespace lectorio
