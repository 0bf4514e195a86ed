/*
 * Turns a tab into the widget that shows it. A registry keeps one builder per tab, indexed by the
 * tab's enumeration value, and falls back on a plain header where a slot is empty. The shared
 * registry is filled on its first use and stays open to later installs, which affect only content
 * built afterwards. Tabs that lead to another page go through openFromVerseSheet, which takes care
 * of the order of closing and pushing.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"

#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Table entry for a tab's header. The table is indexed by the tab's value, so a tab inserted in
// the middle of the enumeration needs its row at the same place; otherwise later tabs show the
// wrong title with no compile error.
struct BareTabHeaderLook {
    const char *icon;
    const char *title;
};

// By tab, in the enumeration's order.
constexpr BareTabHeaderLook kBareTabHeaders[kVerseSheetTabCount] = {
    {"menu_book", "Commentaries"}, {"shield", "Creeds"},    {"hub", "Passages"},
    {"auto_stories", "Studies"},   {"library_music", "Hymns"}, {"mail", "Letters"},
    {"insights", "Analyze"},       {"sell", "Topics"},      {"edit_note", "Notes"},
    {"translate", "Interlinear"},
};

const QString kCreedShieldAsset = QStringLiteral("assets/icons/creed_shield_cross.svg");

} // namespace

// The static is built once, on the first call, and lives until the program ends, so a sheet body
// can keep a plain reference to it.
VerseSheetTabBodies &VerseSheetTabBodies::program()
{
    static VerseSheetTabBodies bodies = [] {
        VerseSheetTabBodies own;
        own.install(VerseSheetTab::commentaries, buildVerseCommentariesTab);
        own.install(VerseSheetTab::references, buildVersePassagesTab);
        own.install(VerseSheetTab::confessions, buildVerseCreedsTab);
        own.install(VerseSheetTab::notes, buildVerseStudiesTab);
        own.install(VerseSheetTab::verseNotes, buildVerseNotesTab);
        own.install(VerseSheetTab::additionalSources, buildVerseHymnsTab);
        own.install(VerseSheetTab::letters, buildVerseLettersTab);
        own.install(VerseSheetTab::interpretiveWeight, buildVerseAnalyzeTab);
        own.install(VerseSheetTab::topics, buildVerseTopicsTab);
        own.install(VerseSheetTab::original, buildVerseInterlinearTab);
        return own;
    }();
    return bodies;
}

// Replaces whatever the slot held; an empty builder brings back the bare header.
void VerseSheetTabBodies::install(VerseSheetTab tab, VerseSheetTabBuilder builder)
{
    _builders[size_t(tab)] = std::move(builder);
}

QWidget *VerseSheetTabBodies::build(VerseSheetTab tab, VerseSheetTabContext &context) const
{
    if (const VerseSheetTabBuilder &builder = builderFor(tab))
        return builder(context);
    // The fallback column has no parent yet, so the caller must place or delete it. The stretch
    // keeps the header at the top instead of centring it in the free height.
    auto *column = new QWidget;
    auto *layout = flushColumn(column);
    layout->addWidget(bareVerseTabHeader(tab, context));
    layout->addStretch(1);
    return column;
}

QWidget *verseTabScroll(QWidget *list, const QString &name)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(name);
    makeFramelessVerticalScroll(*scroll);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(list);
    // Must follow setWidget, because QScrollArea switches the widget's background fill on when it
    // takes it over. The scroll area also owns the list from then on.
    list->setAutoFillBackground(false);
    return scroll;
}

void openFromVerseSheet(QPointer<VerseSheetBody> body, const QString &location)
{
    if (!body)
        return;
    // Copied, not referenced: closing the sheet may destroy the body and its services, and the
    // push comes after that. In the desktop panel the sheet stays open.
    const auto push = body->services().push;
    if (body->inputs().surface == VerseSheetSurface::bottomSheet)
        body->close();
    if (push)
        push(location);
}

QWidget *bareVerseTabHeader(VerseSheetTab tab, VerseSheetTabContext &context)
{
    const BareTabHeaderLook look = kBareTabHeaders[size_t(tab)];
    // The creed asset overrides the table's "shield" icon, since the header prefers an SVG when it
    // gets one.
    return new VerseTabHeader({.icon = QString::fromLatin1(look.icon),
                               .title = QString::fromLatin1(look.title),
                               .expanded = context.expanded,
                               .onToggleExpanded = context.toggleExpanded,
                               .svgAsset = tab == VerseSheetTab::confessions ? std::optional(kCreedShieldAsset)
                                                                             : std::nullopt});
}

} // namespace lectorio
