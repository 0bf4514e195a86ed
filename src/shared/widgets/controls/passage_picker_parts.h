#pragma once

// The pieces book, chapter and verse pickers are built from: a collapsible
// section title, a field that shows the choice and opens its chooser, books
// as abbreviation chips and numbers as chips. They hold no state; the caller
// rebuilds them when its selection changes.

#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class PickerSectionHeader final : public TapSurface {
    Q_OBJECT
public:
    PickerSectionHeader(QString title, bool expanded, std::function<void()> onTap = {}, QWidget *parent = nullptr);
};

class PassageLocationField final : public TapSurface {
    Q_OBJECT
public:
    PassageLocationField(QString label, QString value, std::function<void()> onTap, bool expanded,
                         QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One chip of the grids.
class PickerChip final : public TapSurface {
    Q_OBJECT
public:
    enum class Look { book, number };

    PickerChip(QString label, Look look, bool selected, bool enabled, std::function<void()> onTap,
               QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    // Repaints only when the choice changed.
    void setSelected(bool selected);
    [[nodiscard]] bool isChipEnabled() const { return _enabled; }
    // The label's colour as drawn.
    [[nodiscard]] QColor labelColour() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    Look _look;
    bool _selected;
    bool _enabled;
};

struct PickerBook {
    QString id;
    QString name;
};

class BookAbbreviationGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 8;
    static constexpr int kCellHeight = 44;

    BookAbbreviationGrid(QList<PickerBook> books, std::optional<QString> selectedId,
                         std::function<void(const QString &id)> onSelect,
                         std::function<bool(const QString &id)> isEnabled = {}, QWidget *parent = nullptr);

    [[nodiscard]] QList<PickerChip *> chips() const;
};

class NumberChipGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 8;
    static constexpr int kCellHeight = 38;

    NumberChipGrid(QList<int> numbers, std::optional<int> selected,
                   std::function<void(std::optional<int> number)> onSelect,
                   std::optional<QString> leadingLabel = std::nullopt, QWidget *parent = nullptr);

    [[nodiscard]] QList<PickerChip *> chips() const;
};

} // namespace lectorio
