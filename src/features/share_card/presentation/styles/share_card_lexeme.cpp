/*
 * Stacks the parts of a word entry in one centred column: the lemma, its transliteration, a short
 * rule, the sense and the quoted word. The lemma's size is settled first, and the transliteration
 * is sized from it. Optional parts add their own gaps, so an absent one leaves no blank space.
 */
#include "features/share_card/presentation/styles/share_card_lexeme.h"

#include "features/share_card/application/share_card_config.h"
#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_drop_cap.h"
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/presentation/styles/share_card_trim.h"
#include "shared/widgets/text/kit_text.h"

namespace lectorio {

double ShareCardLexemeBlock::lemmaSizeFor(const QString &lemma, double size)
{
    // Counts grapheme clusters, so a letter with its combining marks counts once and pointed
    // Hebrew is not shrunk for its points. From a size of 36, 12 clusters give 28.8 and 20 give
    // 22.32.
    const qsizetype clusters = graphemeClusters(lemma).size();
    if (clusters <= 10)
        return size;
    return clusters <= 16 ? size * 0.8 : size * 0.62;
}

double ShareCardLexemeBlock::senseSizeFor(qsizetype length)
{
    // Both limits are inclusive: a length of 90 gives 17, 91 gives 15 and 161 gives 13.
    if (length <= 90)
        return 17;
    return length <= 160 ? 15 : 13;
}

ShareCardLexemeBlock::ShareCardLexemeBlock(const ShareCardLexeme &lexeme, const ShareCardConfig &config,
                                           const ShareCardSwatch &swatch, double width, double size)
    : _lemma(lemmaSizeFor(lexeme.lemma, size)), _rightToLeft(lexeme.isHebrew())
{
    // Shared settings for the text parts: all are centred in the full width and run left to right
    // unless told otherwise.
    const auto block = [width](const QString &text, const ShareCardTextStyle &style, int maxLines = 0,
                               Qt::LayoutDirection direction = Qt::LeftToRight) {
        return std::make_shared<ShareCardTextBlock>(
            QList<ShareCardTextRun>{{text, style}},
            ShareCardTextOptions{.width = width, .align = Qt::AlignHCenter, .direction = direction, .maxLines = maxLines});
    };
    auto column = std::make_shared<ShareCardColumn>(ShareCardColumn::Align::centre, width);
    // Only the lemma follows the script's direction; the other parts keep the left-to-right
    // default.
    column->add(block(lexeme.lemma, {kitFont(_lemma, 600), shareCardColour(swatch.ink), 1.35}, 0,
                      _rightToLeft ? Qt::RightToLeft : Qt::LeftToRight));
    const QString transliteration = lexeme.transliteration.trimmed();
    if (!transliteration.isEmpty()) {
        column->gap(10);
        // At 0.42 of the reduced lemma size, the transliteration shrinks along with a long lemma:
        // 36 gives 15.12.
        column->add(block(transliteration,
                          {shareCardTextFont(config.fontId, 0.42 * _lemma, 400, true), shareCardColour(swatch.accent),
                           1.25}));
    }
    const QString gloss = lexeme.gloss.trimmed();
    const QString word = lexeme.word.trimmed();
    // The gloss takes precedence and the word stands in when it is blank. If both are blank, the
    // rule and everything below it are left out.
    const QString sense = gloss.isEmpty() ? word : gloss;
    if (!sense.isEmpty()) {
        column->gap(18);
        column->add(std::make_shared<ShareCardRule>(QSizeF(34, 1), shareCardColour(swatch.accent, 0.45).rgba()));
        column->gap(18);
        column->add(block(sense,
                          {shareCardTextFont(config.fontId, senseSizeFor(sense.size())),
                           shareCardColour(swatch.ink, 0.88), 1.42},
                          4));
        if (!word.isEmpty()) {
            column->gap(14);
            column->add(block(QLatin1Char('"') + word + QLatin1Char('"'),
                              {shareCardTextFont(config.fontId, 13), shareCardColour(swatch.ink, 0.55), 1.3}));
        }
    }
    // Handed over last, once the column holds all its parts.
    setInner(std::move(column));
}

} // namespace lectorio
