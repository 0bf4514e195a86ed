#pragma once

// The Greek words a council turned on: chips that open a sheet with the
// word, its gloss and note, and the way to its lexeme page when it has one.

#include "models/councils/council.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class ModalSheet;
class Router;

class CouncilTermChip final : public QWidget {
    Q_OBJECT
public:
    CouncilTermChip(CouncilTerm term, Router *router, QWidget *parent = nullptr);

    [[nodiscard]] const CouncilTerm &term() const { return _term; }
    // The Strong's number, or "not in NT".
    [[nodiscard]] QString tag() const;
    [[nodiscard]] QSize sizeHint() const override;
    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CouncilTerm _term;
    Router *_router;
};

[[nodiscard]] QWidget *councilTermChips(const QList<CouncilTerm> &terms, Router *router);

// The sheet's body; "Open the lexeme page" closes the sheet, then pushes the lexeme.
class CouncilTermSheet final : public QWidget {
    Q_OBJECT
public:
    CouncilTermSheet(CouncilTerm term, ModalSheet *sheet, Router *router, QWidget *parent = nullptr);

    [[nodiscard]] QStringList texts() const;
    [[nodiscard]] QWidget *openButton() const { return _open; }

private:
    QWidget *_open = nullptr;
};

// Completes when the sheet closes.
QCoro::Task<std::optional<QVariant>> showCouncilTermSheet(QPointer<QWidget> context, CouncilTerm term, QPointer<Router> router);

} // namespace lectorio
