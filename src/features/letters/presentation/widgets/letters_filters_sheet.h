#pragma once

// The letters library's filter button (with the active-filter count) and
// the sheet it opens: the view, the kind and the tradition choices.

#include "features/letters/application/letters_library_filter.h"
#include "shared/widgets/sheets/filters_sheet.h"

#include <QHash>
#include <QWidget>

#include <functional>

namespace lectorio {

class LettersFilterButton final : public QWidget {
    Q_OBJECT
public:
    LettersFilterButton(std::function<void()> onTap, QWidget *parent = nullptr);

    void setCount(int count);
    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] QSize sizeHint() const override { return {52, 44}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _onTap;
    int _count = 0;
};

// What the sheet reads and writes: the library's filter, and the actions
// that change it (each rebuilds the library behind the sheet).
struct LettersFiltersSheetModel {
    std::function<LettersFilter()> filter;
    QStringList traditionOrder;
    QHash<QString, int> traditionCounts;
    std::function<void(LettersView)> setView; // the sheet closes first
    std::function<void(LetterKind)> toggleKind;
    std::function<void(const QString &)> toggleTradition;
    std::function<void()> clearAll;
};

// The sheet's column; its cells change in place after every choice that keeps it open.
class LettersFiltersSheet final : public FiltersSheetColumn {
    Q_OBJECT
public:
    explicit LettersFiltersSheet(LettersFiltersSheetModel model, QWidget *parent = nullptr);

private:
    void build();
    void showChoices() override;
    void closeSheet();

    LettersFiltersSheetModel _model;
    QList<std::pair<LettersView, QWidget *>> _viewCells;
    QList<std::pair<LetterKind, QWidget *>> _kindCells;
    QList<std::pair<QString, QWidget *>> _traditionCells;
};

// The top sheet that holds the content, if any.
[[nodiscard]] QWidget *topSheetOf(QWidget *content);

// Shows the sheet from the top of the context's window, barrier "Filters".
LettersFiltersSheet *openLettersFilters(QWidget *context, LettersFiltersSheetModel model);

} // namespace lectorio
