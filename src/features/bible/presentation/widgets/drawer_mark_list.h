#pragma once

// The marks page's list: every mark, one row each (colour dot, place, kind,
// remove button; the label; the marked words). Painted as one widget that
// measures rows cheaply and draws only those in view, so thousands of marks
// cost no widgets.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

struct DrawerMarkRow {
    QString id;
    QColor color;
    QString reference;
    QString kind;
    std::optional<QString> label;
    QString text;
};

class DrawerMarkList final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRemoveSize = 28;

    explicit DrawerMarkList(QWidget *parent = nullptr);

    void setRows(QList<DrawerMarkRow> rows);
    void setOnOpen(std::function<void(const QString &id)> onOpen) { _onOpen = std::move(onOpen); }
    void setOnRemove(std::function<void(const QString &id)> onRemove) { _onRemove = std::move(onRemove); }

    [[nodiscard]] const QList<DrawerMarkRow> &rows() const { return _rows; }
    // In the list's own coordinates.
    [[nodiscard]] QRect rowRect(int index) const;
    [[nodiscard]] QRect removeRect(int index) const;
    // The lines the row's text takes (1 or 2).
    [[nodiscard]] int textLines(int index) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void measure(int width) const;
    [[nodiscard]] int rowAt(int y) const;

    QList<DrawerMarkRow> _rows;
    std::function<void(const QString &)> _onOpen;
    std::function<void(const QString &)> _onRemove;
    // Row tops and text line counts for the width they were measured at.
    mutable int _measuredWidth = -1;
    mutable QList<int> _tops;
    mutable QList<int> _lines;
};

} // namespace lectorio
