/*
 * Lists the downloadable Bible translations by group, with a header that counts those on the
 * device. The constructor builds everything once from the translations it is given; afterwards the
 * store's changed signal only renews the header's subtitle, and the rows work with the store they
 * were handed. The rows stay hidden while HostedTranslations is waiting for the server's answer.
 */
#include "features/library/presentation/screens/bible_translation_catalog_screen.h"

#include "services/bible/downloads/bible_download_store.h"
#include "services/bible/downloads/translation_groups.h"
#include "services/bible/translation_availability.h"
#include "features/library/presentation/widgets/bible_translation_row.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/catalog_row_parts.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kTranslationCatalogSide = 20;

// A null store gives the same line as an empty one, "0 downloaded to this device".
QString downloadedCountLine(const BibleDownloadStore *store)
{
    return QString::number(store ? store->downloadedCount() : 0) + QStringLiteral(" downloaded to this device");
}

} // namespace

BibleTranslationCatalogScreen::BibleTranslationCatalogScreen(BibleDownloadStore &store, Router &router,
                                                             QList<BibleTranslation> translations, QWidget *parent)
    : QWidget(parent), _store(&store)
{
    setObjectName(QStringLiteral("BibleTranslationCatalogScreen"));
    auto *layout = flushColumn(this, 0);
    _header = new CatalogBrowseHeader(QStringLiteral("Bible Translations"), downloadedCountLine(&store), &router);
    layout->addWidget(_header);
    auto *note = new QWidget;
    auto *noteLayout = new QVBoxLayout(note);
    noteLayout->setContentsMargins(kTranslationCatalogSide, 0, kTranslationCatalogSide, 12);
    noteLayout->addWidget(catalogNote(
        QStringLiteral("download"),
        QStringLiteral("Text packs are small and download in seconds. Narrated audio is a separate (much larger) download "
                       "— see Library → Bible Audio.")));
    layout->addWidget(note);

    // Asked before the rows are built, so the question is already put when showWhileAsking below
    // ties the list's visibility to it.
    HostedTranslations::instance().ensureAsked();
    const QList<TranslationGroup> groups = groupTranslations(translations);
    if (groups.isEmpty()) {
        _empty = new KitText(QStringLiteral("No downloadable translations are available yet."),
                             {.font = kitFont(14), .colour = &AppColors::textMuted, .alignment = Qt::AlignCenter});
        layout->addWidget(_empty, 1);
    } else {
        QVBoxLayout *column = nullptr;
        QScrollArea *scroll = libraryScrollPage(column);
        column->setContentsMargins(kTranslationCatalogSide, 4, kTranslationCatalogSide, 32);
        // The row callbacks hold the store through a QPointer, so a press after its destruction
        // does nothing.
        QPointer<BibleDownloadStore> downloads = &store;
        auto *list = new QWidget;
        QVBoxLayout *rows = flushColumn(list, 0);
        for (const TranslationGroup &group : groups) {
            rows->addSpacing(10);
            rows->addWidget(catalogSectionLabel(group.title));
            rows->addSpacing(8);
            // The id is copied into the callback because translation refers to an element of
            // groups, a local that ends with the constructor.
            for (const BibleTranslation &translation : group.translations)
                rows->addWidget(new BibleTranslationRow(translation, store, [downloads, id = translation.id] {
                    if (downloads)
                        startDetached(downloads->download(id));
                }));
        }
        // The checking line and the list share one column and are shown in turn: asking true shows
        // the line, asking false the list.
        _checking = new KitText(checkingTheServerText(), {.font = kitFont(13), .colour = &AppColors::textMuted});
        _checking->setContentsMargins(0, 14, 0, 14);
        column->addWidget(_checking);
        column->addWidget(list);
        column->addStretch(1);
        // A row's status and control change with the server's answer and its
        // status wraps, so no row shows until the answer is in.
        HostedTranslations::instance().showWhileAsking(list, [checking = _checking, list](bool asking) {
            checking->setVisible(asking);
            list->setVisible(!asking);
        });
        layout->addWidget(scroll, 1);
    }
    // With the screen as receiver, Qt drops the connection when the screen is destroyed.
    connect(&store, &BibleDownloadStore::changed, this, &BibleTranslationCatalogScreen::refreshHeader);
}

void BibleTranslationCatalogScreen::refreshHeader() { _header->setSubtitle(downloadedCountLine(_store)); }

// Searches the whole subtree, so it returns the rows of all groups together, and also while the
// list is hidden.
QList<BibleTranslationRow *> BibleTranslationCatalogScreen::rows() const { return findChildren<BibleTranslationRow *>(); }

// Finds the headings by object name, so a label without the name "CatalogSectionLabel" is left
// out.
QStringList BibleTranslationCatalogScreen::groupLabels() const
{
    QStringList labels;
    for (const KitText *label : findChildren<KitText *>(QStringLiteral("CatalogSectionLabel")))
        labels.push_back(label->text());
    return labels;
}

// _empty is set only when there are no groups; otherwise the cast gives null and the result is an
// empty string.
QString BibleTranslationCatalogScreen::emptyText() const
{
    const auto *text = qobject_cast<KitText *>(_empty);
    return text ? text->text() : QString();
}

} // namespace lectorio
