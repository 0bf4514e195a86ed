/*
 * Decides from where a translation can be read, or why it cannot, and keeps the server answers
 * that decision needs. The overload taking an id gathers the download state, the server set-up and
 * the HostedTranslations answer, then passes them to the overload that holds the rule. ensureAsked
 * starts one round of questions: _ask awaits askServer, and _answer stores the results and emits
 * changed(). noteAnswer feeds in single answers between rounds. A missing answer stays distinct
 * from a "no" throughout, so an unreachable server does not make a text unavailable.
 */
#include "services/bible/translation_availability.h"

#include "config/app_paths.h"
#include "services/bible/downloads/bible_download_store.h"
#include "services/bible/licensed/licensed_bible_source.h"
#include "services/bible/online/api_bible_service.h"
#include "services/bible/online/hosted_translations.h"
#include "services/bible/online/remote_bible_service.h"
#include "services/bible/translation_ids.h"
#include "services/downloads/unavailable_reason.h"
#include "services/session/supabase_config.h"
#include "utils/async.h"

#include <QFile>
#include <QPointer>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace lectorio {

namespace {

// A short chapter every streamed text has: enough to learn whether the server streams it.
const QString kProbeBook = QStringLiteral("psalms");
constexpr int kProbeChapter = 117;

// Gives true when the chapter came, false when the server said it has none, and none for other
// failures, which prove nothing about the text.
QCoro::Task<std::optional<bool>> serverStreams(QString onlineBibleId)
{
    const FetchedOnlineChapter fetched =
        co_await ApiBibleService::instance().fetchChapter(std::move(onlineBibleId), kProbeBook, kProbeChapter);
    if (fetched.chapter)
        co_return true;
    if (fetched.notOnServer())
        co_return false;
    co_return std::nullopt;
}

// Every text the server streams or offers, asked at once; one not answered
// within the limit counts as not reached.
QCoro::Task<QHash<QString, std::optional<bool>>> askServer(std::chrono::milliseconds limit)
{
    // ids and questions grow in step, and the loop below pairs them by index. A text that is
    // neither streamed nor downloadable must skip both: of three texts with such a one in the
    // middle, two ids and two questions remain.
    QList<QString> ids;
    // The outer optional is empty when the time ran out, the inner one when the question ended
    // without a yes or no.
    std::vector<QCoro::Task<std::optional<std::optional<bool>>>> questions;
    for (const QList<BibleTranslation> *list : {&bibleTranslations(), &editionOnlyTranslations()})
        for (const BibleTranslation &translation : *list) {
            if (translation.apiBibleId)
                questions.push_back(withTimeout(serverStreams(*translation.apiBibleId), limit));
            else if (translation.downloadable)
                questions.push_back(withTimeout(serverHoldsTranslationIndex(translation.id), limit));
            else
                continue;
            ids.append(translation.id);
        }
    QHash<QString, std::optional<bool>> answers;
    // The questions are already running, so awaiting them in turn takes about as long as the
    // slowest, not the sum. value_or folds a timeout into the same none as an unanswered question.
    for (qsizetype i = 0; i < ids.size(); ++i)
        answers.insert(ids.at(i), (co_await std::move(questions[std::size_t(i)])).value_or(std::nullopt));
    co_return answers;
}

} // namespace

bool hasBuiltInText(const QString &translationId)
{
    const QString id = translationId.toLower();
    // The check comes first so that an id it refuses is never joined into a path.
    return isSafePathId(id)
           && QFile::exists(assetPath(QStringLiteral("bible/translations/") + id + QStringLiteral("/index.json")));
}

TranslationAvailability translationAvailability(const BibleTranslation &translation, bool downloaded,
                                                TranslationServer server)
{
    // A licensed text depends on its installation alone; neither a download nor the server can
    // change the result.
    if (translation.publisherLicensed)
        return LicensedBibleSource::isInstalled(translation.id) ? TranslationAvailability::onDevice
                                                                : TranslationAvailability::notInThisEdition;
    const bool streamed = translation.apiBibleId.has_value();
    if (!streamed && !translation.downloadable)
        return hasBuiltInText(translation.id) ? TranslationAvailability::onDevice
                                              : TranslationAvailability::notInThisEdition;
    // Tested before the server, so a downloaded text stays readable with no server set up or after
    // the server has dropped it.
    if (translation.downloadable && downloaded)
        return TranslationAvailability::onDevice;
    if (!server.setUp)
        return TranslationAvailability::noAccountServer;
    // Compares with false on purpose: an empty optional is not equal to false, so an unanswered
    // text goes on to online or offered. Writing !server.serves would test for the missing answer
    // instead.
    if (server.serves == false)
        return TranslationAvailability::notOnThisServer;
    return streamed ? TranslationAvailability::online : TranslationAvailability::offered;
}

