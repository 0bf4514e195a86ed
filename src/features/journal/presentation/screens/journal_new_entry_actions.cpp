/*
 * Turns a chosen entry kind into a running coroutine. handleNewJournalEntry picks one helper,
 * which asks for what it needs, and most helpers then build an entry, have it stored and push a
 * route. The context is copied from coroutine to coroutine, and its QPointers turn null when the
 * screen, store or router is deleted, so they are tested again after a wait. Recordings and
 * uploads share addOpenAndIngestAudio, which stores the entry before its page opens and its ingest
 * starts.
 */
#include "features/journal/presentation/screens/journal_new_entry_actions.h"

#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_ingest_launcher.h"
#include "features/journal/application/journal_new_entries.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/screens/journal_drawing_screen.h"
#include "features/journal/presentation/widgets/journal_audio_input.h"
#include "features/journal/presentation/widgets/journal_record_sheet.h"
#include "features/journal/presentation/widgets/journal_youtube_dialog.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/screens/new_note_passage_picker.h"
#include "shared/navigation/router.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"
#include "utils/reference_format.h"
#include "utils/state_error.h"

namespace lectorio {

namespace {

// An entry with the id "abc" is pushed as "/journal/abc"; with the router gone nothing happens.
// This is a plain function, so its references need to last only for the call.
void openJournalEntry(const JournalNewEntryContext &context, const QString &id)
{
    if (context.router)
        context.router->push(QStringLiteral("/journal/") + id);
}

// Context and entry are taken by value because the coroutine's frame keeps its own copies across
// the wait, where references could dangle. With the store gone it finishes without storing
// anything, and the caller isn't told.
QCoro::Task<> addJournalEntry(JournalNewEntryContext context, JournalEntry entry)
{
    if (!context.journal)
        co_return;
    QCoro::Task<> adding = context.journal->addEntry(std::move(entry));
    co_await std::move(adding);
}

QCoro::Task<> startJournalNote(JournalNewEntryContext context)
{
    const JournalEntry entry = newJournalNoteEntry(MicroDateTime::now());
    QCoro::Task<> adding = addJournalEntry(context, entry);
    co_await std::move(adding);
    if (context.screen)
        openJournalEntry(context, entry.id);
}

// The ingest starts even when the screen went meanwhile: an entry without it would stay processing.
QCoro::Task<> addOpenAndIngestAudio(JournalNewEntryContext context, JournalEntry entry, QByteArray bytes)
{
    QCoro::Task<> adding = addJournalEntry(context, entry);
    co_await std::move(adding);
    if (context.screen)
        openJournalEntry(context, entry.id);
    // The byte array is moved because this is its last use. The ingest runs detached, so the
    // caller's wait ends while it may still be working.
    startDetached(runJournalIngest(entry, context.journal, std::move(bytes)));
}

QCoro::Task<> startJournalBibleStudy(JournalNewEntryContext context)
{
    // The picker is given the service dereferenced, so a null pointer has to stop here.
    if (!context.text)
        co_return;
    QCoro::Task<std::optional<QString>> picking =
        showNewNotePassagePicker(context.screen, context.studies, *context.text);
    const std::optional<QString> passageId = co_await std::move(picking);
    if (!passageId || !context.screen)
        co_return;
    // Stays empty when the studies store is gone or finds no passage for the id; the entry is made
    // all the same, just without a reference.
    std::optional<QString> reference;
    if (context.studies)
        if (const std::optional<BiblePassage> passage = context.studies->getPassageById(*passageId))
            reference = formatReference(*passage);
    QCoro::Task<> adding = addJournalEntry(context, newJournalBibleStudyEntry(*passageId, reference, MicroDateTime::now()));
    co_await std::move(adding);
    // A new Bible study opens on its passage's diagram instead of an entry page, as
    // JournalScreen::openEntry does when such an entry is tapped later.
    if (context.screen && context.router)
        context.router->push(QStringLiteral("/diagram/") + *passageId);
}

QCoro::Task<> startJournalRecording(JournalNewEntryContext context)
{
    JournalAudioService &audio = JournalAudioService::instance();
    // Support is tested before permission, so where recording can't work the user is pointed to
    // the upload instead of being told about the microphone.
    if (!audio.recordingSupported()) {
        startDetached(showSnackBar(context.screen, kJournalRecordingUnsupported));
        co_return;
    }
    if (!audio.hasPermission()) {
        startDetached(showSnackBar(context.screen, kJournalMicrophoneRefused));
        co_return;
    }
    QCoro::Task<std::optional<RecordResult>> recording = showJournalRecordSheet(context.screen);
    const std::optional<RecordResult> recorded = co_await std::move(recording);
    if (!recorded || !context.screen)
        co_return;
    const JournalEntry entry = newJournalProcessingEntry(JournalEntryKind::recordAudio, QStringLiteral("Recording"),
                                                         QStringLiteral("Recorded sermon"), recorded->durationMs,
                                                         MicroDateTime::now());
    QCoro::Task<> starting = addOpenAndIngestAudio(context, entry, recorded->bytes);
    co_await std::move(starting);
}

// No entry is made or opened here: the drawing screen gets the store, and this only waits for it.
QCoro::Task<> startJournalDrawing(JournalNewEntryContext context)
{
    QCoro::Task<> drawing = showJournalDrawingScreen(context.screen, context.journal);
    co_await std::move(drawing);
}

QCoro::Task<> startJournalUpload(JournalNewEntryContext context)
{
    QCoro::Task<std::optional<PickedJournalAudio>> picking = JournalAudioInput::current().pickAudioFile(context.screen);
    // Declared outside the try so that the picked file is still there after it. A StateError
    // becomes a message; other exceptions pass on to whoever awaits.
    std::optional<PickedJournalAudio> picked;
    try {
        picked = co_await std::move(picking);
    } catch (const StateError &refused) {
        // co_await isn't allowed inside a catch handler, so the message is started detached.
        if (context.screen)
            startDetached(showSnackBar(context.screen, refused.message()));
        co_return;
    }
    if (!picked || !context.screen)
        co_return;
    // The title comes from the file's name, and the duration is left empty, where a recording
    // passes its durationMs.
    const JournalEntry entry = newJournalProcessingEntry(JournalEntryKind::uploadAudio, QStringLiteral("Uploaded audio"),
                                                         journalFileTitle(picked->fileName), std::nullopt,
                                                         MicroDateTime::now());
    QCoro::Task<> starting = addOpenAndIngestAudio(context, entry, picked->bytes);
    co_await std::move(starting);
}

QCoro::Task<> startJournalYoutube(JournalNewEntryContext context)
{
    QCoro::Task<std::optional<QString>> asking = showJournalYoutubeDialog(context.screen);
    const std::optional<QString> link = co_await std::move(asking);
    if (!link || !context.screen)
        co_return;
    QCoro::Task<JournalEntry> starting = startJournalYoutubeEntry(context.screen, context.journal, context.router, *link);
    co_await std::move(starting);
}

} // namespace

QCoro::Task<> handleNewJournalEntry(JournalNewEntryContext context, JournalEntryKind kind)
{
    if (!context.screen)
        co_return;
    // Each case has braces because its task is a local that a jump to a later case would otherwise
    // pass over, which C++ forbids. Without a default, compilers that check enum switches can
    // point out a kind that has no case.
    switch (kind) {
    case JournalEntryKind::note: {
        QCoro::Task<> running = startJournalNote(context);
        co_await std::move(running);
        break;
    }
    case JournalEntryKind::bibleStudy: {
        QCoro::Task<> running = startJournalBibleStudy(context);
        co_await std::move(running);
        break;
    }
    case JournalEntryKind::recordAudio: {
        QCoro::Task<> running = startJournalRecording(context);
        co_await std::move(running);
        break;
    }
    case JournalEntryKind::uploadAudio: {
        QCoro::Task<> running = startJournalUpload(context);
        co_await std::move(running);
        break;
    }
    case JournalEntryKind::youtube: {
        QCoro::Task<> running = startJournalYoutube(context);
        co_await std::move(running);
        break;
    }
    case JournalEntryKind::drawing: {
        QCoro::Task<> running = startJournalDrawing(context);
        co_await std::move(running);
        break;
    }
    }
}

} // namespace lectorio
