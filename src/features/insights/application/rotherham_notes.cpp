/*
 * Loads the notes through one coroutine task that every caller of load() shares: the first call
 * starts it and keeps it in a static slot, later calls get the same task. Failures turn into empty
 * notes inside the coroutine, so the shared task ends with a value that awaiting code can use
 * without its own error handling.
 */
#include "features/insights/application/rotherham_notes.h"

#include "services/asset_packs/optional_asset.h"
#include "utils/async.h"
#include "utils/json_parse.h"

#include <QDebug>

#include <optional>

namespace lectorio {
namespace {

QCoro::Task<BsbTextBasis> readRotherhamNotes()
{
    try {
        // Notes this installation does not include are no failure: there are none to show.
        const std::optional<QString> text =
            co_await loadOptionalAsset(QStringLiteral("assets/readings/rotherham_versions.json"));
        if (!text)
            co_return BsbTextBasis{};
        // Text that does not decode throws here and ends in the catch below, as a failed read
        // does.
        const Json root = co_await decodeJsonMap(*text);
        co_return BsbTextBasis::fromJson(root, TextBasisSource::rotherham);
    } catch (...) {
        qWarning().noquote() << "[RotherhamNotes] load failed:" << describeException(std::current_exception());
        co_return BsbTextBasis{};
    }
}

std::optional<SharedTask<BsbTextBasis>> &rotherhamNotesLoad()
{
    static std::optional<SharedTask<BsbTextBasis>> load;
    return load;
}

} // namespace

QCoro::Task<BsbTextBasis> RotherhamNotes::load()
{
    // An empty slot means not started. It is filled before the read has finished, so a call made
    // meanwhile joins that read instead of starting a second one.
    std::optional<SharedTask<BsbTextBasis>> &load = rotherhamNotesLoad();
    if (!load)
        load.emplace(readRotherhamNotes());
    return load->get();
}

void RotherhamNotes::resetForTesting() { rotherhamNotesLoad().reset(); }

// Unlike load(), this lets a parse error reach the caller.
BsbTextBasis parseRotherhamNotes(const QString &text) { return BsbTextBasis::parse(text, TextBasisSource::rotherham); }

} // namespace lectorio
