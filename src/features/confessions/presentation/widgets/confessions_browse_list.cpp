/*
 * Builds the browse results once, in the constructor: a single line of muted text, one column of
 * cards, or grids of cards. Two local builders turn a document or a saved section into its card,
 * and both layouts call them, so a tap works the same in either shell. Documents come before saved
 * sections, in the order given. Lists, width and callbacks are read at construction, so a change
 * in them needs a new widget.
 */
#include "features/confessions/presentation/widgets/confessions_browse_list.h"

#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confession_offline_download_button.h"
#include "features/confessions/presentation/widgets/confession_saved_section_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace lectorio {

ConfessionsBrowseList::ConfessionsBrowseList(Inputs inputs, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsBrowseList"));
    auto *column = flushColumn(this, 0);
    // The early return leaves the column count at 1 and the list of document cards empty.
    if (inputs.documents.isEmpty() && inputs.savedSections.isEmpty()) {
        _empty = true;
        column->addWidget(new KitText(inputs.emptyText, {.font = kitFont(14), .colour = &AppColors::textMuted}));
        return;
    }
    const bool grid = inputs.desktop;
    // A width of 1499 gives 2 columns and 1500 gives 3; the narrow shell ignores the width.
    _columns = grid ? gridColumnsFor(inputs.availableWidth) : 1;
    auto documentCard = [&inputs, this, grid](const ConfessionDocument &document) {
        // The tap handler outlives the constructor, so it captures copies of the callback and the
        // document, not the inputs the builder refers to.
        auto open = inputs.onOpenDocument;
        QWidget *trailing = nullptr;
        if (inputs.connectivity)
            trailing = new ConfessionOfflineDownloadButton(document, ConfessionDownloadPart::text, 20, true,
                                                           *inputs.connectivity);
        // The bottom margin leaves the card's shadow room below it.
        auto *card = new ConfessionEmblemCard(document, {.trailing = trailing,
                                                         .onTap = [open, document] {
                                                             if (open)
                                                                 open(document);
                                                         },
                                                         .margin = QMargins(0, 0, 0, 20)});
        _documentCards.push_back(card);
        return card;
    };
    auto sectionCard = [&inputs, grid](const ConfessionSavedSection &item) {
        auto open = inputs.onOpenSection;
        auto *card = new ConfessionSavedSectionCard(item.document, item.section, [open, item] {
            if (open)
                open(item.document, item.section);
        }, QMargins(0, 0, 0, grid ? 20 : 0), grid);
        // The fixed height covers the margin too: 200 for the cell and 20 below it make 220. In
        // the narrow list the card keeps its own height.
        if (grid)
            card->setFixedHeight(kSectionCellHeight + 20);
        return card;
    };
    if (!grid) {
        for (const ConfessionDocument &document : std::as_const(inputs.documents))
            column->addWidget(documentCard(document));
        for (const ConfessionSavedSection &item : std::as_const(inputs.savedSections))
            column->addWidget(sectionCard(item));
        return;
    }
    // Cells fill row by row: with 3 columns the fifth card, index 4, lands in row 1, column 1.
    // Vertical spacing is 0 because the cards bring their own 20 px below.
    auto addGrid = [column, this](const QList<QWidget *> &cells) {
        auto *layout = new QGridLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setHorizontalSpacing(14);
        layout->setVerticalSpacing(0);
        for (int c = 0; c < _columns; ++c)
            layout->setColumnStretch(c, 1);
        // Each card as high as its own lines: beside a taller one it is not stretched with an empty middle.
        for (int i = 0; i < cells.size(); ++i)
            layout->addWidget(cells[i], i / _columns, i % _columns, Qt::AlignTop);
        column->addLayout(layout);
    };
    if (!inputs.documents.isEmpty()) {
        QList<QWidget *> cells;
        for (const ConfessionDocument &document : std::as_const(inputs.documents))
            cells.push_back(documentCard(document));
        addGrid(cells);
    }
    // Saved sections get a grid of their own, so they start on a fresh row even when the last row
    // of documents is not full.
    if (!inputs.savedSections.isEmpty()) {
        QList<QWidget *> cells;
        for (const ConfessionSavedSection &item : std::as_const(inputs.savedSections))
            cells.push_back(sectionCard(item));
        addGrid(cells);
    }
}

} // namespace lectorio
