/*
 * Reads the bundled commentator roster once and shares the result between callers through one kept
 * task. A load reads the asset, parses it on a worker thread, passes the id and name pairs to
 * CommentatorLookup and then answers the directory; a failure empties the kept slot and answers an
 * empty directory. Because the lookup is filled before the load answers, whenLoaded can judge by
 * the lookup alone whether a waiting screen should be rebuilt. The remaining code turns lenient
 * JSON records into values and formats centuries and names.
 */
#include "services/commentators/commentator_directory.h"

#include "services/asset_packs/asset_pack_service.h"
#include "services/commentators/commentator_lookup.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/json_lenient.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <QDebug>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

const QString kDirectoryAsset = QStringLiteral("assets/insights/commentators.json");

// The slot is null before the first load, after a failed one and after a test reset; load() starts
// a read just when it finds it null.
std::shared_ptr<SharedTask<CommentatorDirectory>> &keptLoad()
{
    static std::shared_ptr<SharedTask<CommentatorDirectory>> load;
    return load;
}

// Fractions are cut toward zero (4.9 gives 4), and a value that is no number gives 0, which for a
// century means undated.
int directoryWhole(const Json &value) { return value.is_number() ? int(std::trunc(value.get<double>())) : 0; }

Commentator commentatorOf(const std::string &key, const Json &record)
{
    Commentator commentator;
    commentator.id = QString::fromStdString(key);
    const auto name = record.find("name");
    commentator.name = name != record.end() && !name->is_null() ? json::textForm(*name) : commentator.id;
    if (const auto category = record.find("category"); category != record.end() && !category->is_null())
        commentator.category = json::textForm(*category);
    if (const auto century = record.find("century"); century != record.end())
        commentator.century = directoryWhole(*century);
    if (const auto portrait = record.find("portrait"); portrait != record.end() && !portrait->is_null())
        commentator.portrait = json::textForm(*portrait);
    // A book whose count is no number is dropped, so covers() denies it; a count of 0 keeps the
    // book, and covers() accepts it.
    if (const auto books = record.find("books"); books != record.end() && books->is_object())
        for (const auto &[book, count] : books->items())
            if (count.is_number())
                commentator.books.push_back({QString::fromStdString(book), directoryWhole(count)});
    if (const auto entries = record.find("entries"); entries != record.end())
        commentator.entries = directoryWhole(*entries);
    return commentator;
}

QCoro::Task<CommentatorDirectory> loadDirectory()
{
    // The load is kept before any step of it can forget it.
    co_await nextTurn();
    try {
        QCoro::Task<QString> reading = AssetPacks::loadString(kDirectoryAsset);
        const QByteArray text = (co_await std::move(reading)).toUtf8();
        // The bytes are copied into the worker's call. A parse error thrown there resurfaces at
        // the co_await below and so ends in the same catch as a failed read.
        QFuture<QList<Commentator>> parsing = QtConcurrent::run(&CommentatorDirectory::parse, text);
        CommentatorDirectory directory(co_await parsing);
        QList<CommentatorRef> refs;
        for (const Commentator &commentator : directory.all())
            refs.push_back({commentator.id, commentator.name});
        // This comes before the answer, so whoever awaited load() finds the lookup filled. A
        // roster without authors leaves it empty.
        CommentatorLookup::setDirectory(std::move(refs));
        co_return directory;
    } catch (const std::exception &error) {
        qDebug("CommentatorDirectory: %s", error.what());
    }
    keptLoad().reset();
    co_return CommentatorDirectory{};
}

// The QPointer turns null if the context is destroyed during the wait, which keeps the rebuild
// from running for a screen that is gone.
QCoro::Task<> rebuildOnceLoaded(QPointer<QObject> context, std::function<void()> rebuild)
{
    co_await CommentatorDirectory::load();
    // Only once the lookup knows someone, so a rebuild never asks again.
    if (context && !CommentatorLookup::isEmpty())
        rebuild();
}

} // namespace

void CommentatorDirectory::whenLoaded(QObject *context, std::function<void()> rebuild)
{
    if (CommentatorLookup::isEmpty())
        startDetached(rebuildOnceLoaded(context, std::move(rebuild)));
}

QString centuryOrdinal(int n)
{
    // The last two digits are tested first because 11, 12 and 13 take "th": 112 gives 12 and stays
    // "112th", while 122 gives 22, passes the test and ends in 2, so "122nd".
    const int lastTwo = std::abs(n) % 100;
    QString suffix = QStringLiteral("th");
    if (lastTwo < 11 || lastTwo > 13) {
        switch (std::abs(n) % 10) {
        case 1: suffix = QStringLiteral("st"); break;
        case 2: suffix = QStringLiteral("nd"); break;
        case 3: suffix = QStringLiteral("rd"); break;
        default: break;
        }
    }
    return QString::number(n) + suffix;
}

QString Commentator::centuryLabel() const
{
    return century == 0 ? QString() : centuryOrdinal(century) + QStringLiteral(" century");
}

QString Commentator::centuryShort() const
{
    return century == 0 ? QString() : centuryOrdinal(century) + QStringLiteral(" c.");
}

bool Commentator::covers(const QString &bookId) const
{
    return std::any_of(books.begin(), books.end(), [&bookId](const auto &book) { return book.first == bookId; });
}

// The label must match exactly, and the sixth century is still outside: 6 gives false, 7 gives
// true. An undated author has century 0 and gives false.
bool Commentator::isCompilation() const { return category == QLatin1String("Early Fathers") && century > 6; }

CommentatorDirectory::CommentatorDirectory(QList<Commentator> commentators) : _commentators(std::move(commentators)) {}

std::optional<Commentator> CommentatorDirectory::operator[](const QString &id) const
{
    for (const Commentator &commentator : _commentators)
        if (commentator.id == id)
            return commentator;
    return std::nullopt;
}

QString CommentatorDirectory::nameOf(const QString &id) const
{
    if (const std::optional<Commentator> known = (*this)[id])
        return known->name;
    // Doubled hyphens leave empty parts, which have no first character to raise; they are kept, so
    // "a--b" becomes "A  B" with two spaces.
    QStringList parts = id.split(QLatin1Char('-'));
    for (QString &part : parts)
        if (!part.isEmpty())
            part[0] = part[0].toUpper();
    return parts.join(QLatin1Char(' '));
}

QList<Commentator> CommentatorDirectory::parse(const QByteArray &json)
{
    const Json root = json::parse(json);
    QList<Commentator> commentators;
    if (!root.is_object())
        return commentators;
    const auto authors = root.find("authors");
    if (authors == root.end() || !authors->is_object())
        return commentators;
    for (const auto &[key, record] : authors->items())
        if (record.is_object())
            commentators.push_back(commentatorOf(key, record));
    return commentators;
}

QCoro::Task<CommentatorDirectory> CommentatorDirectory::load()
{
    // A reference to the slot, not a copy of the pointer, so the new task is stored where later
    // calls look for it.
    std::shared_ptr<SharedTask<CommentatorDirectory>> &kept = keptLoad();
    if (!kept)
        kept = std::make_shared<SharedTask<CommentatorDirectory>>(loadDirectory());
    return kept->get();
}

// Names already given to CommentatorLookup stay there; a test that needs them gone must also set
// an empty directory.
void CommentatorDirectory::resetLoadForTesting() { keptLoad().reset(); }

} // namespace lectorio
