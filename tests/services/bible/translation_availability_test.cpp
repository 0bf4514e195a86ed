#include "services/bible/translation_availability.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

// Which translations can be read here: the built-in texts on the device, the
// streamed ones online, a downloadable one offered where the backend hosts
// it (or while that is not known), the rest not available.
class TranslationAvailabilityTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachTranslationIsAsReadableAsItsTextIs_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("downloaded");
        QTest::addColumn<bool>("hostedKnown"); // the backend hosts only the Reina-Valera
        QTest::addColumn<int>("availability");
        const auto row = [](const char *name, const char *id, bool downloaded, bool known, TranslationAvailability a) {
            QTest::newRow(name) << QString::fromLatin1(id) << downloaded << known << int(a);
        };
        row("built-in KJV", "kjv", false, true, TranslationAvailability::onDevice);
        row("built-in WEB", "WEB", false, true, TranslationAvailability::onDevice);
        for (const char *id : {"bsb", "vulgate", "geneva", "rv"})
            row(id, id, false, true, TranslationAvailability::unavailable);
        row("streamed NKJV", "nkjv", false, true, TranslationAvailability::online);
        row("publisher's NASB", "nasb", false, true, TranslationAvailability::online);
        row("hosted Reina-Valera", "rv1909", false, true, TranslationAvailability::offered);
        row("downloaded ASV", "asv", true, true, TranslationAvailability::onDevice);
        row("ASV the backend does not host", "asv", false, true, TranslationAvailability::unavailable);
        row("ASV while the backend is not asked", "asv", false, false, TranslationAvailability::offered);
        row("an unknown id", "tyndale", false, true, TranslationAvailability::unavailable);
    }
    void eachTranslationIsAsReadableAsItsTextIs()
    {
        QFETCH(QString, id);
        QFETCH(bool, downloaded);
        QFETCH(bool, hostedKnown);
        QFETCH(int, availability);
        const std::optional<QSet<QString>> hosted =
            hostedKnown ? std::optional(QSet<QString>{QStringLiteral("rv1909")}) : std::nullopt;
        const BibleTranslation *translation = translationById(id);
        const TranslationAvailability found = translation
                                                  ? translationAvailability(*translation, downloaded, hosted)
                                                  : TranslationAvailability::unavailable;
        QCOMPARE(int(found), availability);
        // By id, with nothing downloaded, through what the hosted list knows.
        HostedTranslations::instance().setForTesting(hosted);
        if (!downloaded)
            QCOMPARE(int(translationAvailability(id, nullptr)), availability);
        HostedTranslations::instance().setForTesting(std::nullopt);
    }
};

LECTORIO_TEST(TranslationAvailabilityTest)
#include "translation_availability_test.moc"
