#pragma once

// The layout of a sheet shown by showTopSheet: its scrolled column and its
// title row, shared by every top sheet.

#include "shared/widgets/sheets/top_sheet.h"

#include <QString>
#include <QWidget>

namespace lectorio {

// The column scrolled with 20 px at the sides, 14 above and 8 below, then a
// centred 36 x 4 grab bar.
[[nodiscard]] QWidget *topSheetScaffold(QWidget *column);
// A bold 16 title, free space and the optional trailing control.
[[nodiscard]] QWidget *topSheetTitle(const QString &title, QWidget *trailing = nullptr);

// Shows the column `make` builds from the top in the scaffold, barrier
// `barrierLabel`; the column, or none without a context.
template <class Make> auto showTopSheetColumn(QWidget *context, const QString &barrierLabel, Make make)
{
    decltype(make()) column = nullptr;
    showTopSheet(
        context,
        [&]() -> QWidget * {
            column = make();
            return topSheetScaffold(column);
        },
        barrierLabel);
    return column;
}

} // namespace lectorio
