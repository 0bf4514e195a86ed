#pragma once

// A heading of the confessions tab and the saved screen: the text in
// capitals, then a thin primary rule (split by a small diamond with the
// ornament), then an optional trailing view; and the count badge it carries.

#include <QString>
#include <QWidget>

namespace lectorio {

class ConfessionsSectionLabel final : public QWidget {
    Q_OBJECT
public:
    ConfessionsSectionLabel(const QString &text, QWidget *trailing, bool ornament, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const { return _text; }
    [[nodiscard]] bool hasOrnament() const { return _ornament; }

private:
    QString _text;
    bool _ornament;
};

// A decimal count on a pill in the primary colour.
class ConfessionsCountBadge final : public QWidget {
    Q_OBJECT
public:
    explicit ConfessionsCountBadge(int count, QWidget *parent = nullptr);

    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _count;
};

} // namespace lectorio
