/*
 * Renders share cards off screen and checks their size, colours, alpha and lettering. A card's
 * content comes from the Bible and lexicon services, or from a short literal verse, and goes into
 * a ShareCard that renderShareCardImage paints and encodeShareCardPng encodes. savedCard chains
 * those steps and hands back the decoded PNG, so its callers check what the encoded bytes hold.
 * The preview test instead paints a frame widget straight into a transparent image. The lexicon
 * service is shared by the whole process, so it is reset before a test function runs.
 */
#include "features/share_card/application/share_card_fonts.h"
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/presentation/share_card.h"
#include "features/share_card/presentation/share_card_preview.h"
#include "features/share_card/presentation/share_card_render.h"
#include "features/share_card/presentation/styles/share_card_lexeme.h"
#include "features/share_card/presentation/styles/share_card_layout.h"
#include "features/share_card/presentation/styles/share_card_trim.h"
#include "services/bible/bible_json_service.h"
#include "services/lexicon/lexicon_service.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "share_card_test_types.h"
#include "support/test_registry.h"
#include "theme/reading_font_style.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;


namespace {

// The reference is put together here, not looked up: "John", 3 and 16 give "John 3:16". The
// optional lexeme stays unset, which tells a verse card from a word card.
ShareCardContent kjvVerseCard(const QString &bookId, const QString &bookName, int chapter, int verse)
{
    const QString text = runToEnd(BibleJsonService::instance().getVerse(bookId, chapter, verse, QStringLiteral("kjv")));
    return {.text = text,
            .reference = bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse),
            .translation = QStringLiteral("KJV")};
}

// A word card from the real Strong's dictionaries, as the word study opens it.
ShareCardContent strongsWordCard(const QString &strong, const QString &word, const QString &reference)
{
    const std::optional<LexiconEntryRecord> entry = runToEnd(LexiconService::instance().lookupByStrong(strong));
    // A number without an entry, or an entry without a lemma, gives empty content, so callers must
    // check that `lexeme` is set before they read through it.
    if (!entry || !entry->lemma)
        return {};
    // The definition stands in only when the gloss is absent. A gloss that is present but blank
    // stays blank after trimming, and with neither field the gloss is an empty string.
    const QString gloss = entry->gloss.value_or(entry->definition.value_or(QString())).trimmed();
    return {.text = word,
            .reference = reference,
            .lexeme = ShareCardLexeme{.lemma = entry->lemma->trimmed(),
                                      .strong = entry->strongNumber,
                                      .source = entry->sourceLabel,
                                      .transliteration = entry->transliteration.value_or(QString()).trimmed(),
                                      .gloss = gloss,
                                      .word = word}};
}

// Renders the card at ratio 3, encodes it, writes the bytes and reads them back.
QImage savedCard(ShareCard &card, const QString &name)
{
    // Both weights of the card's family are warmed before rendering, because the picture is taken
    // in a single call straight afterwards.
    warmReadingFont(shareCardFont(card.config().fontId).family, 400);
    warmReadingFont(shareCardFont(card.config().fontId).family, 600);
    const QImage rendered = renderShareCardImage(card);
    const QByteArray png = encodeShareCardPng(rendered);
    QFile file(screenShotPath(name));
    // A file that can't be opened, or a short write, gives a null image. Its size is 0x0, so a
    // caller's 1080x1080 check fails for that too.
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size())
        return {};
    file.close();
    // Decoding starts from the encoded bytes, not from `rendered`, so anything the encoder loses
    // shows up in the checks.
    return QImage::fromData(png, "PNG");
}

// Tells a drawn card from a blank one by looking at a grid of pixels. On a 1080x1080 card a step
// of 9 gives 120 x 120 = 14,400 samples, of which at least 51 must differ from the background.
bool holdsOtherThanBackground(const QImage &image, QColor background)
{
    int other = 0;
    for (int y = 0; y < image.height(); y += 9)
        for (int x = 0; x < image.width(); x += 9)
            other += image.pixelColor(x, y) != background;
    return other > 50;
}

} // namespace

class ShareCardRenderTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before each test function, and before each row of a data-driven one, so no
    // row starts with lexicon state left by another.
    void init() { LexiconService::resetForTesting(); }

    void everyStyleRendersJohn316_data()
    {
        QTest::addColumn<ShareCardConfig>("config");
        QTest::addColumn<QString>("name");
        // These rows set the style alone and leave swatch, font and variant at their defaults; the
        // two rows after the loop set all four. A style added to shareCardStyles() gets its row
        // without a change here.
        for (const ShareCardStyleSpec &spec : shareCardStyles())
            QTest::newRow(qPrintable(spec.label))
                << ShareCardConfig{.style = spec.style}
                << QStringLiteral("share-card-%1-john-3-16-1080x1080.png").arg(shareCardStyleName(spec.style));
        QTest::newRow("stained chevron") << ShareCardConfig{.style = ShareCardStyle::stained, .swatchId = "oxblood",
                                                            .fontId = "Lora", .variant = 3}
                                         << "share-card-stained-chevron-oxblood-lora-1080x1080.png";
        QTest::newRow("illuminated chi-rho") << ShareCardConfig{.style = ShareCardStyle::illuminated,
                                                                .swatchId = "plum",
                                                                .fontId = "UnifrakturMaguntia",
                                                                .variant = 4}
                                             << "share-card-illuminated-chirho-plum-1611-1080x1080.png";
    }
    void everyStyleRendersJohn316()
    {
        QFETCH(ShareCardConfig, config);
        QFETCH(QString, name);
        const ShareCardContent content = kjvVerseCard(QStringLiteral("john"), QStringLiteral("John"), 3, 16);
        // Pins the length of the verse text, so a changed or missing verse fails here and not as
        // an odd picture further down.
        QCOMPARE(content.length(), 141);
        ShareCard card(content, config);
        const QImage image = savedCard(card, name);
        QCOMPARE(image.size(), QSize(1080, 1080));
        const QColor background = QColor::fromRgba(shareCardSwatch(config.swatchId).background);
        QVERIFY(holdsOtherThanBackground(image, background));
        // The corners are the card's ground (the glass and the vignette tint them).
        if (config.style == ShareCardStyle::studio || config.style == ShareCardStyle::minimal)
            QCOMPARE(image.pixelColor(2, 2), background);
        // The card text is set in the chosen family.
        QCOMPARE(QFontInfo(shareCardTextFont(config.fontId, 20)).family(), shareCardFont(config.fontId).family);
    }

    // The preview's card shadow fades out inside the frame: no edge of the frame cuts it off in a line.
    void thePreviewHoldsTheWholeShadow()
    {
        auto *card = new ShareCard({.text = QStringLiteral("Jesus wept."), .reference = QStringLiteral("John 11:35")}, {});
        ShareCardPreviewFrame frame(card);
        for (const QSize size : {QSize(300, 300), QSize(420, 300), QSize(300, 420)}) {
            frame.resize(size);
            QImage shot(size, QImage::Format_ARGB32_Premultiplied);
            shot.fill(Qt::transparent);
            // DrawChildren alone leaves out the frame's own window background. The image stays
            // transparent wherever the card and its shadow don't reach, so alpha measures the
            // shadow.
            frame.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
            // Gives the highest alpha along one line of the image: row `at` when `rows` is true,
            // otherwise column `at`. A single dark pixel is enough to raise it.
            const auto strongestOnEdge = [&shot](bool rows, int at) {
                int strongest = 0;
                for (int i = 0; i < (rows ? shot.width() : shot.height()); ++i)
                    strongest = std::max(strongest, qAlpha(rows ? shot.pixel(i, at) : shot.pixel(at, i)));
                return strongest;
            };
            const QString where = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            // The middle must be fully opaque, which proves the card was painted. Without this an
            // empty image would pass the four edge checks, which allow an alpha of at most 2 out
            // of 255.
            QVERIFY2(qAlpha(shot.pixel(size.width() / 2, size.height() / 2)) == 255, qPrintable(where));
            QVERIFY2(strongestOnEdge(true, 0) <= 2, qPrintable(where + " top"));
            QVERIFY2(strongestOnEdge(true, size.height() - 1) <= 2, qPrintable(where + " bottom"));
            QVERIFY2(strongestOnEdge(false, 0) <= 2, qPrintable(where + " left"));
            QVERIFY2(strongestOnEdge(false, size.width() - 1) <= 2, qPrintable(where + " right"));
        }
    }

    // Covers both sides of the encoder's choice: an opaque card decodes without an alpha channel,
    // while a fully transparent 8x8 image keeps its channel and its zero alpha.
    void opaqueCardsAreWrittenWithoutAlpha()
    {
        ShareCard card({.text = QStringLiteral("Jesus wept."), .reference = QStringLiteral("John 11:35")}, {});
        const QImage opaque = QImage::fromData(encodeShareCardPng(renderShareCardImage(card)), "PNG");
        QCOMPARE(opaque.size(), QSize(1080, 1080));
        QVERIFY(!opaque.hasAlphaChannel());
        QImage clear(8, 8, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        const QImage kept = QImage::fromData(encodeShareCardPng(clear), "PNG");
        QVERIFY(kept.hasAlphaChannel());
        QCOMPARE(qAlpha(kept.pixel(3, 3)), 0);
    }

    void wordCardsFromTheStrongsDictionaries()
    {
        const ShareCardContent greek = strongsWordCard(QStringLiteral("G0025"), QStringLiteral("loved"),
                                                       QStringLiteral("John 3:16"));
        QVERIFY(greek.lexeme);
        QCOMPARE(greek.lexeme->lemma, QStringLiteral("ἀγαπάω"));
        QVERIFY(!greek.lexeme->isHebrew());
        ShareCard parchment(greek, {.style = ShareCardStyle::parchment});
        QVERIFY(parchment.layoutView()->shownTexts().contains(QStringLiteral("ἀγαπάω")));
        QCOMPARE(savedCard(parchment, QStringLiteral("share-card-word-g25-parchment-1080x1080.png")).size(),
                 QSize(1080, 1080));

        const ShareCardContent hebrew = strongsWordCard(QStringLiteral("H0430"), QStringLiteral("God"),
                                                        QStringLiteral("Genesis 1:1"));
        QVERIFY(hebrew.lexeme);
        QCOMPARE(hebrew.lexeme->lemma, QStringLiteral("אלהים"));
        QVERIFY(hebrew.lexeme->isHebrew());
        ShareCard minimal(hebrew, {.style = ShareCardStyle::minimal, .variant = 1});
        // The layout wraps its main text in a composite, and the lexeme block is the inner part.
        // An inner part of another type leaves `block` null, which fails the check before
        // rightToLeft() is called.
        const auto *block = dynamic_cast<const ShareCardLexemeBlock *>(
            dynamic_cast<const ShareCardComposite *>(minimal.layoutView()->mainText())->inner());
        QVERIFY(block && block->rightToLeft());
        const QImage image = savedCard(minimal, QStringLiteral("share-card-word-h430-minimal-1080x1080.png"));
        QCOMPARE(image.size(), QSize(1080, 1080));
        QVERIFY(holdsOtherThanBackground(image, QColor::fromRgba(shareCardSwatch(QStringLiteral("navy")).background)));
    }
};

// The .moc file is included below because the Q_OBJECT class is declared in this source file, not
// in a header.
LECTORIO_TEST(ShareCardRenderTest)
#include "share_card_render_test.moc"
