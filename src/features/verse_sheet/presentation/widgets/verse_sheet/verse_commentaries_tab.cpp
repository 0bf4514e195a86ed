// The Commentaries tab: the header with the translators' notes link, then
// one commentator per page; a ring while nothing has come yet, and a plain
// note when nothing came at all.

#include "services/commentators/commentary_voice.h"
#include "features/commentaries/presentation/widgets/commentary_voice_pager.h"
#include "features/consensus/presentation/widgets/commentary_consensus_button.h"
#include "features/consensus/presentation/widgets/commentary_consensus_view.h"
#include "features/consensus/presentation/widgets/consensus_parts.h"
#include "features/reader_core/presentation/widgets/translation_notice_links.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

// The comparison in place of the pager, with the way back to it.
QWidget *buildCommentaryConsensusInline(VerseSheetTabContext &context, const QString &reference,
                                        const QList<CommentaryVoice> &voices, const std::function<void()> &toggle)
{
    // The caller has dropped its own tab by now, so this builds a whole one: header, then the
    // scrolled comparison taking the remaining height.
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("VerseConsensusInline"));
    auto *column = flushColumn(tab, 0);
    column->addWidget(new VerseTabHeader({.icon = QStringLiteral("donut_large"),
                                          .title = QStringLiteral("Comparison"),
                                          .expanded = context.expanded,
                                          .onToggleExpanded = context.toggleExpanded,
                                          .trailing = {new ConsensusBackPill(toggle)}}));
    auto *view = new CommentaryConsensusView(reference, voices);
    column->addWidget(verseTabScroll(view, QStringLiteral("VerseConsensusScroll")), 1);
    return tab;
}

} // namespace

// Picks one of four bodies, in this order: the ring, the comparison, the empty note, the pager.
// Each early return hands over a complete tab, so the later steps can rely on what the earlier
// ones ruled out.
QWidget *buildVerseCommentariesTab(VerseSheetTabContext &context)
{
    VerseSheetBody &body = context.body;
    const VerseSheetInputs &inputs = body.inputs();
    const QList<CommentaryEntry> entries = body.commentaryEntries();
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("VerseCommentariesTab"));
    auto *column = flushColumn(tab, 0);
    // Both conditions count: entries that are already here are shown while others still load.
    if (entries.isEmpty() && body.commentaryLoading()) {
        column->addWidget(new LoadingRing(tab), 1, Qt::AlignCenter);
        return tab;
    }
    // Pages and the comparison count voices, not entries; two entries grouped under one voice make
    // one page.
    const QList<CommentaryVoice> voices = groupCommentaryVoices(entries, inputs.translationId, inputs.bookId);
    // For example "John 3:16".
    const QString reference = inputs.bookName + QLatin1Char(' ') + QString::number(inputs.chapter) + QLatin1Char(':')
                              + QString::number(inputs.verse);
    // The callbacks below can run after the body is gone, so they hold it weakly and check it on
    // each call.
    QPointer<VerseSheetBody> owner(&body);
    // Only the desktop panel compares in place; elsewhere the button opens its own sheet.
    std::function<void()> toggleComparison;
    // Stays empty on the other surfaces, and the emptiness is used as a flag below.
    if (inputs.surface == VerseSheetSurface::desktopPanel)
        toggleComparison = [owner] {
            if (owner)
                owner->toggleComparison();
        };
    // The state alone is not enough. With comparisonShown() set but a single voice, there is
    // nothing to compare and the pager is shown; the state itself is left as it was.
    if (body.state().comparisonShown() && toggleComparison && voices.size() >= 2) {
        // The half-built tab has no parent and has been given to no one, so it must be deleted
        // here; its column goes with it.
        delete tab;
        return buildCommentaryConsensusInline(context, reference, voices, toggleComparison);
    }
    QList<QWidget *> trailing;
    // Offered from two voices up, the same threshold as the inline comparison above.
    if (voices.size() >= 2)
        trailing.append(new CommentaryConsensusButton(reference, voices, toggleComparison));
    // Added whatever the entries are, so the notes link is there even when the tab has no
    // commentary to show.
    trailing.append(new NetBibleNotesLink(inputs.bookName, inputs.chapter, inputs.verse));
    column->addWidget(new VerseTabHeader({.icon = QStringLiteral("menu_book"),
                                          .title = QStringLiteral("Commentaries"),
                                          .expanded = context.expanded,
                                          .onToggleExpanded = context.toggleExpanded,
                                          .trailing = trailing}));
    // Loading is over at this point, since an empty list that was still loading returned with the
    // ring.
    if (entries.isEmpty()) {
        auto *none = new KitText(QStringLiteral("No commentaries found for this verse."),
                                 {.font = kitFont(14), .colour = &AppColors::textMuted});
        none->setObjectName(QStringLiteral("VerseCommentariesEmpty"));
        column->addWidget(none);
        // Takes the spare height, so the note stays right under the header.
        column->addStretch(1);
        return tab;
    }
    auto *pager = new CommentaryVoicePager(
        voices, {.bookId = inputs.bookId,
                 .expanded = context.expanded,
                 .onToggleExpanded = context.toggleExpanded,
                 .onPageChanged = [owner](int page) {
                     if (owner)
                         owner->setVoicePage(page);
                 },
                 .openLocation = [owner](const QString &location) {
                     // The push function may be unset, so it is tested as well as the body.
                     if (owner && owner->services().push)
                         owner->services().push(location);
                 }});
    // The remembered page can be past the end when this list has fewer voices: page 3 with two
    // voices falls back to 0, while page 1 is kept.
    const int page = body.state().voicePage() < int(voices.size()) ? body.state().voicePage() : 0;
    // Done before the pager is handed out, so it comes up on the remembered page.
    if (page > 0)
        pager->controller()->jumpToPage(page);
    column->addWidget(pager, 1);
    return tab;
}

} // namespace lectorio
