/*
 * Finds encyclopedia articles in two steps: an index held on the device turns a noun into article
 * ids, and a backend table supplies the row for an id. A word is normalised, its noun forms are
 * tried against the index, and the first id found is fetched, with one redirect followed on the
 * way. The index, its running load and the articles already settled are shared between calls. A
 * load or read that fails gives an empty answer and is not remembered.
 */
#include "services/dictionary/isbe_service.h"

#include "services/asset_packs/asset_pack_service.h"
#include "services/asset_packs/optional_asset.h"
#include "services/backend/backend_client.h"
#include "services/dictionary/dictionary_keys.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"
#include "utils/json_parse.h"

#include <QDebug>
#include <QRegularExpression>

namespace lectorio {
namespace {

const QString kIsbeHeadwordsAsset = QStringLiteral("assets/isbe/headwords.json");

bool isbeBackendReachable()
{
    return SupabaseConfig::isConfigured() && SupabaseService::instance().isInitialized();
}

// Empty stands for no redirect, whether the field is absent, null or not a text.
QString redirectTargetOf(const Json &row)
{
    const auto it = row.find("redirect_to");
    if (it == row.end() || !it->is_string())
        return {};
    return json::toQString(*it);
}

// Call from inside a catch block; it describes the exception being handled there.
void logIsbeFailure(const char *operation)
{
    qWarning().noquote() << QStringLiteral("[IsbeService] %1 failed:").arg(QLatin1String(operation))
                         << describeException(std::current_exception());
}

} // namespace

IsbeService &IsbeService::instance()
{
    static IsbeService service;
    return service;
}

QString IsbeService::normalizeWord(const QString &word)
{
    // Lower-casing has to come first, as the pattern knows only a–z and would strip the "A" of
    // "Aaron". Inner marks stay: "(Aaron’s)" becomes "aaron's".
    static const QRegularExpression edges(QStringLiteral("^[^a-z0-9]+|[^a-z0-9]+$"));
    return word.toLower().replace(QChar(0x2019), QLatin1Char('\'')).trimmed().remove(edges);
}

QCoro::Task<QStringList> IsbeService::entryIdsFor(QString word)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s"));
    const QString normalized = normalizeWord(word);
    // Tested before the index is asked for, so a selection of several words loads nothing.
    if (normalized.isEmpty() || normalized.contains(whiteSpace))
        co_return QStringList();
    const std::optional<HeadwordIndex> index = co_await _loadIndex();
    if (!index)
        co_return QStringList();
    // A form that is missing and a form listed without ids both give an empty list, and the next
    // form is tried. For "lambs" with only "lamb" listed, the ids of "lamb" are returned.
    for (const QString &form : DictionaryKeys::nounForms(normalized))
        if (const QStringList ids = index->value(form); !ids.isEmpty())
            co_return ids;
    co_return QStringList();
}

QCoro::Task<bool> IsbeService::hasArticle(QString word)
{
    const QStringList ids = co_await entryIdsFor(word);
    co_return !ids.isEmpty();
}

QCoro::Task<std::optional<IsbeArticle>> IsbeService::lookupWord(QString word)
{
    const QStringList ids = co_await entryIdsFor(word);
    if (ids.isEmpty())
        co_return std::nullopt;
    // With several ids the order in the index decides; the others are available through
    // entryIdsFor.
    co_return co_await articleForId(ids.front());
}

// The result is kept under the id asked for. After a redirect the target's article is therefore
// stored under the redirecting id, and asking for the target by its own id reads it separately.
QCoro::Task<std::optional<IsbeArticle>> IsbeService::articleForId(QString id)
{
    if (const auto cached = _articles.constFind(id); cached != _articles.constEnd())
        co_return IsbeArticle(*cached);
    const RowRead entry = co_await _fetchRow(id);
    if (!entry.row)
        co_return std::nullopt;
    const QString target = redirectTargetOf(*entry.row);
    std::optional<IsbeArticle> article;
    // A target that could not be read is answered with the stub but not
    // kept, so the redirect is tried again on the next call.
    bool keep = true;
    // An entry that names itself is treated as an article, which saves a second read of the same
    // row.
    if (!target.isEmpty() && target != id) {
        // The target's own redirect_to is not looked at, so two entries that point at each other
        // cannot loop. A target that does not exist settles the matter and the stub is kept; one
        // that could not be read leaves keep false.
        const RowRead redirected = co_await _fetchRow(target);
        if (redirected.row)
            article = IsbeArticle::fromRow(*redirected.row, json::optionalString(*entry.row, "headword"));
        else
            keep = !redirected.failed;
    }
    if (!article)
        article = IsbeArticle::fromRow(*entry.row);
    if (keep)
        _articles.insert(id, *article);
    co_return article;
}

