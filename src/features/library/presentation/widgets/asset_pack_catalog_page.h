#pragma once

// The page of an asset pack catalogue: the header, the note under it, then
// the section's rows between its label and the footnote.

#include <QList>
#include <QString>

class QVBoxLayout;
class QWidget;

namespace lectorio {

class CatalogBrowseHeader;
class Router;

struct AssetPackCatalogText final {
    QString title;
    QString section;
    QString footnote;
};

struct AssetPackCatalogPage final {
    CatalogBrowseHeader *header = nullptr;
    // Where the page's note goes, under the header.
    QVBoxLayout *noteHost = nullptr;
};

AssetPackCatalogPage layOutAssetPackCatalog(QWidget *screen, Router &router, const AssetPackCatalogText &text,
                                            const QList<QWidget *> &rows);

} // namespace lectorio
