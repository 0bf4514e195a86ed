/*
 * Declares the card and its row type: the card creates the rows and keeps them in display order,
 * and a row remembers its label, route and position so that they can be read back.
 */
#pragma once

// The "Legal" card: one row per document, each opening it.

#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <functional>

namespace lectorio {

class _LegalRow final : public TapSurface {
    Q_OBJECT
public:
    _LegalRow(const QString &icon, const QString &label, const QString &route, bool isLast,
              std::function<void(const QString &)> open, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] const QString &route() const { return _route; }
    [[nodiscard]] bool isLast() const { return _isLast; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    QString _route;
    // Set for the row that leaves out its bottom separator.
    bool _isLast;
};

class AccountLegalSection final : public DecoratedBox {
    Q_OBJECT
public:
    // `open` gets the document's location.
    explicit AccountLegalSection(std::function<void(const QString &)> open, QWidget *parent = nullptr);

    [[nodiscard]] QList<_LegalRow *> rows() const { return _rows; }

private:
    // Plain pointers for lookup; the widgets belong to their Qt parent, which deletes them.
    QList<_LegalRow *> _rows;
};

} // namespace lectorio
