/*
 * Passes moments of delight on as a signal and opens the store listing. recordFirstNoteSaved()
 * guards its signal twice: a member flag limits it to one check per service object, and a stored
 * preference keeps later runs quiet.
 */
#include "services/app_review/app_review_service.h"

#include "platform/desktop/url_launcher.h"
#include "platform/preference_store.h"

#include <QDebug>
#include <QUrl>

namespace lectorio {

namespace {

const QString kFirstNoteKey = QStringLiteral("app_review_first_note_recorded");

} // namespace

AppReviewService::AppReviewService(PreferenceStore *store, QObject *parent) : QObject(parent), _store(store) {}

AppReviewService &AppReviewService::instance()
{
    static AppReviewService service;
    return service;
}

void AppReviewService::recordDelight(AppReviewTrigger trigger)
{
    Q_EMIT delightRecorded(trigger);
}

void AppReviewService::recordFirstNoteSaved()
{
    if (_firstNoteChecked)
        return;
    // Set before the store is touched, so a store that throws is not tried again on the next note.
    _firstNoteChecked = true;
    try {
        PreferenceStore &store = _store ? *_store : PreferenceStore::instance();
        if (store.getBool(kFirstNoteKey).value_or(false))
            return;
        // Stored before the signal goes out: if saving throws, nothing is reported in this run.
        store.setBool(kFirstNoteKey, true);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("AppReviewFirstNote: skipped (%1)").arg(QString::fromUtf8(error.what()));
        return;
    }
    recordDelight(AppReviewTrigger::firstNoteSaved);
}

void AppReviewService::openStoreListing()
{
    const QUrl listing(QStringLiteral(LECTORIO_STORE_LISTING_URL));
    QString error;
    // An address that is missing or malformed is caught here, before the system is asked to open
    // it.
    if (!listing.isValid() || listing.isEmpty())
        error = QStringLiteral("no store listing address in this build");
    else if (!openExternalUrl(listing))
        error = QStringLiteral("the system could not open ") + listing.toString();
    if (!error.isEmpty())
        qDebug().noquote() << QStringLiteral("AppReviewService: store listing failed (%1)").arg(error);
}

} // namespace lectorio
