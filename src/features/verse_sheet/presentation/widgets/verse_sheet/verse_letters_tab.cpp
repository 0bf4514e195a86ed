// The Letters tab: "Add" to link a section of a picked letter to the verse,
// the online catalogue's letters that engage it, and the letters the user
// linked (installed ones only), each removable after asking.

#include "features/verse_sheet/application/verse_letter_matches.h"
#include "features/verse_sheet/application/verse_link_texts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_letter_cards.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_letters_online.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_source_tab.h"
#include "features/letters/presentation/screens/letter_picker_screen.h"
#include "features/letters/presentation/widgets/reader/letter_section_picker.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/letters/letter_data_service.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace lectorio {
namespace {

const QString kLetterPickerPrompt = QStringLiteral("Pick a letter to attach this verse to.");

// Runs the whole "Add" flow: pick a letter, pick one of its sections, store the link, report the
// result. Each co_await may return long after the sheet, store or router has gone, so they are
// held as guarded pointers and tested again before use. The span is the verse the button was built
// for, and it also tells whether the sheet still shows that verse.
QCoro::Task<> attachVerseLetter(QPointer<VerseSheetBody> body, QPointer<PersonalLetterRefsStore> store,
                                QPointer<Router> router, PersonalVerseSpan span)
{
    QCoro::Task<std::optional<Letter>> picking = pickLetterOnDevice(router, kLetterPickerPrompt);
    const std::optional<Letter> letter = co_await std::move(picking);
    // Ends quietly when no letter was picked. The tab check must come before the section picker,
    // which opens on the body.
    if (!letter || !store || !verseTabStillShown(body, VerseSheetTab::letters, span))
        co_return;
    QCoro::Task<std::optional<LetterSectionChoice>> choosing = showLetterSectionPicker(body.data(), *letter);
    const std::optional<LetterSectionChoice> choice = co_await std::move(choosing);
    // Only the choice and the store matter from here: a section already chosen is linked even if
    // the tab has since closed.
    if (!choice || !store)
        co_return;
    QCoro::Task<std::optional<PersonalLetterRef>> adding =
        store->add(letter->id, span, choice->sectionId, choice->sectionLabel);
    const std::optional<PersonalLetterRef> added = co_await std::move(adding);
    // The message needs the sheet, so it is skipped when the tab or verse has changed; the link
    // itself is not undone. An add without a value selects the other wording.
    if (verseTabStillShown(body, VerseSheetTab::letters, span))
        co_await showSnackBar(body.data(),
                              verseLinkMessage(letterLinkTitle(*letter, choice->sectionLabel), added.has_value()), 2000ms);
}

// Loads the catalogue, then fills the list from it, and does both again at each change of the
// personal links. Loads may overlap, and only the latest may fill the tab.
class VerseLettersTab final : public VerseSourceTab {
public:
    VerseLettersTab(VerseSheetBody &body, bool expanded, std::function<void()> toggleExpanded)
        : VerseSourceTab(body, expanded, std::move(toggleExpanded), QStringLiteral("VerseLettersTab"))
    {
        // The placeholder goes up before reload(), because a load that never has to suspend
        // reaches fill() before the constructor ends.
        showLoading(QStringLiteral("VerseLettersLoading"));
        if (AppServices *app = body.services().app)
            connect(&app->personalLetterRefsStore(), &PersonalLetterRefsStore::changed, this, &VerseLettersTab::reload);
        reload();
    }

private:
    // Each call takes a new number, which makes loads still under way stale. If load 1 is waiting
    // when the links change, load 2 starts, and load 1 then finds 1 != 2 and leaves the tab alone.
    void reload() { startDetached(load(this, ++_generation)); }

    // Static, with a guarded pointer to the tab, because the tab may be destroyed while the
    // coroutine waits; self is tested before it is used.
    static QCoro::Task<> load(QPointer<VerseLettersTab> self, int generation)
    {
        // The service answers from its cache after the first load; a failure leaves the online section alone.
        std::optional<LetterLibrary> library;
        try {
            QCoro::Task<LetterLibrary> loading = LetterDataService::instance().loadCatalog();
            library = co_await std::move(loading);
        } catch (const std::exception &) {
            library.reset();
        }
        // A failed load still fills the tab, with an empty library, so the loading placeholder
        // does not stay up.
        if (self && generation == self->_generation)
            self->fill(library.value_or(LetterLibrary{}));
    }

    void fill(const LetterLibrary &library)
    {
        VerseSheetBody *body = this->body();
        if (!body)
            return;
        const VerseSheetInputs &inputs = body->inputs();
        AppServices *app = body->services().app;
        QPointer<PersonalLetterRefsStore> store = app ? &app->personalLetterRefsStore() : nullptr;
        QList<PersonalLetterMatch> personal;
        int citations = 0;
        // With an empty library both results keep their defaults, no matches and 0 citations,
        // which lets the online section show its empty note.
        if (!library.letters.isEmpty()) {
            if (store)
                personal = personalLetterMatches(store->forVerse(inputs.bookId, inputs.chapter, inputs.verse), library);
            citations = installedLetterCitations(library, inputs.bookId, inputs.chapter, inputs.verse);
        }

        QPointer<VerseSheetBody> owner(body);
        QPointer<Router> router = body->services().router;
        // The button's callback keeps the span of this build, so a later verse change is noticed
        // by the checks in attachVerseLetter().
        const PersonalVerseSpan span = verseSheetSpan(*body);
        QVBoxLayout *list = startList(QStringLiteral("mail"), QStringLiteral("Letters"), QStringLiteral("VerseLettersAdd"),
                                      [owner, store, router, span] { startDetached(attachVerseLetter(owner, store, router, span)); });
        QWidget *inner = list->parentWidget();
        const auto openLetter = [owner](const QString &letterId) {
            openFromVerseSheet(owner, QStringLiteral("/letters/") + encodeUriComponent(letterId));
        };
        // The empty note is asked for only if the tab has nothing else on the verse: with no
        // linked letters but 2 citations in installed letters, the flag is false and the section
        // may stay blank.
        auto *online = new OnlineLettersForVerseSection(inputs.bookId, inputs.chapter, inputs.verse,
                                                        personal.isEmpty() && citations == 0, VerseOnlineSources::of(*body),
                                                        app ? &app->connectivityStore() : nullptr, openLetter, inner);
        list->addWidget(online);
        // A hidden widget takes no room or spacing in the layout. The section shows itself again
        // when a later rebuild gives it content.
        online->setVisible(online->hasContent());
        list->addWidget(new LettersTabList(personal, {.openLetter = openLetter, .refs = store}, inner));
        finishList();
    }

    // Number of the latest load started; the first one is 1.
    int _generation = 0;
};

} // namespace

QWidget *buildVerseLettersTab(VerseSheetTabContext &context)
{
    return new VerseLettersTab(context.body, context.expanded, context.toggleExpanded);
}

} // namespace lectorio
