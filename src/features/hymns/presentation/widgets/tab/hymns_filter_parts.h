#pragma once

// The hymns tab's header (search field, filter button, active-topic chip)
// and the "Filters" top sheet with its tradition and kind grids.

#include "features/hymns/application/hymns_tab_index.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/sheets/filters_sheet.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace lectorio {


class LettersFilterButton;
class NetworkSearchField;
class SelectableChip;

// One choice of a filter grid: primary when selected.
[[nodiscard]] SelectableChip *makeHymnFilterChip(const QString &label, bool selected, std::function<void()> onTap);

// The search row over its border line, and the active topic's chip below.
class HymnsHeader final : public QWidget {
    Q_OBJECT
public:
    HymnsHeader(std::function<void()> openFilters, std::function<void()> clearTopic, QWidget *parent = nullptr);

    void setActiveFilters(int count);
    void setActiveTopic(const std::optional<QString> &label);
    [[nodiscard]] QLineEdit *searchField() const { return _search; }
    [[nodiscard]] LettersFilterButton *filterButton() const { return _filterButton; }
    [[nodiscard]] QWidget *topicChip() const { return _topicChip; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> _clearTopic;
    QLineEdit *_search;
    LettersFilterButton *_filterButton;
    QWidget *_topicChip = nullptr;
    std::optional<QString> _topicLabel;
};

// What the filters sheet reads and changes; every change is made on the
// tab first, then the sheet rebuilds in place.
struct HymnFiltersSheetModel {
    std::function<HymnsTabFilter()> filter;
    QStringList traditions;
    std::function<void(HymnKind)> toggleKind;
    std::function<void(const QString &)> toggleTradition;
    std::function<void()> clearAll;
};

class HymnFiltersSheet final : public FiltersSheetColumn {
    Q_OBJECT
public:
    explicit HymnFiltersSheet(HymnFiltersSheetModel model, QWidget *parent = nullptr);
    [[nodiscard]] SelectableChip *chip(const QString &label) const;

private:
    void showChoices() override;

    HymnFiltersSheetModel _model;
    QList<std::pair<QString, SelectableChip *>> _traditionChips;
    QList<std::pair<HymnKind, SelectableChip *>> _kindChips;
};

HymnFiltersSheet *showHymnFiltersSheet(QWidget *context, HymnFiltersSheetModel model);

} // namespace lectorio
