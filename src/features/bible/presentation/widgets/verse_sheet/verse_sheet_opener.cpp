/*
 * Opens, closes and re-opens the verse sheet over the active reader, and fills the table of
 * services its body works with. The installed hooks hold guarded pointers to one opener and pass
 * each call on to it. _openOn gathers the inputs once for both layouts, then hands a new body to
 * the reader's inspector or wraps it in a bottom sheet. _sheet is set for the bottom sheet form
 * alone, which is how isOpen and close tell the two apart. _sheet has to be emptied before a sheet
 * is dismissed by code, because the closed handler takes a sheet still held there as dismissed by
 * the user.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_opener.h"

#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "features/reader_core/application/telemetry/bible_telemetry.h"
#include "services/bible/reader/reference_selection.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/share_composer_openers.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_assistant_sheet.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "services/library/commentary_catalog_service.h"
#include "utils/async.h"

namespace lectorio {
namespace {

// Falls back to capRefBook of the id both when the translation has no such book and when the
// lookup throws, so a failed lookup does not stop the sheet from opening.
QString verseSheetBookName(const BibleJsonService &text, const QString &bookId, const QString &translationId)
{
    try {
        if (const std::optional<BibleBookMeta> book = text.getBookMeta(bookId, translationId))
            return book->name;
    } catch (const std::exception &) {
    }
    return capRefBook(bookId);
}

// Names the inspector's content by verse: book id "romans", chapter 8, verse 28 gives
// "desktop:romans:8:28". The translation is not part of the key.
QString verseSheetKey(const BibleVerseTarget &target)
{
    return QStringLiteral("desktop:") + target.bookId + QLatin1Char(':') + QString::number(target.chapter)
           + QLatin1Char(':') + QString::number(target.verse);
}

// The reader's hooks that reach the opener, each of its own type so that an
// install can tell the sheet's hooks from a caller's.
struct VerseSheetOpenHook {
    // Hooks are copied into the reader's hook table and may outlive the opener, so each call
    // checks the guarded pointer and does nothing once the opener has gone.
    QPointer<VerseSheetOpener> opener;
    void operator()(const BibleVerseTarget &target, const std::optional<QString> &tab) const
    {
        if (opener)
            opener->open(target, tab);
    }
};

struct VerseSheetLayoutHook {
    QPointer<VerseSheetOpener> opener;
    void operator()() const
    {
        if (opener)
            opener->layoutChanged();
    }
};

struct VerseSheetSurfacesHook {
    QPointer<VerseSheetOpener> opener;
    // Only sourcesOpen is filled in; the other fields keep their defaults.
    ReaderStudySurfaces operator()() const { return {.sourcesOpen = opener && opener->isOpen()}; }
};

struct VerseSheetActiveHook {
    QPointer<VerseSheetOpener> opener;
    bool operator()() const { return opener && opener->isOpen(); }
};

struct VerseSheetCloseHook {
    QPointer<VerseSheetOpener> opener;
    void operator()() const
    {
        // The inspector form has no bottom sheet, so this hook leaves it open and closes the
        // bottom sheet alone.
        if (opener && opener->bottomSheet())
            opener->close();
    }
};

// Fills a hook the caller left empty, or one an earlier opener filled.
template <typename Hook, typename Function> void installVerseSheetHook(Function &slot, Hook hook)
{
    // target<Hook>() is non-null only when the slot holds exactly this hook type. A lambda set by
    // the caller therefore stays, while a second install replaces the hook that points to an
    // earlier opener.
    if (!slot || slot.template target<Hook>())
        slot = std::move(hook);
}

// One set for the whole program, made on first use. Until setVerseSheetProgramHooks runs it holds
// the default values.
VerseSheetProgramHooks &programHooks()
{
    static VerseSheetProgramHooks hooks;
    return hooks;
}

} // namespace

// Replaces the whole set. A service table built earlier keeps the functions it copied, so the
// hooks have to be set before the sheet is opened to take effect there.
void setVerseSheetProgramHooks(VerseSheetProgramHooks hooks) { programHooks() = std::move(hooks); }

// Builds a new table at each call. The callbacks keep the address of `app` and of its Bible text,
// so both must outlive the table; the router is guarded and may go earlier.
VerseSheetServices programVerseSheetServices(AppServices &app, QPointer<Router> router)
{
    VerseSheetServices services;
    services.study = &app.bibleStudyStore();
    services.app = &app;
    services.text = &app.bibleText();
    services.router = router.data();
    services.push = [router](const QString &location) {
        if (router)
            router->push(location);
    };
    // This entry and the next two are filled only when the program supplied the function.
    // Otherwise they keep their default, and no wrapper around an empty function is ever called.
    if (const auto connect = programHooks().connectNewStudy)
        services.connectNewStudy = [connect, study = services.study](QPointer<QWidget> context, QString passageId) {
            return connect(std::move(context), std::move(passageId), study);
        };
    if (const auto list = programHooks().crossReferenceList)
        services.crossReferenceList = [list, &app, router](const CrossReferenceListTarget &target) {
            return list(target, app, router);
        };
    if (const auto card = programHooks().topicOrbitCard)
        services.topicOrbitCard = [card, &app, router](const VerseOrbitCardInputs &inputs) {
            return card(inputs, app, router);
        };
    services.onlineCommentaries = [](QString bookName, QString bookId, int chapter, int verse) {
        return CommentaryCatalogService::instance().catalogCommentariesForVerse(std::move(bookName), std::move(bookId),
                                                                                chapter, verse);
    };
    services.confessionMatches = [](QString bookId, int chapter, int verse) {
        return ConfessionLibraryService::instance().findDocumentsForVerse(std::move(bookId), chapter, verse);
    };
    services.showAiChatSheet = [](const VerseAssistantRequest &request) {
        // The reader is looked up when the request is made, not when the table is built, so the
        // sheet opens for whichever reader is active by then.
        verseAssistantSheetOpener(BibleScreen::activeReader())(request);
    };
    services.openShareComposer = [text = services.text](QPointer<QWidget> context, const VerseSheetInputs &verse) {
        startDetached(openVerseShareComposer(context, *text, verse.bookName, verse.bookId, verse.chapter,
                                             verse.translationId, verse.verse));
    };
    services.markToEdit = [](const QString &bookId, int chapter, const std::optional<Markup> &given, int verse) {
        // With no active reader there is no mark to edit, and the answer is nullopt. The
        // translation is the one the reader shows at the time of the call.
        BibleScreen *reader = BibleScreen::activeReader();
        return reader ? reader->verseMarks()._markToEditForVerse(bookId, chapter, given, verse, reader->translationId())
                      : std::nullopt;
    };
    return services;
}

VerseSheetOpener::VerseSheetOpener(std::function<VerseSheetServices()> services, QObject *parent)
    : QObject(parent), _services(std::move(services))
{
}

bool VerseSheetOpener::isOpen() const
{
    // The guarded pointer empties itself when the body is destroyed, so a body deleted by its
    // owner counts as closed without any signal.
    if (!_body)
        return false;
    if (_sheet)
        return true;
    // In the inspector form the body alone is not enough: the inspector may meanwhile show another
    // scope, and the sheet then does not count as open.
    return _reader && _reader->inspectorScope() == DesktopInspectorScope::sources;
}

void VerseSheetOpener::close()
{
    // Cleared first: the sheet's closing is then not taken for the user's dismissal.
    QPointer<ReaderBottomSheet> sheet = std::exchange(_sheet, nullptr);
    _body.clear();
    if (sheet)
        sheet->dismiss();
    else if (_reader && _reader->inspectorScope() == DesktopInspectorScope::sources)
        _reader->clearDesktopInspector(DesktopInspectorScope::sources);
}

// Without an active reader the call has no effect. A missing tab key leaves the initial tab unset,
// and the body chooses.
void VerseSheetOpener::open(const BibleVerseTarget &target, const std::optional<QString> &tabKey)
{
    BibleScreen *reader = BibleScreen::activeReader();
    if (!reader)
        return;
    _openOn(*reader, target, tabKey ? sheetTabForKey(*tabKey) : std::nullopt);
}

void VerseSheetOpener::layoutChanged()
{
    if (!isOpen() || !_target || !_reader)
        return;
    // A copy, because _openOn writes _target while it still reads the target it was given.
    const BibleVerseTarget target = *_target;
    QPointer<BibleScreen> reader = _reader;
    close();
    // close() runs code of the reader and the sheet, so the reader is checked again before the
    // sheet is opened on it.
    if (reader)
        _openOn(*reader, target, lastVerseSheetTab());
}

void VerseSheetOpener::_openOn(BibleScreen &reader, const BibleVerseTarget &target, std::optional<VerseSheetTab> tab)
{
    VerseSheetServices services = _services();
    const QString bookName = verseSheetBookName(reader.chapterModel().text(), target.bookId, target.translationId);
    reader.verseMarks()._selectMarkCoveringVerse(target.bookId, target.chapter, std::nullopt, target.verse,
                                                 target.translationId);
    BibleTelemetry::instance().sheetOpened(QStringLiteral("verse"));
    // Loading is started but not waited for. The opening commentaries read below are those the
    // store holds at this moment, so the sheet opens without delay.
    if (services.study && !services.study->commentariesHydrated())
        startDetached(services.study->hydrateCommentaries());

    VerseSheetInputs inputs;
    inputs.bookId = target.bookId;
    inputs.bookName = bookName;
    inputs.chapter = target.chapter;
    inputs.verse = target.verse;
    inputs.translationId = target.translationId;
    inputs.initialTab = tab;
    if (services.study) {
        // The store is asked under the chapter and verse that commonVerse gives, which need not be
        // the target's own numbers.
        const auto [chapter, verse] = inputs.commonVerse();
        inputs.openingCommentaries = services.study->getCommentariesForVerse(bookName, chapter, verse);
    }
    QPointer<VerseSheetOpener> self(this);
    QPointer<BibleScreen> readerRef(&reader);
    if (const std::optional<WordStudySelection> &given = reader.sourcesGivenWord())
        inputs.sourceWord = VerseSheetWord{given->word, given->occurrence};
    // Set only when the reader has a word to return to; otherwise the callback stays empty.
    if (reader.sourcesSheetWord())
        inputs.onSwitchToWord = [readerRef] {
            if (readerRef)
                readerRef->switchSourcesToWordStudy();
        };
    _reader = &reader;
    _target = target;

    if (reader.useInspectorPanel()) {
        // A bottom sheet may be left from the other layout. Emptying _sheet first makes its closed
        // handler return early, so it neither clears _body nor reports a dismissal to the reader.
        if (QPointer<ReaderBottomSheet> old = std::exchange(_sheet, nullptr))
            old->dismiss();
        inputs.surface = VerseSheetSurface::desktopPanel;
        inputs.onClose = [readerRef] {
            if (readerRef)
                readerRef->dismissDesktopSourcesInspector();
        };
        auto *body = new VerseSheetBody(std::move(inputs), std::move(services));
        _body = body;
        reader.showDesktopSourcesInspector(body, verseSheetKey(target));
        return;
    }
    if (QPointer<ReaderBottomSheet> old = std::exchange(_sheet, nullptr))
        old->dismiss();
    inputs.surface = VerseSheetSurface::bottomSheet;
    // close() empties _sheet, which silences the closed handler below. The reader is therefore
    // told here, and a close from the body is reported once.
    inputs.onClose = [self, readerRef] {
        if (self)
            self->close();
        if (readerRef)
            readerRef->handleSourcesSheetDismissed();
    };
    auto *body = new VerseSheetBody(std::move(inputs), std::move(services));
    _body = body;
    auto *sheet = new ReaderBottomSheet(&reader, body, body->heightFactor());
    connect(body, &VerseSheetBody::heightFactorChanged, sheet, &ReaderBottomSheet::setHeightFactor);
    // When the user dismisses the sheet, _sheet still points to it, so the state is cleared and
    // the reader told. After close() or a replacement the pointers differ and nothing more
    // happens.
    connect(sheet, &ReaderBottomSheet::closed, this, [self, sheet, readerRef] {
        if (!self || self->_sheet != sheet)
            return;
        self->_sheet.clear();
        self->_body.clear();
        if (readerRef)
            readerRef->handleSourcesSheetDismissed();
    });
    _sheet = sheet;
}

// The opener is a child of the router and lives as long as it does. The services are built anew
// for each opening, through a reference to `services`, which must therefore outlive the opener.
void installVerseSheetOpener(BibleScreenHooks &hooks, Router &router, AppServices &services)
{
    QPointer<Router> routerRef(&router);
    auto *opener = new VerseSheetOpener(
        [routerRef, &services] { return programVerseSheetServices(services, routerRef); },
        &router);
    installVerseSheetHook(hooks.openVerseSources, VerseSheetOpenHook{opener});
    installVerseSheetHook(hooks.verseSourcesLayoutChanged, VerseSheetLayoutHook{opener});
    installVerseSheetHook(hooks.studySurfaces, VerseSheetSurfacesHook{opener});
    installVerseSheetHook(hooks.studyInteractionActive, VerseSheetActiveHook{opener});
    installVerseSheetHook(hooks.closeAllWordStudyChrome, VerseSheetCloseHook{opener});
}

} // namespace lectorio
