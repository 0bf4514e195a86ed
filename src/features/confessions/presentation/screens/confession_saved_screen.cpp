/*
 * Builds the page of saved documents and sections by resolving the reader store's bookmarks
 * against the loaded catalogue. The constructor lays out the lasting parts (header, search pill
 * and an empty host), shows a first page and starts _load. From then on the end of the load, a
 * change in the store and a change of the query all end in _rebuild, which throws away the widget
 * in the host and makes a new one from _documents, _query and the store. _body chooses between the
 * empty states and the lists, and fills the summary fields as it goes.
 */
#include "features/confessions/presentation/screens/confession_saved_screen.h"

#include "features/confessions/application/confession_documents_load.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confession_saved_section_card.h"
#include "features/confessions/presentation/widgets/confessions_loading_page.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/confessions/presentation/widgets/confessions_section_label.h"
#include "shared/navigation/router.h"
#include "services/confessions/confession_library_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QDebug>
#include <QHash>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

class SavedEmptyIcon final : public QWidget {
public:
    // A plain widget that only paints has no size hint of its own, so the fixed size is what gives
    // it room in the column.
    SavedEmptyIcon() { setFixedSize(48, 48); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintIcon(painter, QRectF(rect()), QStringLiteral("bookmark_border"), std::nullopt, AppColors::textMuted(), 44);
    }
};

// The box is made without a parent; the host layout in _rebuild takes it over. An empty second
// line adds no row, so it leaves no gap either.
QWidget *savedEmptyState(const QString &line, const QString &second)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("ConfessionSavedEmpty"));
    auto *column = paddedColumn(box, QMargins(24, 48, 24, 24), 10);
    column->addWidget(new SavedEmptyIcon, 0, Qt::AlignHCenter);
    column->addWidget(new KitText(line, {.font = kitFont(16, 700), .alignment = Qt::AlignHCenter}));
    if (!second.isEmpty())
        column->addWidget(new KitText(second, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                               .alignment = Qt::AlignHCenter}));
    return box;
}

} // namespace

// Walks the bookmarks in the store's order and opens a group at the first one that resolves for a
// document. Bookmarks A1, B1, A2 therefore give the groups A (A1, A2) and B (B1). The groups hold
// copies, so the result does not depend on the documents list afterwards.
QList<ConfessionSavedGroup> confessionSavedGroups(const QList<ConfessionDocument> &documents,
                                                  const ConfessionReaderStore &reader)
{
    // Points into the caller's list to avoid copying whole documents, which holds because that
    // list does not change during this call. If two documents shared an id, the later one would
    // win.
    QHash<QString, const ConfessionDocument *> byId;
    for (const ConfessionDocument &document : documents)
        byId.insert(document.meta.id, &document);
    QList<ConfessionSavedGroup> groups;
    // Holds positions and not pointers, since push_back may move the groups in memory.
    QHash<QString, qsizetype> groupAt;
    for (const ConfessionBookmarkRef &ref : reader.sectionBookmarks()) {
        const ConfessionDocument *document = byId.value(ref.documentId);
        if (!document)
            continue;
        // Checked before a group is opened, so a document whose bookmarks all fail to resolve
        // leaves no empty group behind.
        const ConfessionSection *section = document->sectionById(ref.sectionId);
        if (!section)
            continue;
        auto at = groupAt.constFind(ref.documentId);
        if (at == groupAt.constEnd()) {
            // The size is read before the push, so it is the position the new group is about to
            // take: with two groups present it is 2.
            at = groupAt.insert(ref.documentId, groups.size());
            groups.push_back(ConfessionSavedGroup{*document, {}});
        }
        groups[*at].sections.push_back(*section);
    }
    return groups;
}

