#pragma once

// The search field of the confessions tab and the saved screen: a pill with
// the field, a clear button while it holds text and a search icon; and the
// row shown while the full text for search is still loading.

#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace lectorio {

class PaintedIconButton;

class ConfessionsSearchPill final : public QWidget {
    Q_OBJECT
public:
    // Clearing the field tells onChanged of the empty text, as typing does.
    ConfessionsSearchPill(QString hint, std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *field() const { return _field; }
    [[nodiscard]] PaintedIconButton *clearButton() const { return _clear; }
    [[nodiscard]] bool clearShown() const;

private:
    QLineEdit *_field;
    PaintedIconButton *_clear;
};

class ConfessionsPendingRow final : public QWidget {
    Q_OBJECT
public:
    explicit ConfessionsPendingRow(const QString &text, QWidget *parent = nullptr);
};

} // namespace lectorio
