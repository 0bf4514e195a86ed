/*
 * Holds the state of the add-reference form and runs its asynchronous actions, while a replaceable
 * layout widget shows that state. Setters change a field and then either rebuild the whole layout
 * or refresh one block of it. Picking, prefilling, suggesting and saving are detached coroutines
 * that hold the screen through a QPointer and, after an await, test it before touching the screen
 * again. Passages are kept as ids and looked up in the store when needed, so a change in the store
 * can alter what is shown without any setter being called.
 */
#include "features/study/presentation/screens/add_reference_screen.h"

#include "features/study/presentation/screens/add_reference_layouts.h"
#include "services/analysis/reference_type_suggestion_service.h"
#include "services/bible/ai_safe_bible_text.h"
#include "services/bible/reader/bible_reader_location.h"
#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/cross_reference_resolver.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/shell/shell_layout.h"
#include "utils/async.h"
#include "utils/reference_format.h"
#include "utils/state_error.h"

#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QTextDocument>
#include <QVBoxLayout>

namespace lectorio {

namespace {

const QString kUnrelatedHint =
    QStringLiteral("These passages don't appear to be related \u2014 a cross-reference may not be warranted.");

// Reads one passage's text for the suggestion. A failed read becomes an empty string instead of an
// exception, so the suggestion still goes ahead with the formatted reference. The passage is taken
// by value because the reading may use it across a suspension.
QCoro::Task<QString> addReferenceAiText(BibleJsonService &bible, BiblePassage passage)
{
    try {
        QCoro::Task<QString> reading = AiSafeBibleText::textForReference(
            bible, passageBookId(passage), passage.reference.chapter, passage.reference.verseStart, passage.text,
            passage.translationId, passage.reference.verseEnd);
        QString text = co_await std::move(reading);
        co_return text;
    } catch (const std::exception &) {
    }
    co_return QString();
}

// Asks the store for the id of a passage covering the verse range. A store that is gone and a
// store that throws both give no id, so callers have one failure case to handle. The strings come
// by value so that the coroutine owns them while it is suspended.
QCoro::Task<std::optional<QString>> addReferencePassageFor(QPointer<BibleStudyStore> store, QString bookId, int chapter,
                                                           int firstVerse, int lastVerse, QString translationId)
{
    if (!store)
        co_return std::nullopt;
    std::optional<QString> id;
    try {
        QCoro::Task<std::optional<QString>> ensuring =
            store->ensurePassageForRange(std::move(bookId), chapter, firstVerse, lastVerse, std::move(translationId));
        id = co_await std::move(ensuring);
    } catch (const std::exception &) {
        id.reset();
    }
    co_return id;
}

} // namespace

AddReferenceScreen::AddReferenceScreen(AddReferenceArguments arguments, AddReferenceServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _note(new QTextDocument(this)),
      _sourcePassageId(arguments.passageId)
{
    setObjectName(QStringLiteral("AddReferenceScreen"));
    // QPlainTextEdit accepts only a document whose layout is a QPlainTextDocumentLayout. The
    // document belongs to the screen and not to a layout, so the note survives every rebuild.
    _note->setDocumentLayout(new QPlainTextDocumentLayout(_note));
    _column = flushColumn(this, 0);
    if (_services.store)
        connect(_services.store.data(), &BibleStudyStore::changed, this, &AddReferenceScreen::storeChanged);
    // Without a parent the widget is still hidden here and the answer is the narrow layout;
    // resizeEvent asks again once there is a size to judge.
    _desktop = wantsDesktop();
    rebuild();
    // A given passageId wins over the from keys. The test looks at the books alone, so a query
    // with toBook but no toChapter starts a prefill that finds nothing to do for the target.
    const bool prefillsSource = !arguments.passageId && arguments.fromBook;
    if (prefillsSource || arguments.toBook)
        startDetached(runAddReferencePrefill(this, std::move(arguments)));
}

AddReferenceScreen::~AddReferenceScreen() = default;

QString AddReferenceScreen::noteText() const { return _note->toPlainText(); }

// Compares ids, so a hint recorded for target A is hidden while B is selected and shows again if A
// comes back before another suggestion is asked for.
bool AddReferenceScreen::showsTypeHint() const { return _typeHint && _typeHintTargetId == _targetPassageId; }

std::optional<BiblePassage> AddReferenceScreen::sourcePassage() const
{
    // An id alone is not enough: a passage the store does not find also gives none, and callers
    // must allow for an id without a passage.
    if (!_sourcePassageId || !_services.store)
        return std::nullopt;
    return _services.store->getPassageById(*_sourcePassageId);
}

std::optional<BiblePassage> AddReferenceScreen::targetPassage() const
{
    if (!_targetPassageId || !_services.store)
        return std::nullopt;
    return _services.store->getPassageById(*_targetPassageId);
}

QWidget *AddReferenceScreen::part(const QString &name) const
{
    // The cast holds because rebuildAnimated is the one place that assigns _layout, and it assigns
    // an AddReferenceLayout.
    auto *layout = static_cast<AddReferenceLayout *>(_layout);
    return layout ? layout->part(name) : nullptr;
}

QString AddReferenceScreen::readingTranslation() const
{
    return _services.translations ? _services.translations->translationId() : QStringLiteral("kjv");
}

bool AddReferenceScreen::wantsDesktop() const
{
    // The condition groups as visible or parented. A hidden widget without a parent has no
    // meaningful width yet, so it counts as narrow.
    return isVisible() || parentWidget() ? useDesktopShell(ShellMetrics::of(this)) : false;
}

void AddReferenceScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resizes on the same side of the threshold keep the layout. Only a crossing rebuilds it, and
    // since the two flags then differ, flipping _desktop gives the wanted value.
    if (wantsDesktop() != _desktop) {
        _desktop = !_desktop;
        rebuild();
    }
}

void AddReferenceScreen::rebuild()
{
    rebuildAnimated(false);
}

void AddReferenceScreen::rebuildAnimated(bool animate)
{
    auto *old = static_cast<AddReferenceLayout *>(_layout);
    // A layout switch keeps the page where it was; a new target starts at the top of its blocks.
    const int offset = old ? old->scrollOffset() : 0;
    // Recorded at each build so that storeChanged can compare the store's present answer with what
    // this layout shows.
    _builtSourceFound = sourcePassage().has_value();
    _builtTargetFound = targetPassage().has_value();
    AddReferenceLayout *built =
        _desktop ? buildAddReferenceDesktopLayout(*this, animate) : buildAddReferenceNarrowLayout(*this, animate);
    if (old) {
        _column->removeWidget(old);
        // The rebuild may be triggered by a control inside the old layout, such as one that clears
        // the target, so the old widget is taken out now but destroyed later.
        discardWidgetLater(old);
    }
    _layout = built;
    _column->addWidget(built);
    built->setScrollOffset(offset);
}

void AddReferenceScreen::storeChanged()
{
    // Rebuilds only when a passage appears or disappears. If the target is removed from the store,
    // _builtTargetFound is true while the lookup is empty, and the layout is rebuilt; other store
    // changes leave the layout and its scroll position alone.
    if (sourcePassage().has_value() != _builtSourceFound || targetPassage().has_value() != _builtTargetFound)
        rebuild();
}

void AddReferenceScreen::setTarget(const std::optional<QString> &targetId)
{
    if (targetId == _targetPassageId)
        return;
    // Only the step from no target to a target is animated. Going from A to B, or clearing the
    // target, rebuilds without animation.
    const bool appears = !_targetPassageId && targetId;
    _targetPassageId = targetId;
    rebuildAnimated(appears);
}

void AddReferenceScreen::setSource(const std::optional<QString> &sourceId)
{
    if (sourceId == _sourcePassageId)
        return;
    _sourcePassageId = sourceId;
    rebuild();
}

void AddReferenceScreen::setSelectedType(ReferenceType type)
{
    _selectedType = type;
    // The type affects one block, so that block is refreshed in place and the rest of the layout
    // stays as it is.
    if (auto *layout = static_cast<AddReferenceLayout *>(_layout))
        layout->refreshTypeBlock();
}

void AddReferenceScreen::closeScreen()
{
    if (_services.close)
        _services.close();
}

void AddReferenceScreen::toggleDetails()
{
    _detailsExpanded = !_detailsExpanded;
    if (auto *layout = static_cast<AddReferenceLayout *>(_layout))
        layout->presentDetails();
}

void AddReferenceScreen::clearTarget() { setTarget(std::nullopt); }

void AddReferenceScreen::pickTargetPassage() { startDetached(runAddReferencePick(this)); }

void AddReferenceScreen::selectTargetFromXref(const CrossReference &xref) { startDetached(runAddReferenceXrefPick(this, xref)); }

void AddReferenceScreen::openTypePicker() { startDetached(runAddReferenceTypePicker(this, _desktop)); }

void AddReferenceScreen::suggestReferenceType() { startDetached(runAddReferenceSuggestion(this)); }

void AddReferenceScreen::save() { startDetached(runAddReferenceSave(this)); }

// QCoro tasks start running when called, so up to the first await this still executes inside the
// screen's constructor and the screen is known to exist. The store and translation are copied out
// before that await. The source is resolved before the target, one after the other.
QCoro::Task<> runAddReferencePrefill(QPointer<AddReferenceScreen> screen, AddReferenceArguments arguments)
{
    screen->_prefilling = true;
    const QPointer<BibleStudyStore> store = screen->_services.store;
    const QString translation = screen->readingTranslation();
    if (!arguments.passageId && arguments.fromBook && arguments.fromChapter && arguments.fromVerse) {
        QCoro::Task<std::optional<QString>> ensuring =
            addReferencePassageFor(store, *arguments.fromBook, *arguments.fromChapter, *arguments.fromVerse,
                                   arguments.fromVerseEnd.value_or(*arguments.fromVerse), translation);
        const std::optional<QString> source = co_await std::move(ensuring);
        if (!screen)
            co_return;
        // If no passage could be ensured, the id is empty as before and setSource returns without
        // a rebuild.
        screen->setSource(source);
    }
    // All four values are required here; a target given by its first verse alone is not prefilled.
    if (arguments.toBook && arguments.toChapter && arguments.toVerseStart && arguments.toVerseEnd) {
        QCoro::Task<std::optional<QString>> ensuring = addReferencePassageFor(
            store, *arguments.toBook, *arguments.toChapter, *arguments.toVerseStart, *arguments.toVerseEnd, translation);
        const std::optional<QString> target = co_await std::move(ensuring);
        if (!screen)
            co_return;
        screen->setTarget(target);
    }
    screen->_prefilling = false;
}

QCoro::Task<> runAddReferencePick(QPointer<AddReferenceScreen> screen)
{
    if (!screen->_services.pickPassage)
        co_return;
    QCoro::Task<std::optional<QString>> picking = screen->_services.pickPassage(screen.data());
    const std::optional<QString> picked = co_await std::move(picking);
    // No result means the picker gave no passage. The earlier target is then kept; removing it is
    // the job of clearTarget.
    if (picked && screen)
        screen->setTarget(picked);
}

// The cross-reference is copied into the coroutine because the caller's reference need not last
// beyond the first suspension. A failed lookup leaves the current target in place.
QCoro::Task<> runAddReferenceXrefPick(QPointer<AddReferenceScreen> screen, CrossReference xref)
{
    QCoro::Task<std::optional<QString>> ensuring =
        addReferencePassageFor(screen->_services.store, xref.targetBook, xref.targetChapter, xref.targetVerseStart,
                               xref.targetVerseEnd, screen->readingTranslation());
    const std::optional<QString> target = co_await std::move(ensuring);
    if (target && screen)
        screen->setTarget(target);
}

// The desktop flag is fixed when the picker opens, so a resize while it is open does not affect
// the choice between dialog and sheet.
QCoro::Task<> runAddReferenceTypePicker(QPointer<AddReferenceScreen> screen, bool desktop)
{
    QCoro::Task<std::optional<ReferenceType>> picking = desktop
                                                            ? openAddReferenceTypeDialog(screen.data(), screen->_selectedType)
                                                            : openAddReferenceTypeSheet(screen.data(), screen->_selectedType);
    const std::optional<ReferenceType> chosen = co_await std::move(picking);
    if (chosen && screen)
        screen->setSelectedType(*chosen);
}

QCoro::Task<> runAddReferenceSuggestion(QPointer<AddReferenceScreen> screen)
{
    const std::optional<BiblePassage> source = screen->sourcePassage();
    const std::optional<BiblePassage> target = screen->targetPassage();
    // Both passages must be found in the store, not merely have ids. The _suggesting flag turns
    // away a second request while one is running.
    if (!source || !target || screen->_suggesting)
        co_return;
    screen->_suggesting = true;
    screen->_typeHint.reset();
    static_cast<AddReferenceLayout *>(screen->_layout)->refreshTypeBlock();
    BibleJsonService &bible = *screen->_services.text;
    QCoro::Task<QString> sourceReading = addReferenceAiText(bible, *source);
    const QString sourceText = co_await std::move(sourceReading);
    QCoro::Task<QString> targetReading = addReferenceAiText(bible, *target);
    const QString targetText = co_await std::move(targetReading);
    std::optional<ReferenceTypeSuggestion> answer;
    std::optional<QString> failure;
    // The texts may have taken a while to read; if the screen has gone meanwhile, the service is
    // not asked at all.
    if (screen) {
        try {
            QCoro::Task<ReferenceTypeSuggestion> asking = ReferenceTypeSuggestionService::instance().suggest(
                formatReference(*source), sourceText, formatReference(*target), targetText);
            answer = co_await std::move(asking);
        } catch (const StateError &error) {
            // A StateError brings its own wording, and the fixed sentence stands in when that is
            // empty. Other exceptions always get the fixed sentence.
            failure = error.message().isEmpty() ? QStringLiteral("Couldn't get a suggestion.") : error.message();
        } catch (const std::exception &) {
            failure = QStringLiteral("Couldn't get a suggestion.");
        }
    }
    if (!screen)
        co_return;
    screen->_suggesting = false;
    screen->_typeHintTargetId = screen->_targetPassageId;
    if (failure) {
        screen->_typeHint = failure;
        screen->_typeHintTone = TypeHintTone::error;
    } else if (!answer->type) {
        screen->_typeHint = answer->reason.value_or(kUnrelatedHint);
        screen->_typeHintTone = TypeHintTone::unrelated;
    } else {
        const QString label = addReferenceTypeLabel(*answer->type);
        if (answer->reason)
            screen->_note->setPlainText(*answer->reason);
        // Set directly and not through setSelectedType, so the type block is refreshed once,
        // below, when the hint and its tone are in place too.
        screen->_selectedType = *answer->type;
        screen->_typeHint = answer->reason ? label + QStringLiteral(" \u2014 ") + *answer->reason : label;
        screen->_typeHintTone = TypeHintTone::suggestion;
    }
    static_cast<AddReferenceLayout *>(screen->_layout)->refreshTypeBlock();
}

ReferenceWeightRequest AddReferenceScreen::analysisRequest(const BiblePassage &source, const BiblePassage &target) const
{
    return pairAnalysisRequest(_selectedType, pairPassageOf(source), pairPassageOf(target), target.text,
                               readingTranslation());
}

QCoro::Task<> runAddReferenceSave(QPointer<AddReferenceScreen> screen)
{
    // With both passages missing, the target's message is the one shown. These checks look at ids
    // only; a passage the store cannot find does not stop the save.
    if (!screen->_targetPassageId) {
        showReferenceErrorDialog(screen.data(), QStringLiteral("Please select a passage to reference"));
        co_return;
    }
    if (!screen->_sourcePassageId) {
        showReferenceErrorDialog(screen.data(), QStringLiteral("No source passage selected"));
        co_return;
    }
    if (screen->_saving)
        co_return;
    // Copied before the save so that the later prompt and analysis describe the pair that was
    // saved, even if the selection changes during the await.
    const std::optional<BiblePassage> source = screen->sourcePassage();
    const std::optional<BiblePassage> target = screen->targetPassage();
    const QString trimmed = screen->noteText().trimmed();
    // A note of blanks alone is stored as no note, and a note like "  see above " as "see above".
    const std::optional<QString> note = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    const QPointer<BibleStudyStore> store = screen->_services.store;
    screen->_saving = true;
    bool saved = false;
    // A store that is gone leaves saved false and ends in the same error dialog as a store that
    // throws.
    if (store) {
        try {
            QCoro::Task<> adding =
                store->addReference(*screen->_sourcePassageId, *screen->_targetPassageId, screen->_selectedType, note);
            co_await std::move(adding);
            saved = true;
        } catch (const std::exception &) {
            saved = false;
        }
    }
    if (!screen)
        co_return;
    screen->_saving = false;
    // The state stays, so the user can try again.
    if (!saved) {
        showReferenceErrorDialog(screen.data(), QStringLiteral("Couldn't save the reference."));
        co_return;
    }
    if (source && target) {
        // The prompt takes the target before the source, the reverse of analysisRequest. It is
        // skipped when either passage was not found, and the screen then closes straight away.
        QCoro::Task<bool> asking = promptAnalyzeReference(screen.data(), formatReference(*target), formatReference(*source));
        const bool analyze = co_await std::move(asking);
        if (!screen)
            co_return;
        if (analyze && screen->_services.openAnalysis) {
            QCoro::Task<> analysing = screen->_services.openAnalysis(screen.data(), screen->analysisRequest(*source, *target));
            co_await std::move(analysing);
            if (!screen)
                co_return;
        }
    }
    // Reached only after a successful save, whether the analysis was declined, unavailable or
    // completed, so the screen stays open until the analysis sheet is closed.
    screen->closeScreen();
}

} // namespace lectorio
