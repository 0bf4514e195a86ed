/*
 * Turns small specs into chronology JSON and serves it from memory to a ChronologyIndex. A spec
 * becomes JSON text, the text is stored in a ChronologyAssets, and the index reads it back, so
 * tests go through the real parsing. The fixture and its readers share one state, which lets a
 * test swap a text or check a counter after the index has been built.
 */
#include "chronology_fixtures.h"

#include "support/run_task.h"
#include "utils/async.h"
#include "utils/json.h"

#include <stdexcept>

namespace lectorio::test {

namespace {

QCoro::Task<QString> serveChronologyFixture(std::shared_ptr<QHash<QString, QByteArray>> texts,
                                            std::shared_ptr<QHash<QString, int>> reads, QString assetPath)
{
    // Counted before the suspension and the lookup, so a read of a missing asset counts too.
    ++(*reads)[assetPath];
    co_await nextTurn();
    // Looked up only after the turn, so a text set while the read was waiting is the one served.
    const auto found = texts->constFind(assetPath);
    if (found == texts->constEnd())
        throw std::runtime_error("Unable to load asset: " + assetPath.toStdString());
    co_return QString::fromUtf8(*found);
}

} // namespace

ChronologyAssetReader ChronologyAssets::reader() const
{
    // The reader sees later set() calls and counts into this fixture.
    std::shared_ptr<State> state = _state;
    return [state](QString assetPath) {
        // Each pointer aliases one member but owns the whole State, so a read still in flight
        // keeps texts and counts alive.
        return serveChronologyFixture(std::shared_ptr<QHash<QString, QByteArray>>(state, &state->texts),
                                      std::shared_ptr<QHash<QString, int>>(state, &state->reads), assetPath);
    };
}

QByteArray pericopeJson(const PericopeSpec &spec)
{
    Json object = {{"book", spec.book},
                   {"start", {spec.startChapter, spec.startVerse}},
                   {"end", {spec.endChapter, spec.endVerse}},
                   {"title", spec.title},
                   {"era", spec.era}};
    // An unset year leaves its key out, which is how tests make an undated pericope.
    if (spec.low)
        object["low"] = *spec.low;
    if (spec.high)
        object["high"] = *spec.high;
    return QByteArray::fromStdString(object.dump());
}

QByteArray pericopesAsset(const QList<QByteArray> &entries)
{
    return "{\"pericopes\": [" + entries.join(',') + "]}";
}

QByteArray erasAsset(const QList<EraSpec> &eras)
{
    Json list = Json::array();
    for (const EraSpec &era : eras) {
        Json object = {{"id", era.id},
                       {"name", "Era " + std::to_string(era.id)},
                       {"short", "E" + std::to_string(era.id)},
                       {"from", era.from},
                       {"to", era.to},
                       {"textShare", era.textShare}};
        if (era.reach)
            object["reach"] = *era.reach;
        list.push_back(object);
    }
    return QByteArray::fromStdString(Json{{"eras", list}}.dump());
}

std::unique_ptr<ChronologyIndex> loadedChronology(const QByteArray &eras, const QByteArray &pericopes)
{
    ChronologyAssets assets;
    assets.set(ChronologyIndex::kErasAsset, eras);
    assets.set(ChronologyIndex::kPericopesAsset, pericopes);
    // The reader holds the shared state, so the returned index can outlive the local assets.
    auto index = std::make_unique<ChronologyIndex>(assets.reader());
    runToEnd(index->ensureLoaded());
    return index;
}

Pericope pericopeOf(const PericopeSpec &spec)
{
    const auto p = Pericope::fromJson(Json::parse(pericopeJson(spec).toStdString()));
    if (!p)
        throw std::runtime_error("fixture pericope did not read");
    return *p;
}

} // namespace lectorio::test
