#pragma once

// What a filters sheet shown in a top sheet shares: its column rebuilt in
// place after each choice that keeps it open, the title row "Filters" with
// "Clear all" while a filter is on, and a tap's step run after the tap.

#include "shared/widgets/sheets/top_sheet.h"
#include "shared/widgets/sheets/top_sheet_layout.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class FiltersSheetColumn : public QWidget {
    Q_OBJECT
public:
    explicit FiltersSheetColumn(const QString &objectName, QWidget *parent = nullptr);

protected:
    // An empty column in place of the last one.
    [[nodiscard]] QVBoxLayout *freshColumn();
    // The title row; "Clear all" (named clearName) only when some filter is on.
    [[nodiscard]] static QWidget *filtersTitle(bool anyOn, const QString &clearName, std::function<void()> onClear);
    [[nodiscard]] QWidget *content() const { return _content; }

private:
    QWidget *_content = nullptr;
};

// Runs a step on the sheet once the tap that asked for it is over: the tap
// must not delete its chip while it runs; nothing once the sheet is gone.
template <typename Sheet> [[nodiscard]] auto afterTap(Sheet *sheet)
{
    return [self = QPointer<Sheet>(sheet)](std::function<void(Sheet &)> step) {
        QTimer::singleShot(0, self, [self, step] {
            if (self)
                step(*self);
        });
    };
}

// Shows the sheet built from the model in a top sheet; the sheet.
template <typename Sheet, typename Model> Sheet *showFiltersSheet(QWidget *context, Model model)
{
    Sheet *sheet = nullptr;
    showTopSheet(
        context,
        [&sheet, &model] {
            sheet = new Sheet(std::move(model));
            return topSheetScaffold(sheet);
        },
        QStringLiteral("Filters"));
    return sheet;
}

} // namespace lectorio
