#pragma once

// What a filters sheet shown in a top sheet shares: its column, built once
// and changed in place after each choice that keeps it open, the title row
// "Filters" with "Clear all" while a filter is on, and a tap's step run after
// the tap.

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

    // "Clear all" while some filter is on, else null.
    [[nodiscard]] QWidget *clearAllButton() const { return _anyOn ? _clear : nullptr; }

protected:
    // The column, under the title row whose "Clear all" is named clearName.
    [[nodiscard]] QVBoxLayout *buildColumn(const QString &clearName, std::function<void()> onClear);
    // Shows "Clear all" while some filter is on.
    void showAnyOn(bool anyOn);
    // The choices as the model holds them now, shown in place.
    virtual void showChoices() = 0;
    // A tap's action: the step, then the choices shown; nothing once the sheet is gone.
    [[nodiscard]] std::function<void()> choice(std::function<void()> step);
    [[nodiscard]] QWidget *content() const { return _content; }

private:
    QWidget *_content = nullptr;
    QWidget *_clear = nullptr;
    bool _anyOn = false;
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
