#pragma once

// Content that asks a modal sheet for all the height the sheet allows, so
// the sheet takes its share of the window whatever the content holds.

#include <QWidget>

namespace lectorio {

class SheetFillingPanel : public QWidget {
    Q_OBJECT
public:
    explicit SheetFillingPanel(QWidget *parent = nullptr) : QWidget(parent) {}

    [[nodiscard]] QSize sizeHint() const override { return {QWidget::sizeHint().width(), kAsked}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return false; }

private:
    static constexpr int kAsked = 100000;
};

} // namespace lectorio