void IsbeService::resetForTesting()
{
    _index.reset();
    _indexLoad.reset();
    _articles.clear();
}

QCoro::Task<std::optional<IsbeService::HeadwordIndex>> IsbeService::_loadIndex()
{
    if (_index)
        co_return HeadwordIndex(*_index);
    std::shared_ptr<IndexLoad> running = _indexLoad;
    if (!running) {
        running = std::make_shared<IndexLoad>(_readIndex(this));
        // A load that settled during construction has already reset _indexLoad. Storing it
        // afterwards would make a failure permanent, since later calls would await the settled
        // task.
        if (!running->isSettled())
            _indexLoad = running;
    }
    // The local pointer holds the load while this call waits, as _readIndex resets the member
    // before the waiters resume.
    co_return co_await running->get();
}

// The service lives for the process, so `self` outlives the load.
QCoro::Task<std::optional<IsbeService::HeadwordIndex>> IsbeService::_readIndex(IsbeService *self)
{
    std::optional<HeadwordIndex> index;
    try {
        // This build ships no headword list: none is there unless a pack brought one.
        const std::optional<QString> text = co_await loadOptionalAsset(kIsbeHeadwordsAsset);
        if (text) {
            index = co_await _decodeIndex(*text);
            self->_index = index;
        }
    } catch (...) {
        logIsbeFailure("index load");
    }
    // Follows the storing of _index without a suspension between them, so no caller can start a
    // second load in the gap.
    self->_indexLoad.reset();
    co_return index;
}

QCoro::Task<IsbeService::HeadwordIndex> IsbeService::_decodeIndex(QString text)
{
    const Json root = co_await decodeJsonMap(text);
    HeadwordIndex index;
    // The pointer leads into root, which must live until the loop ends. Without "words" the result
    // is an empty index, which _readIndex keeps, unlike a missing asset.
    const Json *words = json::optionalObjectAt(root, "words");
    if (!words)
        co_return index;
    for (auto it = words->begin(); it != words->end(); ++it) {
        // A value that is not a list rejects the whole index, while a non-text id is merely
        // skipped: {"ark": ["a1", 7]} maps "ark" to "a1", and {"ark": "a1"} throws.
        if (!it->is_array())
            throw JsonError("words." + it.key() + " is not a list");
        QStringList ids;
        for (const Json &id : *it)
            if (id.is_string())
                ids.append(json::toQString(id));
        index.insert(QString::fromStdString(it.key()), ids);
    }
    co_return index;
}

QCoro::Task<IsbeService::RowRead> IsbeService::_fetchRow(QString id)
{
    // Counts as a failed read and not as a missing row, so articleForId does not settle a redirect
    // on it.
    if (!isbeBackendReachable())
        co_return RowRead{std::nullopt, true};
    try {
        const Json rows = co_await SupabaseService::instance()
                              .client()
                              .from(QStringLiteral("isbe_entries"))
                              .select(QStringLiteral("id,headword,body,redirect_to,see_also"))
                              .eq(QStringLiteral("id"), id)
                              .limit(1)
                              .execute();
        if (!rows.is_array())
            throw JsonError(std::string("isbe_entries answer is not a list"));
        // The read worked and there is no such row: no value, and failed stays false.
        if (rows.empty())
            co_return RowRead{};
        json::requireObject(rows.front(), "encyclopedia row");
        co_return RowRead{std::optional<Json>(std::in_place, rows.front()), false};
    } catch (...) {
        logIsbeFailure("fetchRow");
        co_return RowRead{std::nullopt, true};
    }
}

} // namespace lectorio