TranslationAvailability translationAvailability(const QString &translationId, const BibleDownloadStore *downloads)
{
    const BibleTranslation *translation = translationById(translationId);
    if (!translation)
        return TranslationAvailability::notInThisEdition;
    const bool downloaded =
        translation->downloadable && (downloads ? downloads->isDownloaded(translation->id)
                                                : RemoteBibleService::instance().isDownloaded(translation->id));
    return translationAvailability(
        *translation, downloaded,
        {.setUp = SupabaseConfig::isConfigured(), .serves = HostedTranslations::instance().serves(translation->id)});
}

QString unavailableReason(TranslationAvailability availability)
{
    switch (availability) {
    case TranslationAvailability::notInThisEdition:
        return QStringLiteral("Not included in this edition");
    case TranslationAvailability::notOnThisServer:
        return unavailableLabel(UnavailableReason::notOnThisServer);
    case TranslationAvailability::noAccountServer:
        return unavailableLabel(UnavailableReason::noAccountServer);
    case TranslationAvailability::onDevice:
    case TranslationAvailability::online:
    case TranslationAvailability::offered:
        break;
    }
    return {};
}

QString checkingTheServerText() { return QStringLiteral("Checking the server\u2019s translations\u2026"); }

std::chrono::milliseconds HostedTranslations::askLimit{8000};

HostedTranslations &HostedTranslations::instance()
{
    static HostedTranslations hosted;
    return hosted;
}

std::optional<bool> HostedTranslations::serves(const QString &translationId) const
{
    const auto found = _answers.constFind(translationId.toLower());
    return found == _answers.constEnd() ? std::nullopt : std::optional<bool>(*found);
}

void HostedTranslations::ensureAsked()
{
    // Without a server there is nothing to ask: the rule says so by itself.
    if (_asking || _complete || !SupabaseConfig::isConfigured())
        return;
    // Set before the task starts, because the coroutine runs at once up to its first suspension.
    // If it ended there, _answer would clear the flag and a later assignment would leave it stuck
    // on true.
    _asking = true;
    startDetached(_ask(this));
}

// Call it after ensureAsked: when no questions are out it shows false once and connects nothing,
// so a round started later would go unseen.
void HostedTranslations::showWhileAsking(QObject *context, const std::function<void(bool asking)> &show)
{
    show(_asking);
    if (!_asking)
        return;
    // The lambda needs its own connection handle, which exists only after connect returns. The
    // shared pointer lets it capture the holder first and read the handle when the signal comes.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, &HostedTranslations::changed, context, [this, connection, show] {
        // noteAnswer emits changed() too, so show may be called with true again while the round is
        // still out.
        show(_asking);
        if (!_asking)
            disconnect(*connection);
    });
}

// Static and given a QPointer, so that it touches no member after the wait if the object has been
// destroyed meanwhile.
QCoro::Task<> HostedTranslations::_ask(QPointer<HostedTranslations> self)
{
    const QHash<QString, std::optional<bool>> answers = co_await askServer(askLimit);
    if (self)
        self->_answer(answers);
}

void HostedTranslations::noteAnswer(const QString &translationId, bool serves)
{
    const QString id = translationId.toLower();
    // An empty optional equals neither true nor false, so a first answer is always stored and
    // announced; a repeat of the known one emits nothing.
    if (this->serves(id) == serves)
        return;
    _answers.insert(id, serves);
    Q_EMIT changed();
}

// Stores or clears the reason without emitting changed(), so a reader has to ask failure() for it.
void HostedTranslations::noteFailure(const QString &translationId, std::optional<UnavailableReason> reason)
{
    if (reason)
        _failures.insert(translationId.toLower(), *reason);
    else
        _failures.remove(translationId.toLower());
}

std::optional<UnavailableReason> HostedTranslations::failure(const QString &translationId) const
{
    const auto found = _failures.constFind(translationId.toLower());
    return found == _failures.constEnd() ? std::nullopt : std::optional<UnavailableReason>(*found);
}

void HostedTranslations::setForTesting(QHash<QString, bool> answers)
{
    _answers = std::move(answers);
    _failures.clear();
    // Given answers count as a finished round, which keeps ensureAsked from asking the server; an
    // empty set lets it ask again.
    _complete = !_answers.isEmpty();
    _asking = false;
    Q_EMIT changed();
}

void HostedTranslations::holdAnswersForTesting()
{
    _answers.clear();
    _failures.clear();
    _complete = false;
    // No task stands behind this flag; it makes ensureAsked return early and isAsking stay true.
    _asking = true;
}

void HostedTranslations::_answer(const QHash<QString, std::optional<bool>> &answers)
{
    // Cleared before changed() is emitted, because the slots of showWhileAsking read it to learn
    // that the round is over and to disconnect.
    _asking = false;
    // A text the server did not answer for (no connection) is asked again by the next chooser.
    _complete = true;
    // Answers of true, false and none store two values and leave _complete false, so the next
    // ensureAsked asks about all the texts again. The unanswered text keeps any answer it had
    // before.
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
        if (it.value())
            _answers.insert(it.key(), *it.value());
        else
            _complete = false;
    }
    Q_EMIT changed();
}

} // namespace lectorio
