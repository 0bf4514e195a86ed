#pragma once

// The pill chips of the mark picker, in the rows of marks on the text and of
// motions: a label (and a mark's colour dot), the surface colour and a
// primary border while selected; a row of them 34 high scrolls sideways.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QScrollArea>

#include <optional>

class QHBoxLayout;

namespace lectorio {

class MarkPickerChip final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kHeight = 30;
    static constexpr double kMaxLabelWidth = 120.0;

    MarkPickerChip(QString label, bool selected, std::function<void()> onTap,
                   std::optional<QColor> dot = std::nullopt, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] const std::optional<QColor> &dot() const { return _dot; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    bool _selected;
    std::optional<QColor> _dot;
};

class MarkChipRow final : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kHeight = 34;
    static constexpr int kGap = 6;

    explicit MarkChipRow(QWidget *parent = nullptr);
    void addChip(MarkPickerChip *chip);
    [[nodiscard]] QList<MarkPickerChip *> chips() const;
    [[nodiscard]] MarkPickerChip *chip(const QString &label) const;

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    QWidget *_strip;
    QHBoxLayout *_layout;
};

} // namespace lectorio
