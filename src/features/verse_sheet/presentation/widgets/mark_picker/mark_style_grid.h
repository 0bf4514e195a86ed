#pragma once

// The seven styles a mark can be given, four cells to a row, each with its
// sample in the chosen colour. Connection and label marks keep their own
// style, which is not offered here.

#include "models/study/markup.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace lectorio {

class MarkOptionCell;

// Highlight, underline, box, circle, ink, bold, small caps.
[[nodiscard]] const QList<MarkupType> &offeredMarkStyles();

class MarkStyleGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kGap = 7;

    MarkStyleGrid(MarkupType selected, QColor sampleColor, std::function<void(MarkupType)> onSelect,
                  QWidget *parent = nullptr);
    [[nodiscard]] const QList<MarkOptionCell *> &cells() const { return _cells; }
    [[nodiscard]] MarkOptionCell *cell(const QString &name) const;
    // The colour the samples are drawn in.
    [[nodiscard]] const QColor &sampleColor() const { return _sampleColor; }

private:
    QList<MarkOptionCell *> _cells;
    QColor _sampleColor;
};

} // namespace lectorio
