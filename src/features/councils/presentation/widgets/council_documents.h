#pragma once

// A council's documents with their state badges, and the note shown in the
// save button's place when none of them can be saved.

#include "models/councils/council.h"

#include <QWidget>

namespace lectorio {

class Router;

class CouncilDocumentRow final : public QWidget {
    Q_OBJECT
public:
    CouncilDocumentRow(CouncilDocument document, Router *router, QWidget *parent = nullptr);

    [[nodiscard]] const CouncilDocument &document() const { return _document; }
    // "OFFLINE", the kind word or "NOT YET", as the badge shows it.
    [[nodiscard]] QString badgeText() const;
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CouncilDocument _document;
    Router *_router;
    QString _badge;
};

class CouncilDocumentList final : public QWidget {
    Q_OBJECT
public:
    CouncilDocumentList(const QList<CouncilDocument> &documents, Router *router, QWidget *parent = nullptr);
    [[nodiscard]] const QList<CouncilDocumentRow *> &rows() const { return _rows; }

private:
    QList<CouncilDocumentRow *> _rows;
};

class CouncilNothingToSave final : public QWidget {
    Q_OBJECT
public:
    explicit CouncilNothingToSave(int pending, QWidget *parent = nullptr);
    [[nodiscard]] const QString &text() const { return _text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
};

} // namespace lectorio
