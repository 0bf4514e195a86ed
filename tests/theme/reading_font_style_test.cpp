/*
 * Checks that a requested reading family and weight end in the intended font face, and that an
 * unusable name leaves the base family in place. The face tests compare two views of a font: QFont
 * carries the family that was asked for, while QFontInfo reports the one the system matched, so a
 * silent substitution shows up as a difference. Families are loaded through the shared
 * ReadingFontLibrary instance; one test fills a second library beside it and expects the same
 * answers.
 */
#include "constants/reading_fonts.h"
#include "support/test_registry.h"
#include "theme/reading_font_library.h"
#include "theme/reading_font_style.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using namespace lectorio;

namespace {

// Every family that ships as files, with the weights it is asked for.
QList<ReadingFont> shippedReadingFonts()
{
    // The system entry and KJV1611 are left out; the latter has its own test, which goes by the
    // name the library returns for it. The Hebrew family is added by hand, with the weights it is
    // checked in.
    QList<ReadingFont> out;
    for (const ReadingFont &font : readingFonts())
        if (font.family != QLatin1String("system") && font.family != QLatin1String("KJV1611"))
            out.push_back(font);
    out.push_back({QStringLiteral("Noto Serif Hebrew"), {}, {400, 700}});
    return out;
}

} // namespace

class ReadingFontStyleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void weights_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("expected");
        QTest::newRow("100") << 100 << int(QFont::Thin);
        QTest::newRow("400") << 400 << int(QFont::Normal);
        QTest::newRow("600") << 600 << int(QFont::DemiBold);
        QTest::newRow("900") << 900 << int(QFont::Black);
        QTest::newRow("450") << 450 << int(QFont::Normal);
        // Values outside the table fall back to normal: 1000 is not clamped to black, nor 0 to
        // thin.
        QTest::newRow("1000") << 1000 << int(QFont::Normal);
        QTest::newRow("0") << 0 << int(QFont::Normal);
    }

    void weights()
    {
        QFETCH(int, weight);
        QFETCH(int, expected);
        QCOMPARE(int(readingFontWeight(weight)), expected);
    }

    void everyShippedFamilyDrawsInItsOwnFace()
    {
        QCOMPARE(shippedReadingFonts().size(), 17);
        // The first loop warms each family with its first weight alone; the second then expects
        // all of its weights to resolve.
        for (const ReadingFont &font : shippedReadingFonts())
            warmReadingFont(font.family, font.weights.front());
        for (const ReadingFont &font : shippedReadingFonts()) {
            QVERIFY2(ReadingFontLibrary::instance().isRequested(font.family), qPrintable(font.family));
            QCOMPARE(ReadingFontLibrary::instance().load(font.family), std::optional<QString>(font.family));
            for (const int weight : font.weights) {
                const QFont style = applyReadingFont(font.family, QFont(), weight);
                QCOMPARE(style.weight(), readingFontWeight(weight));
                QVERIFY2(QFontInfo(style).family() == font.family,
                         qPrintable(font.family + " " + QString::number(weight) + " resolved to " +
                                    QFontInfo(style).family()));
            }
        }
    }

    void distinctWeightsGetTheirOwnCut()
    {
        // Lora ships four cuts: 500 is not the regular face drawn heavier.
        const QFontInfo regular(applyReadingFont("Lora", QFont(), 400));
        const QFontInfo medium(applyReadingFont("Lora", QFont(), 500));
        QCOMPARE(regular.styleName(), QStringLiteral("Regular"));
        QCOMPARE(medium.styleName(), QStringLiteral("Medium"));
        // The bold-only blackletter serves the regular weight from its one cut.
        QCOMPARE(QFontInfo(applyReadingFont("UnifrakturCook", QFont(), 400)).family(), QStringLiteral("UnifrakturCook"));
    }

    void assetFamilyResolvesToTheAssetFile()
    {
        const auto registered = ReadingFontLibrary::instance().load("KJV1611");
        QVERIFY(registered.has_value());
        const QFont style = applyReadingFont("KJV1611", QFont());
        QCOMPARE(style.family(), QStringLiteral("KJV1611"));
        // The style keeps the requested name while QFontInfo gives the name the library returned
        // on loading. The next check rules out that this is merely the default font, which an
        // unmatched family could also resolve to.
        QCOMPARE(QFontInfo(style).family(), *registered);
        QVERIFY(*registered != QFontInfo(QFont()).family());
    }

    void unknownFamilyKeepsTheStyle()
    {
        QFont base;
        base.setPointSize(21);
        base.setItalic(true);
        // The family is not found but the weight still applies: 700 gives bold on the base family.
        const QFont unknown = applyReadingFont("NoSuchFamily", base, 700);
        QCOMPARE(unknown.family(), base.family());
        QCOMPARE(QFontInfo(unknown).family(), QFontInfo(base).family());
        QCOMPARE(unknown.weight(), QFont::Bold);
        QVERIFY(!ReadingFontLibrary::instance().load("NoSuchFamily"));
        // A name that is not a plain family name never reaches the file system.
        QVERIFY(!ReadingFontLibrary::instance().load("../lora"));

        const QFont system = applyReadingFont("", base, 600);
        QCOMPARE(system.family(), base.family());
        QCOMPARE(system.weight(), QFont::DemiBold);
        // With no weight argument the base's own weight stays, along with its size and slant.
        const QFont lora = applyReadingFont("Lora", base);
        QCOMPARE(lora.pointSize(), 21);
        QVERIFY(lora.italic());
        QCOMPARE(lora.weight(), base.weight());
    }

    void familiesRegisteredAsideAnswerAsOnesLoadedHere()
    {
        ReadingFontLibrary aside;
        const QStringList families{"Merriweather", "KJV1611", "NoSuchFamily", "../lora", " Lora", "Lo-ra", ""};
        for (const QString &family : families)
            aside.loadAside(family);
        QCOMPARE(aside.load("Merriweather"), std::optional<QString>("Merriweather"));
        // The asset family is reached through a substitution made here.
        QCOMPARE(aside.load("KJV1611"), ReadingFontLibrary::instance().load("KJV1611"));
        QCOMPARE(QFontInfo(QFont("KJV1611")).family(), *ReadingFontLibrary::instance().load("KJV1611"));
        // The first two names load; the other five must be refused after loadAside as well: an
        // unknown family, a path, a leading space, a hyphen and an empty name.
        for (const QString &family : families.mid(2))
            QVERIFY2(!aside.load(family), qPrintable(family));
        QCOMPARE(QFontInfo(applyReadingFont("Merriweather", QFont())).family(), QStringLiteral("Merriweather"));
    }

    void originalLanguageFontOnlyForFamiliesThatCoverIt()
    {
        QFont base;
        QCOMPARE(applyOriginalLanguageFont("Cardo", base).family(), QStringLiteral("Cardo"));
        // Lora does not count as covering the original languages, so the base family is kept.
        QCOMPARE(applyOriginalLanguageFont("Lora", base).family(), base.family());
    }

    void everyShippedFamilyListsItsLicence()
    {
        const QList<LicenceEntry> licences = readingFontLicences();
        // The same number as the shipped families above; the length check catches an entry whose
        // text is empty or cut down to a title.
        QCOMPARE(licences.size(), 17);
        for (const LicenceEntry &entry : licences)
            QVERIFY2(entry.text.size() > 500, qPrintable(entry.packages.join(",")));
    }
};

LECTORIO_TEST(ReadingFontStyleTest)

#include "reading_font_style_test.moc"
