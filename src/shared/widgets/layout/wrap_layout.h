#pragma once

// Lays its items out in rows that wrap, each item at its own size.

#include <QLayout>
#include <QList>

namespace lectorio {

class WrapLayout final : public QLayout {
public:
    WrapLayout(double spacing, double runSpacing, Qt::Alignment alignment = Qt::AlignLeft, QWidget *parent = nullptr);
    ~WrapLayout() override;

    void addItem(QLayoutItem *item) override;
    [[nodiscard]] int count() const override { return int(_items.size()); }
    [[nodiscard]] QLayoutItem *itemAt(int index) const override { return _items.value(index); }
    QLayoutItem *takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

    // The number of rows at a width.
    [[nodiscard]] int rowCountAt(int width) const;

private:
    int arrange(const QRect &rect, bool apply, int *rows = nullptr) const;

    QList<QLayoutItem *> _items;
    double _spacing;
    double _runSpacing;
    Qt::Alignment _alignment;
};

// A wrap layout flush with its host's edges (no margins), set on the host
// when one is given.
WrapLayout *flushWrap(QWidget *host, double spacing, double runSpacing,
                      Qt::Alignment alignment = Qt::AlignLeft);

} // namespace lectorio
