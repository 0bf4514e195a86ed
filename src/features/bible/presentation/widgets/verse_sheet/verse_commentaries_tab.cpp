// The Commentaries tab: the header with the translators' notes link, then
// one commentator per page; a ring while nothing has come yet, and a plain
// note when nothing came at all.

#include "features/bible/application/commentary/commentary_voice.h"
#include "features/bible/presentation/widgets/commentary/commentary_voice_pager.h"
#include "features/bible/presentation/widgets/translation_notice_links.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

// The tab's shape depends on the entries the body has so far and on whether it is still loading.
// The widget is a snapshot of that moment: nothing here listens for later entries, so a change
// shows only when the tab is built again.
QWidget *buildVerseCommentariesTab(VerseSheetTabContext &context)
{
    VerseSheetBody &body = context.body;
    const VerseSheetInputs &inputs = body.inputs();
    const QList<CommentaryEntry> entries = body.commentaryEntries();
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("VerseCommentariesTab"));
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The ring needs both conditions. Entries already in hand are shown while more are loading,
    // and the early return leaves the header out so that the ring is centred in the whole tab.
    if (entries.isEmpty() && body.commentaryLoading()) {
        column->addWidget(new LoadingRing(tab), 1, Qt::AlignCenter);
        return tab;
    }
    auto *notes = new NetBibleNotesLink(inputs.bookName, inputs.chapter, inputs.verse);
    column->addWidget(new VerseTabHeader({.icon = QStringLiteral("menu_book"),
                                          .title = QStringLiteral("Commentaries"),
                                          .expanded = context.expanded,
                                          .onToggleExpanded = context.toggleExpanded,
                                          .trailing = {notes}}));
    // Loading has ended by here, since an empty list that was still loading returned above. The
    // stretch keeps the note under the header.
    if (entries.isEmpty()) {
        auto *none = new KitText(QStringLiteral("No commentaries found for this verse."),
                                 {.font = kitFont(14), .colour = &AppColors::textMuted});
        none->setObjectName(QStringLiteral("VerseCommentariesEmpty"));
        column->addWidget(none);
        column->addStretch(1);
        return tab;
    }
    const QList<CommentaryVoice> voices = groupCommentaryVoices(entries);
    // The pager's callbacks may run after the body has gone, so they hold a guarded pointer and
    // not the reference.
    QPointer<VerseSheetBody> owner(&body);
    auto *pager = new CommentaryVoicePager(
        voices, {.bookId = inputs.bookId,
                 .expanded = context.expanded,
                 .onToggleExpanded = context.toggleExpanded,
                 .onPageChanged = [owner](int page) {
                     // The page goes to the body because this tab may be rebuilt; the page kept
                     // there is read back below.
                     if (owner)
                         owner->setVoicePage(page);
                 },
                 .openLocation = [owner](const QString &location) {
                     if (owner && owner->services().push)
                         owner->services().push(location);
                 }});
    // The kept page may lie beyond a shorter list: with three voices, page 2 stays 2, while page 3
    // falls back to 0.
    const int page = body.state().voicePage() < int(voices.size()) ? body.state().voicePage() : 0;
    if (page > 0)
        pager->controller()->jumpToPage(page);
    column->addWidget(pager, 1);
    return tab;
}

} // namespace lectorio