QList<ConfessionSavedGroup> filterConfessionSavedGroups(const QList<ConfessionSavedGroup> &groups, const QString &query)
{
    // Both sides are lowered, so case does not matter: "  Grace " looks for "grace". A query of
    // spaces alone counts as none and returns the groups unchanged.
    const QString lowered = query.trimmed().toLower();
    if (lowered.isEmpty())
        return groups;
    QList<ConfessionSavedGroup> kept;
    for (const ConfessionSavedGroup &group : groups) {
        ConfessionSavedGroup filtered{group.document, {}};
        for (const ConfessionSection &section : group.sections) {
            // The parts are searched as one string, so a query may run across two of them: label
            // "Q1" and title "Hope" match "q1 hope". As the document's title is part of it, a
            // query found in that title keeps all the sections of the group.
            const QString haystack = QStringList{section.label, section.title, section.text, group.document.meta.title}
                                         .join(QLatin1Char(' '))
                                         .toLower();
            if (haystack.contains(lowered))
                filtered.sections.push_back(section);
        }
        if (!filtered.sections.isEmpty())
            kept.push_back(std::move(filtered));
    }
    return kept;
}

ConfessionSavedScreen::ConfessionSavedScreen(Router &router, ConfessionReaderStore &reader, Loader loader, QWidget *parent)
    : QWidget(parent), _router(&router), _reader(&reader)
{
    setObjectName(QStringLiteral("ConfessionSavedScreen"));
    auto *layout = flushColumn(this);
    auto *scroll = new QScrollArea;
    _scroll = scroll;
    makePlainVerticalScroll(*scroll);
    layout->addWidget(scroll);
    auto *page = new QWidget;
    auto *column = paddedColumn(page, QMargins(0, 0, 0, 32), 0);
    column->addWidget(new PageHeader(QStringLiteral("Saved"), 28, router));
    // The pill's callback and the load may both run late, so they hold this guarded pointer and
    // test it.
    QPointer<ConfessionSavedScreen> self(this);
    // The pill stands outside _host, so a rebuild started by typing leaves the field, its text and
    // its focus alone.
    _pill = new ConfessionsSearchPill(
        QStringLiteral("Search saved sections"),
        [self](const QString &text) {
            if (!self)
                return;
            self->_query = text;
            self->_rebuild();
        });
    auto *pillRow = new QVBoxLayout;
    pillRow->setContentsMargins(20, 8, 20, 16);
    pillRow->addWidget(_pill);
    column->addLayout(pillRow);
    _host = new QVBoxLayout;
    _host->setContentsMargins(20, 0, 20, 0);
    column->addLayout(_host);
    column->addStretch(1);
    scroll->setWidget(page);
    connect(&reader, &ConfessionReaderStore::changed, this, &ConfessionSavedScreen::_rebuild);
    // Runs before the load starts so that the loading page is there at once. It needs _scroll and
    // _host, which is why it comes after the layout is complete.
    _rebuild();
    if (!loader)
        loader = [] { return ConfessionLibraryService::instance().loadCatalog(); };
    startDetached(_load(self, std::move(loader)));
}

// Static with a guarded self, because the screen can be closed while the catalogue is loading.
QCoro::Task<> ConfessionSavedScreen::_load(QPointer<ConfessionSavedScreen> self, Loader loader)
{
    QCoro::Task<std::optional<QList<ConfessionDocument>>> loading =
        loadConfessionDocuments(std::move(loader), QStringLiteral("[ConfessionSaved] catalogue not loaded"));
    std::optional<QList<ConfessionDocument>> documents = co_await std::move(loading);
    // A failed load becomes an empty list. Left unset, _documents would keep the loading page up;
    // with an empty list _body shows its empty state.
    if (!documents)
        documents = QList<ConfessionDocument>();
    // Nothing of the screen may be touched between the co_await above and this test.
    if (!self)
        co_return;
    self->_documents = std::move(documents);
    self->_rebuild();
}

void ConfessionSavedScreen::_rebuild()
{
    discardWidgetLater(_content);
    _content = nullptr;
    _emptyLine.clear();
    // _body adds to the total and appends to the titles, so they have to start from nothing on
    // each run; otherwise 3 sections would count as 6 after a second rebuild.
    _sectionTotal = 0;
    _groupTitles.clear();
    _showsDocuments = false;
    // Unset means still loading, while an empty list means loaded with nothing in it.
    if (!_documents) {
        _content = confessionsLoadingPage();
    } else {
        _content = _body(*_documents);
    }
    _host->addWidget(_content);
    fitPageToViewportWidth(*_scroll);
    // The page is fitted once more in a deferred call. The guarded pointer covers a screen that
    // has been closed by then.
    deferCall(_scroll, [scroll = QPointer<QScrollArea>(_scroll)] {
        if (scroll)
            fitPageToViewportWidth(*scroll);
    });
}

void ConfessionSavedScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPageToViewportWidth(*_scroll);
}

// Tells three cases apart in a fixed order: nothing saved at all, a query without matches, and the
// lists themselves. The caller owns the returned widget.
QWidget *ConfessionSavedScreen::_body(const QList<ConfessionDocument> &documents)
{
    // Follows the order of the catalogue, not the order in which the documents were bookmarked.
    QList<ConfessionDocument> saved;
    if (_reader)
        for (const ConfessionDocument &document : documents)
            if (_reader->isDocumentBookmarked(document.meta.id))
                saved.push_back(document);
    // Grouped without the query first, so that the test below can tell having nothing saved from
    // having nothing that matches.
    const QList<ConfessionSavedGroup> groups = _reader ? confessionSavedGroups(documents, *_reader) : QList<ConfessionSavedGroup>();
    const QString query = _query.trimmed();
    if (saved.isEmpty() && groups.isEmpty()) {
        _emptyLine = QStringLiteral("Nothing saved yet.");
        return savedEmptyState(_emptyLine, QStringLiteral("Tap Save under any section while reading — it lands here."));
    }
    const QList<ConfessionSavedGroup> filtered = filterConfessionSavedGroups(groups, query);
    for (const ConfessionSavedGroup &group : filtered)
        _sectionTotal += int(group.sections.size());
    // Only sections are searched. With a query, saved documents do not count, so a page that has
    // documents but no matching section shows this line.
    if (!query.isEmpty() && _sectionTotal == 0) {
        _emptyLine = QStringLiteral("No saved sections match “") + query + QStringLiteral("”.");
        return savedEmptyState(_emptyLine, QString());
    }
    QPointer<Router> router = _router;
    auto *body = new QWidget;
    auto *column = flushColumn(body, 0);
    if (!saved.isEmpty() && query.isEmpty()) {
        _showsDocuments = true;
        column->addWidget(new ConfessionsSectionLabel(QStringLiteral("Documents"), nullptr, true));
        column->addSpacing(12);
        for (const ConfessionDocument &document : std::as_const(saved))
            column->addWidget(new ConfessionEmblemCard(document, {.onTap = [router, id = document.meta.id] {
                                                                      if (router)
                                                                          router->push(QStringLiteral("/confessions/")
                                                                                       + encodeUriComponent(id));
                                                                  },
                                                                  .margin = QMargins(0, 0, 0, 22)}));
        column->addSpacing(14);
    }
    // When documents are saved but no section is, this heading still appears, with the count 0 and
    // nothing under it.
    column->addWidget(new ConfessionsSectionLabel(QStringLiteral("Sections"), new ConfessionsCountBadge(_sectionTotal), true));
    column->addSpacing(12);
    for (const ConfessionSavedGroup &group : filtered) {
        _groupTitles.push_back(group.document.meta.title);
        // Made without a widget because it is nested: addLayout below hands it to the column.
        auto *header = paddedRow(nullptr, QMargins(0, 4, 0, 8), 8);
        header->addWidget(new KitText(group.document.meta.title, {.font = kitFont(15, 700), .wrap = false}), 1);
        header->addWidget(new ConfessionsCountBadge(int(group.sections.size())));
        column->addLayout(header);
        for (const ConfessionSection &section : group.sections) {
            // Worked out here as a string, so the callback needs neither the group nor the
            // section, which are gone by the time of a tap. Document "creed" and section "s1" give
            // "/confessions/creed?section=s1".
            const QString location = QStringLiteral("/confessions/") + encodeUriComponent(group.document.meta.id)
                                   + QLatin1Char('?') + encodeQuery({{QStringLiteral("section"), section.id}});
            column->addWidget(new ConfessionSavedSectionCard(group.document, section, [router, location] {
                if (router)
                    router->push(location);
            }, QMargins(), false));
        }
        column->addSpacing(10);
    }
    return body;
}

} // namespace lectorio
