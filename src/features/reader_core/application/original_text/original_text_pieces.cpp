/*
 * Converts alignment tokens into drawable pieces while keeping the token index each tap must
 * report. English tokens are merged, since blanks and punctuation are tokens of their own there,
 * so a piece's position can differ from its token index. Original tokens map one to one, and their
 * spacing follows from whether a word joins the next.
 */
#include "features/reader_core/application/original_text/original_text_pieces.h"

namespace lectorio {
namespace {

bool isBlankToken(const AlignedEnglishToken &token) { return token.text.trimmed().isEmpty(); }

} // namespace

QList<OriginalTextFlowPiece> englishFlowPieces(const OriginalTextAlignment &alignment,
                                               std::optional<qsizetype> selectedIndex,
                                               const std::optional<QString> &selectedStrong,
                                               const QSet<QString> &departing)
{
    QList<OriginalTextFlowPiece> pieces;
    const QList<AlignedEnglishToken> &tokens = alignment.english;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const AlignedEnglishToken &token = tokens.at(i);
        if (isBlankToken(token)) {
            // A blank becomes the space after the piece before it, and leading blanks vanish. The
            // tokens "Lord", ",", " ", "God" give two pieces: "Lord" with the tail "," and a space
            // after it, then "God" with tap index 3.
            if (!pieces.isEmpty())
                pieces.last().spaceAfter = true;
            continue;
        }
        OriginalTextFlowPiece piece{.word = token.text, .spaceAfter = false};
        if (token.isWord) {
            const QString strong = token.strong.value_or(QString());
            piece.tapIndex = int(i);
            // A selected index lights that one token, a selected number lights every word carrying
            // it. The empty check keeps untagged words dark.
            piece.highlighted = selectedIndex == i || (selectedStrong && !strong.isEmpty() && strong == *selectedStrong);
            piece.dotted = !strong.isEmpty() && departing.contains(strong);
            // The punctuation right after a word belongs to its tap target.
            while (i + 1 < tokens.size() && !tokens.at(i + 1).isWord && !isBlankToken(tokens.at(i + 1)))
                piece.tail += tokens.at(++i).text;
        }
        // Punctuation that does not directly follow a word arrives here as its own piece, with no
        // tap index.
        pieces.append(piece);
    }
    return pieces;
}

QList<OriginalTextFlowPiece> originalFlowPieces(const OriginalTextAlignment &alignment,
                                                std::optional<qsizetype> selectedIndex,
                                                const std::optional<QString> &selectedStrong)
{
    QList<OriginalTextFlowPiece> pieces;
    const QList<AlignedOriginalToken> &tokens = alignment.original;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const AlignedOriginalToken &token = tokens.at(i);
        // A joined word carries the maqaf itself and takes no space, so the pair is drawn
        // touching. The last word takes no space either.
        pieces.append({.word = token.joinsNext ? token.surface + kHebrewMaqaf : token.surface,
                       .tapIndex = int(i),
                       .highlighted = selectedIndex == i
                                      || (selectedStrong && !token.strong.isEmpty() && token.strong == *selectedStrong),
                       .spaceAfter = i + 1 < tokens.size() && !token.joinsNext});
    }
    return pieces;
}

} // namespace lectorio
