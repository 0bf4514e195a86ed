#pragma once

// Stacks its items in a column, each reaching `overlap` px into the next, so
// that a card's shadow can fall into the gap below it instead of being cut at
// the edge of its own row. Later items lie above earlier ones.

#include <QLayout>
#include <QList>

namespace lectorio {

class OverlappingColumnLayout final : public QLayout {
public:
    explicit OverlappingColumnLayout(int overlap, QWidget *parent = nullptr);
    ~OverlappingColumnLayout() override;

    void addItem(QLayoutItem *item) override;
    [[nodiscard]] int count() const override { return int(_items.size()); }
    [[nodiscard]] QLayoutItem *itemAt(int index) const override { return _items.value(index); }
    QLayoutItem *takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> _items;
    int _overlap;
};

} // namespace lectorio
