#include "services/asset_packs/asset_pack_changes.h"
#include "shared/state/asset_pack_generation.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

// The generation that screens watch moves on only after every service has
// dropped what it read from the packs, whichever listened first.
class AssetPackGenerationTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void movesOnAfterEveryCacheDropped()
    {
        AssetPackGeneration generation; // made at boot, before the caches listen
        bool cacheDropped = false;
        const QMetaObject::Connection cache = QObject::connect(
            &AssetPackChanges::instance(), &AssetPackChanges::changed, [&cacheDropped] { cacheDropped = true; });
        std::optional<bool> droppedFirst;
        connect(&generation, &AssetPackGeneration::changed, this, [&] { droppedFirst = cacheDropped; });
        AssetPackChanges::instance().notifyListeners();
        QTRY_COMPARE(generation.counter(), 1);
        QObject::disconnect(cache);
        QCOMPARE(droppedFirst, std::optional<bool>(true));
    }
};

LECTORIO_TEST(AssetPackGenerationTest)
#include "asset_pack_generation_test.moc"
