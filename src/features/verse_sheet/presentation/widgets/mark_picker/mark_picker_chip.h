#pragma once

// The pill chips of the mark picker, in the rows of marks on the text and of
// motions: a label (and a mark's colour dot), the surface colour and a
// primary border while selected; a row of them 34 high scrolls sideways.

#include <QColor>
#include <QScrollArea>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace lectorio {

class SelectableChip;

// A chip of the picker's rows: the label elided past 120, after the mark's colour dot if it has one.
[[nodiscard]] SelectableChip *makeMarkPickerChip(const QString &label, bool selected, std::function<void()> onTap,
                                                 std::optional<QColor> dot = std::nullopt);

class MarkChipRow final : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kHeight = 34;
    static constexpr int kGap = 6;

    explicit MarkChipRow(QWidget *parent = nullptr);
    void addChip(SelectableChip *chip);
    [[nodiscard]] QList<SelectableChip *> chips() const;
    [[nodiscard]] SelectableChip *chip(const QString &label) const;

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    QWidget *_strip;
    QHBoxLayout *_layout;
};

} // namespace lectorio
