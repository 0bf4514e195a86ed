/*
 * Shows one translation's state in the download store and offers the action that fits it. Changes
 * in the store or in the hosted translations both lead to refresh(), which derives status, tip and
 * control afresh. Downloading and retrying are left to the caller's callback, while removal runs
 * here as a detached coroutine that does not depend on the row.
 */
#include "features/library/presentation/widgets/bible_translation_row.h"

#include "services/bible/downloads/bible_download_store.h"
#include "features/library/application/catalog_row_status.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "utils/async.h"

#include <QDebug>

namespace lectorio {

namespace {

// Takes the store pointer and the id by value, because the row that started it may be gone before
// it ends. If the store has already gone there is nothing to do.
QCoro::Task<> removeOfflineTranslation(QPointer<BibleDownloadStore> store, QString id)
{
    if (!store)
        co_return;
    // Nobody awaits this task, so a failure is caught and logged here and the row shows no message
    // for it.
    try {
        co_await store->removeDownload(id);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[library] offline copy of ") + id + QStringLiteral(" not removed: ")
                                    + describeException(std::current_exception());
    }
}

} // namespace

// The base reads abbreviation and name before the translation is moved into the member; from then
// on only _translation may be used.
BibleTranslationRow::BibleTranslationRow(BibleTranslation translation, BibleDownloadStore &store,
                                         std::function<void()> onDownload, QWidget *parent)
    : CatalogRowCard(translation.abbreviation, translation.name, parent), _translation(std::move(translation)),
      _store(&store), _onDownload(std::move(onDownload))
{
    setObjectName(QStringLiteral("BibleTranslationRow:") + _translation.id);
    connect(&store, &BibleDownloadStore::changed, this, &BibleTranslationRow::refresh);
    connect(&HostedTranslations::instance(), &HostedTranslations::changed, this, &BibleTranslationRow::refresh);
    refresh();
}

void BibleTranslationRow::refresh()
{
    // Either signal can call this, and the hosted translations may change after the store has
    // gone.
    if (!_store)
        return;
    const TranslationRowState state = TranslationRowState::of(*_store, _translation.id);
    // An earlier error is not marked while progress is present, so a running retry doesn't look
    // failed.
    setStatus(translationRowStatus(_translation, state), state.error.has_value() && !state.progress);
    const QString tip = translationRowTip(state);
    switch (translationRowControl(state)) {
    case TranslationRowControl::spinner: setControl({.kind = CatalogControlLook::Kind::spinner}); break;
    case TranslationRowControl::remove:
        setControl({.icon = QStringLiteral("delete_outline"), .colour = &AppColors::textSecondary, .tip = tip,
                    .action = [store = _store, id = _translation.id] { startDetached(removeOfflineTranslation(store, id)); }});
        break;
    case TranslationRowControl::retry:
        // Retry runs the same callback as a first download; only icon, colour and tip differ.
        setControl({.icon = QStringLiteral("error_outline"), .colour = &appErrorColour, .tip = tip, .action = _onDownload});
        break;
    case TranslationRowControl::unavailable:
        setControl({.kind = CatalogControlLook::Kind::mark, .icon = QStringLiteral("cloud_off"),
                    .colour = &AppColors::textMuted, .tip = tip});
        break;
    case TranslationRowControl::download:
        setControl({.icon = QStringLiteral("download_for_offline"), .colour = &AppColors::accent, .tip = tip,
                    .action = _onDownload});
        break;
    }
}

// No pointer to the note is kept here, so the caller has to place it.
QWidget *bibleAudioInternetNote()
{
    QWidget *note = catalogNote(QStringLiteral("wifi"), QString::fromUtf8(kBibleAudioInternetNoteText));
    note->setObjectName(QStringLiteral("BibleAudioInternetNote"));
    return note;
}

} // namespace lectorio
