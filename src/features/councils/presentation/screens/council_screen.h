#pragma once

// "/councils/:councilId": one council's dossier under a page header, from
// the question it faced to how the Reformed confessions received it.

#include "features/councils/application/council_index.h"
#include "utils/memo_cell.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace lectorio {

class ConnectivityStore;
class CouncilDownloadButton;
class CouncilFigureTile;
class PageHeader;
class Router;

// The people at the council, in a row that scrolls sideways. A figure the
// commentator directory knows links to its theologian page.
class CouncilFiguresStrip final : public QWidget {
    Q_OBJECT
public:
    using DirectoryLookup = std::function<bool(const QString &authorId)>;
    CouncilFiguresStrip(const QList<CouncilFigure> &figures, Router *router, DirectoryLookup knownToDirectory = {},
                        QWidget *parent = nullptr);
    [[nodiscard]] const QList<CouncilFigureTile *> &tiles() const { return _tiles; }

private:
    QList<CouncilFigureTile *> _tiles;
};

// Placed by the letter reader and the confession backlinks; shows nothing.
class CouncilBacklink final : public QWidget {
    Q_OBJECT
public:
    explicit CouncilBacklink(QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {0, 0}; }
};

class CouncilScreen final : public QWidget {
    Q_OBJECT
public:
    CouncilScreen(QString councilId, Router &router, MemoCell<CouncilIndex> &index, ConnectivityStore &connectivity,
                  QWidget *parent = nullptr);

    [[nodiscard]] static QString _missing(const QString &councilId);

    [[nodiscard]] QString title() const { return _title; }
    [[nodiscard]] bool isLoading() const { return !_index || !_index->value(); }
    // The missing text when the id names no visible council, else empty.
    [[nodiscard]] QString missingText() const { return _missingText; }
    [[nodiscard]] QString summary() const { return _summary; }
    [[nodiscard]] CouncilDownloadButton *downloadButton() const { return _download; }
    [[nodiscard]] QScrollArea *body() const { return _scroll; }
    [[nodiscard]] PageHeader *header() const { return _header; }

private:
    void rebuild();
    [[nodiscard]] QWidget *_body(const Council &council);

    QString _councilId;
    QPointer<Router> _router;
    QPointer<MemoCell<CouncilIndex>> _index;
    QPointer<ConnectivityStore> _connectivity;
    QWidget *_column = nullptr;
    PageHeader *_header = nullptr;
    QWidget *_content = nullptr;
    QScrollArea *_scroll = nullptr;
    CouncilDownloadButton *_download = nullptr;
    QString _title;
    QString _missingText;
    QString _summary;
};

} // namespace lectorio
