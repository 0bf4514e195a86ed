// The Hymns tab: "Add" to link a picked hymn to the verse, the online
// catalogue's hymns, the hymns the user linked, and the installed hymnals'
// hymns whose Scripture covers the verse, one card per hymn.

#include "features/verse_sheet/application/verse_link_texts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_hymn_cards.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_hymns_online.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_source_tab.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/personal_links/personal_hymn_refs_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/cards/hymn_card_hooks.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace lectorio {
namespace {

const QString kHymnPickerPrompt = QStringLiteral("Pick a hymn to attach this verse to.");

// A link joined to its hymn, both held by value so that a match does not lean on the library it
// was read from.
struct PersonalHymnMatch {
    Hymn hymn;
    PersonalHymnRef ref;
};

// Indexes the library by id once, then walks the links in their own order; a link whose hymn is
// not in the library is left out. With links to a, x and b and a library holding a and b, the
// result is a, then b. Without a library nothing matches.
QList<PersonalHymnMatch> personalHymnMatches(const QList<PersonalHymnRef> &refs, const HymnLibrary *library)
{
    QList<PersonalHymnMatch> matches;
    if (!library)
        return matches;
    // Holds the addresses of the library's own hymns, good only while that list is unchanged; each
    // match copies its hymn out. If two hymns shared an id, the later one would be found.
    QHash<QString, const Hymn *> byId;
    for (const Hymn &hymn : library->hymns)
        byId.insert(hymn.id, &hymn);
    for (const PersonalHymnRef &ref : refs)
        if (const Hymn *hymn = byId.value(ref.hymnId))
            matches.append({*hymn, ref});
    return matches;
}

// Takes the number of hymns, not of their appearances. The row is made without a parent, and the
// list's layout gives it one when it is added.
QWidget *hymnMatchCount(int hymns)
{
    auto *count = new QWidget;
    count->setObjectName(QStringLiteral("HymnMatchCount"));
    auto *row = paddedRow(count, QMargins(0, 2, 0, 0), 6);
    row->addWidget(new KitIcon(QStringLiteral("music_note"), 16, &AppColors::textMuted));
    auto *line = new KitText(hymnMatchCountLine(hymns),
                             {.font = kitFont(12.5, 600), .colour = &AppColors::textMuted, .wrap = false});
    line->setObjectName(QStringLiteral("HymnMatchCountLine"));
    row->addWidget(line, 1);
    return count;
}

// Runs detached from the Add button: picks a hymn, links it to the span, then reports the outcome.
// The sheet may go while the picker is open or the link is being stored, so the pointers are
// guarded and the span is a copy taken when the list was built.
QCoro::Task<> attachVerseHymn(QPointer<VerseSheetBody> body, QPointer<PersonalHymnRefsStore> store, QPointer<Router> router,
                              PersonalVerseSpan span)
{
    const auto &pick = hymnCardHooks().pickHymn;
    if (!pick)
        co_return;
    QCoro::Task<std::optional<Hymn>> picking = pick(router, kHymnPickerPrompt);
    const std::optional<Hymn> hymn = co_await std::move(picking);
    // The store is tested here, after the wait, since it may have gone while the picker was open.
    if (!hymn || !store)
        co_return;
    QCoro::Task<std::optional<PersonalHymnRef>> adding = store->add(hymn->id, span);
    const std::optional<PersonalHymnRef> added = co_await std::move(adding);
    // Asked after both waits, with the tab and span the work began from, so that no message comes
    // up over a sheet that has moved on. An unset result still gives a message, worded for the
    // failure.
    if (verseTabStillShown(body, VerseSheetTab::additionalSources, span))
        co_await showSnackBar(body.data(), verseLinkMessage(hymn->title, added.has_value()), 2000ms);
}

class VerseHymnsTab final : public VerseSourceTab {
public:
    VerseHymnsTab(VerseSheetBody &body, bool expanded, std::function<void()> toggleExpanded)
        : VerseSourceTab(body, expanded, std::move(toggleExpanded), QStringLiteral("VerseHymnsTab"))
    {
        // The store's change signal refills the tab, which is why attachVerseHymn() adds no card
        // itself.
        if (AppServices *app = body.services().app)
            connect(&app->personalHymnRefsStore(), &PersonalHymnRefsStore::changed, this, &VerseHymnsTab::fill);
        fill();
    }

private:
    // Builds the whole list anew between startList() and finishList(), reading the sheet's inputs
    // each time. The order is the online section, the linked hymns, then the hymnals' hymns under
    // their count.
    void fill()
    {
        VerseSheetBody *body = this->body();
        if (!body)
            return;
        const VerseSheetInputs &inputs = body->inputs();
        AppServices *app = body->services().app;
        BibleStudyStore *study = body->services().study;
        const QList<PersonalHymnRef> refs = app ? app->personalHymnRefsStore().forVerse(inputs.bookId, inputs.chapter,
                                                                                         inputs.verse)
                                                : QList<PersonalHymnRef>();
        // The library is itself optional: a null pointer is passed both when there is no study
        // store and when its library is unset.
        const QList<PersonalHymnMatch> personal =
            personalHymnMatches(refs, study && study->hymnLibrary() ? &*study->hymnLibrary() : nullptr);
        const QList<HymnLookupGroup> groups = groupHymnLookups(
            study ? study->getHymnsForVerse(inputs.bookId, inputs.chapter, inputs.verse) : QList<HymnLookupResult>());

        // Add can be tapped long after this call has returned, so its lambda takes guarded
        // pointers and a copy of the span.
        QPointer<VerseSheetBody> owner(body);
        QPointer<PersonalHymnRefsStore> store = app ? &app->personalHymnRefsStore() : nullptr;
        QPointer<Router> router = body->services().router;
        const PersonalVerseSpan span = verseSheetSpan(*body);
        QVBoxLayout *list = startList(QStringLiteral("library_music"), QStringLiteral("Hymns"), QStringLiteral("VerseHymnsAdd"),
                                      [owner, store, router, span] { startDetached(attachVerseHymn(owner, store, router, span)); });
        QWidget *inner = list->parentWidget();
        // Without the app all three pointers stay null, which the section takes as being offline.
        OnlineSectionServices services;
        if (app)
            services = {&app->connectivityStore(), &app->hymnAudioPlaybackStore(), router};
        // The overview note is asked for only when neither the links nor the hymnals gave a hymn.
        // With one linked hymn and none online, the section ends up with no content.
        auto *online = new OnlineHymnsForVerseSection(inputs.bookId, inputs.chapter, inputs.verse,
                                                      personal.isEmpty() && groups.isEmpty(),
                                                      VerseOnlineSources::of(*body), services, inner);
        list->addWidget(online);
        // A hidden widget takes no room or spacing in a Qt layout, so an empty section leaves no
        // gap above the cards.
        online->setVisible(online->hasContent());
        for (const PersonalHymnMatch &match : personal)
            list->addWidget(new PersonalHymnCard(match.hymn, match.ref, inner));
        if (!groups.isEmpty()) {
            // Counts groups, not results: five results over two hymns give 2.
            list->addWidget(hymnMatchCount(int(groups.size())));
            if (app)
                for (const HymnLookupGroup &group : groups)
                    list->addWidget(new HymnLookupCard(group.results, app->hymnAudioPlaybackStore(), inner));
        }
        finishList();
    }
};

} // namespace

// The tab fills itself in its constructor, so the widget returned already has its list.
QWidget *buildVerseHymnsTab(VerseSheetTabContext &context)
{
    return new VerseHymnsTab(context.body, context.expanded, context.toggleExpanded);
}

} // namespace lectorio
