/*
 * Builds the body of a sheet for one passage's interpretive analysis: a header row with back and
 * save buttons above a panel that loads or generates the result. Opening the sheet records an
 * activity entry straight away. Saving does not take the result from the panel; it reads the
 * persisted analysis back by reference and translation, then writes it to the studies with a
 * second activity entry that carries the leading shares. The saving and saved flags decide whether
 * a tap does anything, and the coroutine checks that the body still exists after each wait.
 */
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_sheet.h"

#include "features/analysis/application/analysis_study_save.h"
#include "features/analysis/application/stored_analysis.h"
#include "features/analysis/presentation/widgets/analysis_back_button.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/analysis/interpretive_weight_service.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace lectorio {

InterpretiveWeightSheetBody::InterpretiveWeightSheetBody(InterpretiveWeightRequest request, AnalysisViewServices services,
                                                         std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), _request(std::move(request)), _services(std::move(services)), _onClose(std::move(onClose)),
      _headerRow(new QHBoxLayout)
{
    setObjectName(QStringLiteral("InterpretiveWeightSheetBody"));
    auto *column = flushColumn(this, 8);
    _headerRow->setContentsMargins(0, 0, 0, 0);
    // Guarded, because the callback may be run after the body has been destroyed.
    QPointer<InterpretiveWeightSheetBody> self(this);
    _back = analysisBackButton([self] {
        if (self && self->_onClose)
            self->_onClose();
    }, QStringLiteral("InterpretiveSheetBack"));
    _headerRow->addWidget(_back);
    _headerRow->addStretch(1);
    column->addLayout(_headerRow);
    // The saved state has to be known before the first button is built, since the button takes it
    // at construction. Without a store, or when no passage covers the range, the flag keeps its
    // initial value.
    if (const QPointer<BibleStudyStore> store = analysisStudyStore(_services))
        if (const std::optional<QString> passageId =
                store->passageIdForRange(_request.bookId, _request.chapter, _request.verse, lastVerse()))
            _state.saved = interpretiveAnalysisSavedIn(*store, *passageId, _request.referenceLabel,
                                                       _request.analysisTranslation);
    rebuildSaveButton();
    _panel = new InterpretiveWeightPanel(
        {.reference = _request.referenceLabel,
         .text = _request.verseText,
         .analysisTranslation = _request.analysisTranslation,
         .readerTranslation = _request.readerTranslation,
         .expanded = false,
         .onToggleExpand = {},
         .autoGenerate = true,
         .passage = {_request.referenceLabel, _request.bookId, _request.chapter, _request.verse, lastVerse()},
         .services = _services},
        this);
    column->addWidget(_panel, 1);
    // Recorded before any result, so a sheet closed early still counts.
    startDetached(AnalysisActivityStore::instance().recordRecent(_activity({})));
}

AnalysisActivityEntry InterpretiveWeightSheetBody::_activity(QList<AnalysisShare> shares) const
{
    AnalysisActivityEntry entry;
    entry.kind = QStringLiteral("interpretive");
    // An end verse is passed only for a real range: verse 3 with last verse 5 gives 5, while verse
    // 3 with last verse 3 gives no end.
    entry.refs.append(
        AnalysisActivityRef::fromLabel(_request.bookId, _request.chapter, _request.referenceLabel, _request.verse,
                                       lastVerse() > _request.verse ? std::optional<int>(lastVerse()) : std::nullopt));
    entry.shares = std::move(shares);
    entry.at = QDateTime::currentDateTime();
    return entry;
}

void InterpretiveWeightSheetBody::rebuildSaveButton()
{
    QPointer<InterpretiveWeightSheetBody> self(this);
    auto *button = new AnalysisSaveButton(_state.saved, [self] {
        if (self)
            self->_save();
    });
    button->setObjectName(QStringLiteral("InterpretiveSheetSave"));
    // Later: the old button may be the one being tapped.
    replaceLayoutWidget(*_headerRow, _saveButton, button);
    // Updated only after the swap, which needs the old pointer to find the button to replace.
    _saveButton = button;
}

void InterpretiveWeightSheetBody::_save()
{
    // Ignores taps while a save runs and after one has succeeded, so the same sheet does not start
    // a second save.
    if (_state.saving || _state.saved)
        return;
    _state.saving = true;
    startDetached(saveInterpretiveWeightSheet(this));
}

QCoro::Task<> saveInterpretiveWeightSheet(QPointer<InterpretiveWeightSheetBody> body)
{
    // Copied into the coroutine, so the passage details outlive the body across the waits below.
    const InterpretiveWeightRequest request = body->_request;
    QCoro::Task<std::optional<InterpretiveWeight>> reading =
        InterpretiveWeightService::persistedFor(request.referenceLabel, request.analysisTranslation);
    const std::optional<InterpretiveWeight> weight = co_await std::move(reading);
    if (!body)
        co_return;
    // Nothing persisted yet, so the flag is cleared before leaving; otherwise the guard in _save
    // would block every later tap.
    if (!weight) {
        body->_state.saving = false;
        startDetached(showSnackBar(body.data(), QStringLiteral("Still analyzing \u2014 try again in a moment."), 2000ms));
        co_return;
    }
    const AnalysisPassageInput source{.ref = request.referenceLabel,
                                      .text = request.verseText,
                                      .type = {},
                                      .bookId = request.bookId,
                                      .chapter = request.chapter,
                                      .verse = request.verse};
    QList<AnalysisShare> shares;
    // Takes at most the first three rows; with two rows, both are used.
    for (const SenseRow &row : weight->shownRows().mid(0, 3))
        shares.append({row.label, row.percent});
    // The analysis translation labels the saved blocks, while the target carries the reader's
    // translation; the two may differ.
    QCoro::Task<AnalysisSaveResult> saving = saveAnalysisToStudies(
        QPointer<QWidget>(body.data()), analysisStudyStore(body->_services), &AnalysisActivityStore::instance(),
        body->_activity(shares), interpretiveAnalysisBlocks(source, *weight, request.analysisTranslation),
        AnalysisSaveTarget{.bookId = request.bookId,
                           .chapter = request.chapter,
                           .verse = request.verse,
                           .verseEnd = body->lastVerse(),
                           .noteTitle = QStringLiteral("Interpretive Analysis \u00B7 ") + request.referenceLabel,
                           .translationId = request.readerTranslation});
    const AnalysisSaveResult outcome = co_await std::move(saving);
    if (!body)
        co_return;
    body->_state.saving = false;
    // Any outcome except failed counts as saved. After a failure both flags are false, so the
    // rebuilt button can be tapped to try again.
    body->_state.saved = outcome != AnalysisSaveResult::failed;
    body->rebuildSaveButton();
}

QCoro::Task<> showInterpretiveWeightSheet(QPointer<QWidget> context, InterpretiveWeightRequest request,
                                          AnalysisViewServices services, AnalysisInlinePresenter present)
{
    AnalysisViewBuilder make = [request = std::move(request), services = std::move(services)](
                                   std::function<void()> onClose) -> QWidget * {
        // The request and services are copied, not moved, so the builder still holds them if it is
        // called again.
        return new InterpretiveWeightSheetBody(request, services, std::move(onClose));
    };
    // Not a coroutine itself: it hands back the inner task, and the builder is moved into that
    // call.
    return showAnalysisViewSheet(std::move(context), QStringLiteral("InterpretiveWeightSheet"), std::move(make),
                                 std::move(present), AppColors::background());
}

} // namespace lectorio
