/*
 * Stacks the page from top to bottom in the constructor, deciding from the filters and the lists
 * which blocks exist. With no facet set, the featured and saved blocks appear if they have
 * content; with one set, the page goes from the pills to the quiz slot and the browse list. Blocks
 * left out keep a null pointer, which is what the show queries report. Taps and filter changes go
 * straight to the host's callbacks, and the view changes none of its inputs, so new filters need a
 * new view.
 */
#include "features/confessions/presentation/widgets/confessions_discover_view.h"

#include "features/confessions/presentation/widgets/confessions_browse_list.h"
#include "features/confessions/presentation/widgets/confessions_featured_row.h"
#include "features/confessions/presentation/widgets/confessions_filter_pills.h"
#include "features/confessions/presentation/widgets/confessions_saved_rails.h"
#include "features/confessions/presentation/widgets/confessions_section_label.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/card_strip_room.h"

#include <algorithm>

namespace lectorio {

ConfessionsDiscoverView::ConfessionsDiscoverView(Inputs inputs, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsDiscoverView"));
    auto *column = paddedColumn(this, QMargins(inputs.side, 0, inputs.side, 0), 0);
    _pills = new ConfessionsFilterPills(inputs.filters, inputs.traditions, inputs.centuries, inputs.onFiltersChanged);
    column->addWidget(_pills);
    column->addSpacing(22);

    const bool noFacet = inputs.filters.isEmpty();
    if (noFacet && !inputs.featured.isEmpty()) {
        column->addWidget(new ConfessionsSectionLabel(QStringLiteral("Featured"), nullptr, true));
        if (inputs.desktop) {
            column->addSpacing(12);
            _featured = new ConfessionsFeaturedRow(inputs.featured, true, inputs.onOpenDocument);
            column->addWidget(_featured);
            column->addSpacing(26);
        } else {
            // The rail reaches into the page's margins so its cards' shadows fade out whole:
            // 12 px over the cards, 48 under them, the shadows' room within.
            const QMargins room = cardStripMargins(inputs.side);
            // The rail already holds the shadows' room, so just the rest of the gap is added: 8 px
            // of room on top leaves 4 to add, and 20 px leaves none, as the gap can't go below 0.
            column->addSpacing(std::max(0, 12 - room.top()));
            _featured = new ConfessionsFeaturedRow(inputs.featured, false, inputs.onOpenDocument, inputs.side);
            insertBleeding(*column, -1, _featured, inputs.side);
            column->addSpacing(std::max(0, 48 - room.bottom()));
        }
    }
    // Either list is enough for the band, and each rail is added just for its own list, so no
    // empty rail stands under the heading.
    if (noFacet && (!inputs.saved.isEmpty() || !inputs.savedSections.isEmpty())) {
        auto *band = new QWidget;
        band->setObjectName(QStringLiteral("ConfessionsSavedBand"));
        auto *bandColumn = flushColumn(band, 12);
        bandColumn->addWidget(new ConfessionsSectionLabel(QStringLiteral("Saved"), nullptr, true));
        if (!inputs.saved.isEmpty())
            bandColumn->addWidget(new ConfessionsSavedDocumentsRail(inputs.saved, inputs.desktop, inputs.onOpenDocument,
                                                                    inputs.onOpenSaved));
        if (!inputs.savedSections.isEmpty())
            bandColumn->addWidget(
                new ConfessionsSavedSectionsRail(inputs.savedSections, inputs.onOpenSection, inputs.onOpenSaved));
        _saved = band;
        column->addWidget(band);
        column->addSpacing(26);
    }
    // Made without a parent, the layout is taken over by the column in the next line. It starts
    // empty, for the host to fill through quizSlot().
    _quizSlot = flushColumn(nullptr);
    column->addLayout(_quizSlot);

    // Documents and saved sections count together: 7 documents and 2 sections show 9.
    _browseCount = int(inputs.browse.size() + inputs.browseSavedSections.size());
    _browseLabel = new ConfessionsSectionLabel(noFacet ? QStringLiteral("All Documents") : QStringLiteral("Filtered"),
                                               new ConfessionsCountBadge(_browseCount), false);
    column->addWidget(_browseLabel);
    column->addSpacing(14);
    // The saved filter decides the wording even when other facets are set with it. The text shows
    // up when both browse lists are empty.
    const QString empty = inputs.filters.savedOnly
                              ? QStringLiteral("Nothing saved yet. Bookmark a document or a section from the reader and "
                                               "it shows up here.")
                              : QStringLiteral("No documents match these filters.");
    // The browse list works out its own column count from the shell and the width passed on here.
    _browse = new ConfessionsBrowseList({.documents = inputs.browse,
                                         .savedSections = inputs.browseSavedSections,
                                         .onOpenDocument = inputs.onOpenDocument,
                                         .onOpenSection = inputs.onOpenSection,
                                         .emptyText = empty,
                                         .desktop = inputs.desktop,
                                         .availableWidth = inputs.availableWidth,
                                         .connectivity = inputs.connectivity});
    column->addWidget(_browse);
}

// Read back from the label, so the heading has no second copy to keep in step.
QString ConfessionsDiscoverView::browseHeading() const { return _browseLabel->text(); }

} // namespace lectorio
