#include "features/insights/application/rotherham_notes.h"

#include "services/asset_packs/asset_pack_service.h"
#include "utils/async.h"
#include "utils/json_parse.h"

#include <QDebug>

#include <optional>

namespace lectorio {
namespace {

QCoro::Task<BsbTextBasis> readRotherhamNotes()
{
    try {
        const QString text = co_await AssetPacks::loadString(QStringLiteral("assets/readings/rotherham_versions.json"));
        const Json root = co_await decodeJsonMap(text);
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
    std::optional<SharedTask<BsbTextBasis>> &load = rotherhamNotesLoad();
    if (!load)
        load.emplace(readRotherhamNotes());
    return load->get();
}

void RotherhamNotes::resetForTesting() { rotherhamNotesLoad().reset(); }

BsbTextBasis parseRotherhamNotes(const QString &text) { return BsbTextBasis::parse(text, TextBasisSource::rotherham); }

} // namespace lectorio
