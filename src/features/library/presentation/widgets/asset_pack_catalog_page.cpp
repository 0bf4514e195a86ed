/*
 * Lays out a catalogue page on the given screen: header and note area stay fixed at the top, and
 * the label, rows and footnote scroll beneath them. The caller gets back the header and the empty
 * note layout to fill later.
 */
#include "features/library/presentation/widgets/asset_pack_catalog_page.h"

#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/catalog_row_parts.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kCatalogSide = 20;

} // namespace

AssetPackCatalogPage layOutAssetPackCatalog(QWidget *screen, Router &router, const AssetPackCatalogText &text,
                                            const QList<QWidget *> &rows)
{
    AssetPackCatalogPage page;
    auto *layout = flushColumn(screen, 0);
    page.header = new CatalogBrowseHeader(text.title, QString(), &router);
    layout->addWidget(page.header);
    page.noteHost = new QVBoxLayout;
    page.noteHost->setContentsMargins(kCatalogSide, 0, kCatalogSide, 12);
    layout->addLayout(page.noteHost);

    QVBoxLayout *column = nullptr;
    // The call sets column to the scroll page's inner layout, so nothing may be added through it
    // before this point.
    QScrollArea *scroll = libraryScrollPage(column);
    column->setContentsMargins(kCatalogSide, 4, kCatalogSide, 32);
    column->addSpacing(10);
    column->addWidget(catalogSectionLabel(text.section));
    column->addSpacing(8);
    for (QWidget *row : rows)
        column->addWidget(row);
    column->addSpacing(6);
    column->addWidget(catalogFootnote(text.footnote));
    column->addStretch(1);
    // The stretch gives the scroll area all the height that the header and note leave over.
    layout->addWidget(scroll, 1);
    return page;
}

} // namespace lectorio
