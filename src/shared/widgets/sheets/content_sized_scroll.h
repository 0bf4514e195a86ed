#pragma once

// Pieces of list sheets: a scroll area as tall as its content, so a sheet
// sized by its content grows with the list, and a one-pixel rule.

#include <QScrollArea>
#include <QWidget>

namespace lectorio {

class ContentSizedScroll final : public QScrollArea {
    Q_OBJECT
public:
    explicit ContentSizedScroll(QWidget *column, QWidget *parent = nullptr);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return {width(), heightForWidth(width())}; }
};

// 1 px in the border colour.
class SheetRule final : public QWidget {
    Q_OBJECT
public:
    explicit SheetRule(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
