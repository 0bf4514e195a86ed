/*
 * Builds real ShareCard widgets and inspects what their layout views report: the texts shown, the
 * placed pieces and their rectangles, the main text and its scale. Most checks go through
 * ShareCard::layoutView(), casting to a concrete layout or piece where a style has figures of its
 * own; ShareCardBody and ShareCardLexemeBlock are also tested directly. Some tests run once per
 * style, with rows taken from shareCardStyles(), while others pin the sizes, initials and variants
 * of a single style. The fixtures are one verse card and one word card with a lexeme.
 */
#include "config/website_config.h"
#include "features/share_card/presentation/share_card.h"
#include "features/share_card/presentation/styles/share_card_body.h"
#include "features/share_card/presentation/styles/share_card_illuminated.h"
#include "features/share_card/presentation/styles/share_card_layout.h"
#include "features/share_card/presentation/styles/share_card_lexeme.h"
#include "features/share_card/presentation/styles/share_card_margin.h"
#include "features/share_card/presentation/styles/share_card_minimal.h"
#include "features/share_card/presentation/styles/share_card_text_block.h"
#include "shared/widgets/text/kit_text.h"
#include "share_card_test_types.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;


namespace {

const QString kJohn316 = QStringLiteral(
    "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not "
    "perish, but have everlasting life.");

// Eyebrow and lexeme stay at their defaults, which is what makes this a plain verse card.
ShareCardContent john316Card()
{
    return {.text = kJohn316, .reference = QStringLiteral("John 3:16"), .translation = QStringLiteral("KJV")};
}

// The source is a parameter so that a test can pass an empty one and see its line vanish. No
// translation is set.
ShareCardContent agapaoCard(QString source = QStringLiteral("Strong's Greek"))
{
    return {.text = QStringLiteral("loved"),
            .reference = QStringLiteral("John 3:16"),
            .lexeme = ShareCardLexeme{.lemma = QStringLiteral("ἀγαπάω"), .strong = QStringLiteral("G25"),
                                      .source = std::move(source), .transliteration = QStringLiteral("agapaō"),
                                      .gloss = QStringLiteral("to love, to welcome"), .word = QStringLiteral("loved")}};
}

// The main text may be a text block itself or a composite around one, so this unwraps inner()
// until it meets a block. A null piece or another kind of piece ends in nullptr, which callers
// check with QVERIFY.
const ShareCardTextBlock *textBlockIn(const ShareCardPiece *piece)
{
    if (const auto *block = dynamic_cast<const ShareCardTextBlock *>(piece))
        return block;
    if (const auto *composite = dynamic_cast<const ShareCardComposite *>(piece))
        return textBlockIn(composite->inner());
    return nullptr;
}

void addEveryStyle()
{
    QTest::addColumn<ShareCardStyle>("style");
    // Rows come from the style list itself, so a style added there is tested without a change
    // here.
    for (const ShareCardStyleSpec &spec : shareCardStyles())
        QTest::newRow(qPrintable(spec.label)) << spec.style;
}

} // namespace

class ShareCardLayoutsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eyebrowOnlyWhenGiven_data() { addEveryStyle(); }
    void eyebrowOnlyWhenGiven()
    {
        QFETCH(ShareCardStyle, style);
        ShareCard verse(john316Card(), {.style = style});
        // A null rectangle is how a layout reports that it has no eyebrow.
        QVERIFY(verse.layoutView()->eyebrowRect().isNull());
        // QStringList::contains matches whole entries only. Joining the list first also catches
        // the words inside a longer text.
        QVERIFY(!verse.layoutView()->shownTexts().join(QLatin1Char('|')).contains(QStringLiteral("WORD STUDY")));

        ShareCardContent plainWord{.text = QStringLiteral("loved"), .reference = QStringLiteral("John 3:16"),
                                   .eyebrow = QStringLiteral("Word study")};
        ShareCard word(plainWord, {.style = style});
        // The content holds "Word study"; layouts show it in capitals.
        QVERIFY(word.layoutView()->shownTexts().contains(QStringLiteral("WORD STUDY")));
        // Over the text, not in its place.
        if (style != ShareCardStyle::stained) {
            // The stained style has to show the words, as checked above, but is not asked for a
            // rectangle here.
            const QRectF eyebrow = word.layoutView()->eyebrowRect();
            QVERIFY(!eyebrow.isNull());
        }
    }

    void aWordCardShowsItsLexemeInEveryLayout_data() { addEveryStyle(); }
    void aWordCardShowsItsLexemeInEveryLayout()
    {
        QFETCH(ShareCardStyle, style);
        ShareCard card(agapaoCard(), {.style = style});
        const QStringList texts = card.layoutView()->shownTexts();
        QVERIFY2(texts.contains(QStringLiteral("ἀγαπάω")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(texts.contains(QStringLiteral("agapaō")));
        QVERIFY(texts.contains(QStringLiteral("to love, to welcome")));
        // The word from the verse is shown in straight quotation marks, which keeps it apart from
        // the lemma and the gloss.
        QVERIFY(texts.contains(QStringLiteral("\"loved\"")));
        // The reference is put in capitals and joined to the Strong's number by a middle dot.
        QVERIFY(texts.contains(QStringLiteral("JOHN 3:16 \u00B7 G25")));
    }

    void studioLabelsOnlyVerseCards()
    {
        ShareCard verse(john316Card(), {});
        // Comparing the whole list fixes the order as well as the content: the translation label,
        // the reference line, the site's host, then the verse.
        QCOMPARE(verse.layoutView()->shownTexts(),
                 (QStringList{"KJV", "JOHN 3:16 KJV", websiteHost(), kJohn316}));
        ShareCard word(agapaoCard(), {});
        // The word card has no translation, so the label is gone and the reference line moves to
        // the front.
        QVERIFY(!word.layoutView()->shownTexts().contains(QStringLiteral("KJV")));
        QCOMPARE(word.layoutView()->shownTexts().first(), QStringLiteral("JOHN 3:16 \u00B7 G25"));
    }

    void marginKeepsTheReferenceInItsRail()
    {
        ShareCard verse(john316Card(), {.style = ShareCardStyle::margin});
        const QStringList texts = verse.layoutView()->shownTexts();
        // A count of exactly one catches a reference that is shown in the rail and then again
        // under the text.
        QCOMPARE(texts.count(QStringLiteral("JOHN 3:16 KJV")), 1);
        QCOMPARE(texts.first(), QStringLiteral("JOHN 3:16 KJV"));
        // The texts follow the placements, and the rail is placed first, so it must be the piece
        // behind that first text.
        QVERIFY(dynamic_cast<const ShareCardMarginRail *>(verse.layoutView()->placements().first().piece.get()));

        ShareCard sourced(agapaoCard(), {.style = ShareCardStyle::margin});
        QCOMPARE(sourced.layoutView()->shownTexts().count(QStringLiteral("STRONG'S GREEK")), 1);
        // An empty source drops its line entirely, so not even part of the name may appear in any
        // text.
        ShareCard unsourced(agapaoCard(QString()), {.style = ShareCardStyle::margin});
        QVERIFY(!unsourced.layoutView()->shownTexts().join(QLatin1Char('|')).contains(QStringLiteral("STRONG")));
        QVERIFY(!verse.layoutView()->shownTexts().join(QLatin1Char('|')).contains(QStringLiteral("STRONG")));
    }

    void minimalCentresOnAStoredThree()
    {
        // Only a placement showing the host and nothing else counts. A piece that stacks the host
        // under the reference has two texts and gives nullptr.
        const auto wordmarkPlacement = [](const ShareCardLayoutView &view) -> const ShareCardPlacement * {
            for (const ShareCardPlacement &placement : view.placements())
                if (placement.piece->texts() == QStringList{websiteHost()})
                    return &placement;
            return nullptr;
        };
        ShareCard centred(john316Card(), {.style = ShareCardStyle::minimal, .variant = 3});
        QVERIFY(qobject_cast<ShareCardMinimal *>(centred.layoutView())->centred());
        // The wordmark stands under the reference, in one centred column.
        QVERIFY(!wordmarkPlacement(*centred.layoutView()));
        bool stacked = false;
        // One matching piece anywhere is enough, since its index is not part of the rule.
        for (const ShareCardPlacement &placement : centred.layoutView()->placements())
            stacked |= placement.piece->texts() == QStringList{"JOHN 3:16 KJV", websiteHost()};
        QVERIFY(stacked);

        // Variant 4 is the left-aligned counterpart: wordmark and reference are separate
        // placements on one line.
        ShareCard left(john316Card(), {.style = ShareCardStyle::minimal, .variant = 4});
        const ShareCardPlacement *beside = wordmarkPlacement(*left.layoutView());
        QVERIFY(beside);
        // The wordmark must end at the right margin, x = 320 on a 360 wide card. The extra 0.01
        // allows for floating point rounding.
        QVERIFY(beside->rect().right() > 319 && beside->rect().right() <= 320.01);
        QCOMPARE(left.layoutView()->placements()[1].piece->texts(), QStringList{"JOHN 3:16 KJV"});
        // The two pieces may differ in height, so their vertical centres are compared, to within
        // half a pixel.
        QVERIFY(qAbs(left.layoutView()->placements()[1].rect().center().y() - beside->rect().center().y()) < 0.5);
    }

    void ownTextSizeTables_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("illuminated");
        // The rows sit on both sides of a step. One character more than 100 takes the margin from
        // 22 to 19 and the illuminated text from 20 to 17.
        QTest::newRow("100") << 100 << 22.0 << 20.0;
        QTest::newRow("101") << 101 << 19.0 << 17.0;
        QTest::newRow("300") << 300 << 14.5 << 15.0;
        // The two tables do not step together: at 301 the illuminated size drops from 15 to 13
        // while the margin stays at 14.5.
        QTest::newRow("301") << 301 << 14.5 << 13.0;
        QTest::newRow("721") << 721 << 9.5 << 9.5;
    }
    void ownTextSizeTables()
    {
        QFETCH(int, length);
        QFETCH(double, margin);
        QFETCH(double, illuminated);
        // Only the number of characters matters for the size, so a run of one letter is enough.
        const ShareCardContent content{.text = QString(length, QLatin1Char('w')), .reference = QStringLiteral("Job 1:1")};
        ShareCard marginCard(content, {.style = ShareCardStyle::margin});
        const auto *measure = dynamic_cast<const ShareCardMarginMeasure *>(marginCard.layoutView()->mainText());
        QVERIFY(measure);
        // This is the size picked from the table; shrinking to fit is reported separately as
        // mainTextScale().
        QCOMPARE(measure->fontSize(), margin);
        ShareCard illuminatedCard(content, {.style = ShareCardStyle::illuminated});
        const auto *own = dynamic_cast<const ShareCardIlluminatedText *>(illuminatedCard.layoutView()->mainText());
        QVERIFY(own);
        QCOMPARE(own->fontSize(), illuminated);
    }

    void initialsOfMarginAndIlluminated()
    {
        // With 34 characters the text is in the shortest step of both tables, so the sizes below
        // start from 22 and 20.
        const ShareCardContent content{.text = QStringLiteral("\u201CAnd God said, Let there be light."),
                                       .reference = QStringLiteral("Genesis 1:3")};
        ShareCard margin(content, {.style = ShareCardStyle::margin});
        const ShareCardTextBlock *measure = textBlockIn(margin.layoutView()->mainText());
        QVERIFY(measure);
        // The margin style keeps the opening quotation mark with the letter, and both form one
        // enlarged run of 1.5 × 22 = 33 pixels.
        QCOMPARE(measure->runs().first().text, QStringLiteral("\u201CA"));
        QCOMPARE(fontPixelSize(measure->runs().first().style.font), 1.5 * 22);

        ShareCard illuminated(content, {.style = ShareCardStyle::illuminated});
        const ShareCardTextBlock *own = textBlockIn(illuminated.layoutView()->mainText());
        QVERIFY(own && own->box());
        // Here the mark stays in the running text and only the letter moves into the box, whose
        // side is 2.1 × 20 = 42.
        QCOMPARE(own->runs().first().text, QStringLiteral("\u201C"));
        QCOMPARE(own->box()->text, QStringLiteral("A"));
        QCOMPARE(own->box()->side, 2.1 * 20);
        const QRectF box = *own->boxRect();
        QVERIFY(box.left() > 2); // after the quotation mark
        // The box has to lie within the block's own height, or it would reach into the pieces
        // above or below.
        QVERIFY(box.top() >= -0.01 && box.bottom() <= own->size().height());
    }

    void lemmaSizesAndDirection()
    {
        // Up to 10 clusters keep the full size, 11 to 16 take 0.8 of it (40 becomes 32), and from
        // 17 on it is 0.62 (24.8).
        QCOMPARE(ShareCardLexemeBlock::lemmaSizeFor(QString(10, QLatin1Char('a')), 40), 40.0);
        QCOMPARE(ShareCardLexemeBlock::lemmaSizeFor(QString(11, QLatin1Char('a')), 40), 32.0);
        QCOMPARE(ShareCardLexemeBlock::lemmaSizeFor(QString(17, QLatin1Char('a')), 40), 40 * 0.62);
        // Pointed Hebrew counts five clusters in eight code units: 16 clusters, not 19.
        const QString pointed = QString(3, QLatin1Char('x')) + QStringLiteral("אֱלֹהִים") + QString(8, QLatin1Char('x'));
        QCOMPARE(ShareCardLexemeBlock::lemmaSizeFor(pointed, 40), 32.0);
        // One more letter makes 17 clusters, the first count in the smallest step.
        QCOMPARE(ShareCardLexemeBlock::lemmaSizeFor(pointed + QLatin1Char('x'), 40), 40 * 0.62);
        ShareCardContent hebrew = agapaoCard();
        // Lemma and number both turn Hebrew, while the transliteration, gloss and word stay in
        // Latin letters, so the block has to read right to left in spite of them.
        hebrew.lexeme->lemma = QStringLiteral("אלהים");
        hebrew.lexeme->strong = QStringLiteral("H430");
        const ShareCardBody body(hebrew, {}, shareCardSwatch(QStringLiteral("navy")),
                                 {.width = 280, .align = ShareCardAlign::centre, .baseSize = 18, .minSize = 10});
        // With a lexeme in the content the body wraps a lexeme block instead of a plain text
        // block.
        const auto *block = dynamic_cast<const ShareCardLexemeBlock *>(body.inner());
        QVERIFY(block);
        QVERIFY(block->rightToLeft());
        // The lemma starts at 1.8 times the body's base size, 32.4 here, and five letters are too
        // few to reduce it.
        QCOMPARE(block->_lemmaSize(), 18 * 1.8);
        QCOMPARE(ShareCardLexemeBlock::senseSizeFor(90), 17.0);
        // The limits are inclusive: 160 still gets 15, and 161 is the first length to get 13.
        QCOMPARE(ShareCardLexemeBlock::senseSizeFor(160), 15.0);
        QCOMPARE(ShareCardLexemeBlock::senseSizeFor(161), 13.0);
    }

    void chiRhoWidensTheColophon()
    {
        ShareCard plain(john316Card(), {.style = ShareCardStyle::illuminated, .variant = 1});
        // The variant wraps round the five ornaments, so -1 is the last one, 4, the chi rho.
        ShareCard chiRho(john316Card(), {.style = ShareCardStyle::illuminated, .variant = -1});
        const auto *plainView = qobject_cast<ShareCardIlluminated *>(plain.layoutView());
        const auto *chiRhoView = qobject_cast<ShareCardIlluminated *>(chiRho.layoutView());
        QCOMPARE(plainView->colophon()->box(), 16.0);
        QCOMPARE(chiRhoView->colophon()->box(), 22.0);
        // The colophon has an ornament box on each side, so 6 more per box makes 12 in all.
        QCOMPARE(chiRhoView->colophon()->size().width() - plainView->colophon()->size().width(), 12.0);
    }

    void aLongTextShrinksAloneNeverGrows_data() { addEveryStyle(); }
    void aLongTextShrinksAloneNeverGrows()
    {
        QFETCH(ShareCardStyle, style);
        // 300 words of seven letters with 299 spaces make 2399 characters, far more than fits even
        // at the smallest table size, so scaling has to step in.
        QStringList words;
        for (int i = 0; i < 300; ++i)
            words << QStringLiteral("thereof");
        const ShareCardContent long_{.text = words.join(QLatin1Char(' ')), .reference = QStringLiteral("Esther 8:9"),
                                     .translation = QStringLiteral("KJV")};
        ShareCard card(long_, {.style = style});
        QVERIFY2(card.layoutView()->mainTextScale() < 1, qPrintable(QString::number(card.layoutView()->mainTextScale())));
        for (const ShareCardPlacement &placement : card.layoutView()->placements()) {
            const QRectF rect = placement.rect();
            // Shrinking the main text alone must be enough to keep each placement between the top
            // and bottom edges of the 360 high card.
            QVERIFY(rect.top() >= 0 && rect.bottom() <= 360.01);
        }
        ShareCard shortCard({.text = QStringLiteral("Jesus wept."), .reference = QStringLiteral("John 11:35")},
                            {.style = style});
        // Never grown; the margin's 250 measure meets 249.2 of room (rail, hairline and padding take 110.8).
        const double scale = shortCard.layoutView()->mainTextScale();
        // 249.2 / 250 is 0.9968, hence a lower bound of 0.99 instead of an exact 1.
        QVERIFY2(scale <= 1.0 && scale > 0.99, qPrintable(QString::number(scale)));
    }

    void bodySizeAndBlackletterLeading()
    {
        const ShareCardSwatch &navy = shareCardSwatch(QStringLiteral("navy"));
        // Both bodies share one spec, so a difference between them comes from the font alone.
        const ShareCardBodySpec spec{.width = 304, .baseSize = 26, .lineHeight = 1.42};
        const ShareCardBody garamond(john316Card(), {}, navy, spec);
        QCOMPARE(garamond.fontSize(), 26 * 0.9);
        QCOMPARE(garamond.lineHeight(), 1.42);
        const ShareCardBody blackletter(john316Card(), {.fontId = QStringLiteral("UnifrakturMaguntia")}, navy, spec);
        // Blackletter gets 0.12 more leading than the spec asks for, 1.54 instead of 1.42.
        QCOMPARE(blackletter.lineHeight(), 1.42 + 0.12);
        // The body takes the full width of its spec, however short its longest line turns out.
        QCOMPARE(garamond.size().width(), 304.0);
    }
};

LECTORIO_TEST(ShareCardLayoutsTest)
#include "share_card_layouts_test.moc"
