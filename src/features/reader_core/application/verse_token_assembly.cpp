/*
 * Turns a stored verse into the flow items the reader draws and, for a verse shown on its own, a
 * line plan. The text is split from its title, cut into tokens, and each token becomes one item
 * that gathers side-car typography, mark decoration and landing flash. Quotations, small capitals
 * and lines are counted in words, so they are mapped to token indexes before use. Building a verse
 * also stores its tokens in the shared scopes, or drops the entry when there are none, before the
 * optional hooks run. The word layer's hook comes last and works on finished items.
 */
#include "features/reader_core/application/verse_token_assembly.h"

#include "features/reader_core/application/verse_token_mappers.h"
#include "services/bible/sidecars/bible_heading_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"

namespace lectorio {

SplitVerseText splitVerseText(const QString &bookId, int chapter, const QString &translationId, int verse,
                              const QString &storedText)
{
    // The stored text goes in whole and only the remainder becomes source.text. Tokens cut from
    // storedText instead would shift every side-car word index by the words of the title.
    auto [text, title] = BibleHeadingService::instance().splitTitle(bookId, chapter, storedText, translationId, verse);
    // Book "jhn", chapter 3, verse 16 gives the verseId "jhn:3:16". The same id keys the visible
    // scopes and is written to every item, so its form has to stay the same everywhere.
    return {.source = {.bookId = bookId,
                       .chapter = chapter,
                       .translationId = translationId,
                       .verse = verse,
                       .verseId = QStringLiteral("%1:%2:%3").arg(bookId).arg(chapter).arg(verse),
                       .text = std::move(text)},
            .title = std::move(title)};
}

// A missing note, an empty one and one of only whitespace all lead to the standard sentence; any
// other note is used trimmed.
QString omittedVerseWording(int verse, const std::optional<QString> &note)
{
    const QString trimmed = note ? note->trimmed() : QString();
    if (!trimmed.isEmpty())
        return trimmed;
    return QStringLiteral("This translation does not include verse %1.").arg(verse);
}

QList<VerseFlowItem> omittedVerseFlowItems(const VerseTextSource &verse, const QString &wording,
                                           std::optional<int> inlineNumber, bool sounding)
{
    QList<VerseFlowItem> items;
    // Only the number item carries the sounding flag, so without an inline number the argument has
    // no effect.
    if (inlineNumber)
        items.append({.kind = VerseFlowItemKind::verseNumber,
                      .number = QString::number(*inlineNumber),
                      .sounding = sounding,
                      .verseId = verse.verseId,
                      .verse = verse.verse});
    bool first = true;
    // Empty parts are skipped, so a double space in a note does not make an empty word item. A
    // wording of two words gives three items: word, space, word.
    for (const QString &word : wording.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!first)
            items.append({.text = QStringLiteral(" "), .omitted = true, .verseId = verse.verseId, .verse = verse.verse});
        items.append({.text = word, .omitted = true, .verseId = verse.verseId, .verse = verse.verse});
        first = false;
    }
    return items;
}

// The scopes and the three services are held by reference and must outlive this object. The
// settings and hooks are its own copies, and the planner is built from the same paragraph service
// and line settings.
VerseTokenAssembly::VerseTokenAssembly(VisibleVerseScopes &scopes, BibleParagraphService &paragraphs,
                                       BibleQuotationService &quotations, BibleSmallCapsService &smallCaps,
                                       Settings settings, Hooks hooks)
    : _scopes(scopes), _paragraphs(paragraphs), _quotations(quotations), _smallCaps(smallCaps), _settings(settings),
      _hooks(std::move(hooks)), _planner(paragraphs, settings.lines)
{
}

// Looks up the verse's quotations and small capitals, both given by word index, and turns them
// into token indexes. The tokens must be cut from verse.text, or the word count would not match
// the side-cars.
VerseTypography VerseTokenAssembly::verseTypography(const VerseTextSource &verse,
                                                    const QList<VerseInteractiveToken> &tokens) const
{
    const QList<QuotationRange> &quoted =
        _quotations.quotedWords(verse.bookId, verse.chapter, verse.translationId, verse.verse);
    const QList<SmallCapsRun> &small = _smallCaps.runsFor(verse.bookId, verse.chapter, verse.translationId, verse.verse);
    // Most of the work is building word tables, so a verse with neither kind of data returns
    // before that.
    if (quoted.isEmpty() && small.isEmpty())
        return {};
    // The callbacks refer to the caller's token list and are used only during this call, so
    // nothing keeps a reference to it.
    const auto isWord = [&](int i) { return tokens.at(i).isWord; };
    const int count = int(tokens.size());
    return {.quotation = quotationTokens(isWord, quoted, [&](int i) { return tokens.at(i).text; }, count),
            .smallCaps = smallCapsByToken(isWord, [&](int i) { return int(tokens.at(i).text.size()); }, small, count)};
}

bool VerseTokenAssembly::_isSounding(const VerseTextSource &verse) const
{
    return _hooks.isSounding && _hooks.isSounding(verse);
}

// Builds the plain item of one token. The decoration may be null when no mark covers the token;
// lead, flash, spans and glue are added afterwards by buildVerseTokenChildren.
VerseFlowItem VerseTokenAssembly::_buildVerseToken(const VerseTextSource &verse, const VerseInteractiveToken &token,
                                                   int index, const VerseMarkDecoration *decoration,
                                                   const QList<VerseCharRange> &smallCaps, bool inQuotation) const
{
    // A bold mark sets the same flag as a quotation, so a token that is both gets the heavier
    // weight once.
    VerseFlowItem item{.text = token.text,
                       .tokenIndex = index,
                       .isWord = token.isWord,
                       .quotation = inQuotation || (decoration && decoration->bold),
                       .verseId = verse.verseId,
                       .verse = verse.verse};
    if (token.isWord) {
        // A small-caps mark changes the text itself: "Lord" becomes "LORD" with characters 1 to 3
        // as a small range, and the side-car ranges are merged in. The conversion keeps the
        // length, so those ranges still fit.
        if (decoration && decoration->smallCaps) {
            SmallCapsForMark shown = smallCapsForMark(token.text, smallCaps);
            item.text = std::move(shown.text);
            item.smallCaps = std::move(shown.ranges);
        } else {
            item.smallCaps = smallCaps;
        }
    }
    // Spaces and punctuation take a mark's colours only when it decorates them.
    if (decoration && (token.isWord || !decoration->isEmpty())) {
        item.textColor = decoration->textColor;
        item.underlineColor = decoration->underlineColor;
    }
    return item;
}

QList<VerseFlowItem> VerseTokenAssembly::buildVerseTokenChildren(const VerseTextSource &verse,
                                                                 std::optional<int> inlineNumber)
{
    return buildVerseTokenChildren(verse, inlineNumber, tokenizeVerseText(verse.text));
}

// The tokens must come from verse.text, because their positions become the tokenIndex of the items
// and the indexes that scopes, marks and typography share.
QList<VerseFlowItem> VerseTokenAssembly::buildVerseTokenChildren(const VerseTextSource &verse,
                                                                 std::optional<int> inlineNumber,
                                                                 const QList<VerseInteractiveToken> &tokens)
{
    // A verse that was built before and now has no token loses its scope, so lookups cannot find
    // its former tokens.
    if (tokens.isEmpty()) {
        _scopes.remove(verse.verseId);
        return {};
    }
    // The scope is stored before any hook is called, so a hook that looks the verse up finds the
    // tokens now being built.
    _scopes.put({.verseId = verse.verseId,
                 .translationId = verse.translationId,
                 .book = verse.bookId,
                 .chapter = verse.chapter,
                 .verse = verse.verse,
                 .tokens = tokens});

    const QHash<int, VerseMarkDecoration> decorations =
        _hooks.markDecorations ? _hooks.markDecorations(verse, tokens) : QHash<int, VerseMarkDecoration>();
    const VerseTypography typography = verseTypography(verse, tokens);
    const bool pilcrow =
        _settings.pilcrows && _paragraphs.isParagraphStart(verse.bookId, verse.chapter, verse.translationId, verse.verse);
    // The number and the pilcrow share the first token's item instead of getting their own, so
    // item n always starts out as token n. With a pilcrow alone the lead item has an empty number.
    const bool lead = inlineNumber || pilcrow;
    const std::optional<VerseLandingFlash> flash =
        _hooks.landingFlash ? _hooks.landingFlash(verse.verseId) : std::nullopt;

    QList<VerseFlowItem> items;
    items.reserve(tokens.size());
    for (int i = 0; i < tokens.size(); ++i) {
        const VerseInteractiveToken &token = tokens.at(i);
        const auto decoration = decorations.constFind(i);
        // The pointer goes into the local hash, which is not changed while the loop runs.
        const VerseMarkDecoration *decorated = decoration == decorations.constEnd() ? nullptr : &*decoration;
        VerseFlowItem item = _buildVerseToken(verse, token, i, decorated, typography.smallCaps.value(i),
                                              typography.quotation.contains(i));
        const bool isLead = i == 0 && lead;
        if (isLead) {
            item.kind = VerseFlowItemKind::numberLead;
            item.number = inlineNumber ? QString::number(*inlineNumber) : QString();
            item.pilcrow = pilcrow;
            item.sounding = inlineNumber && _isSounding(verse);
        }
        const bool whitespace = !token.isWord && isBlankToken(token.text);
        item.landingFlash = flash;
        if (decorated && !decorated->spans.isEmpty()) {
            item.markSpans = decorated->spans;
            item.markWhitespace = whitespace;
        }
        // Two neighbouring tokens without whitespace between them are glued. For "(", "Come", " ",
        // "all" only "Come" is glued, to the bracket before it.
        item.glued = i > 0 && !isBlankToken(token.text) && !isBlankToken(tokens.at(i - 1).text);
        // A blank first token that carries the number or pilcrow is not marked collapsible.
        item.collapsible = whitespace && !isLead;
        items.append(std::move(item));
    }
    // Runs after the loop because it may replace what the marks set, such as an underline colour.
    if (_hooks.decorateWords)
        _hooks.decorateWords(verse, tokens, items);
    return items;
}

InteractiveVerseText VerseTokenAssembly::buildInteractiveVerseText(const VerseTextSource &verse,
                                                                   const std::optional<QString> &omissionNote,
                                                                   std::optional<int> inlineNumber)
{
    // Cut once: the items and the line plan read the same tokens.
    const QList<VerseInteractiveToken> tokens = tokenizeVerseText(verse.text);
    InteractiveVerseText shown{.items = buildVerseTokenChildren(verse, inlineNumber, tokens)};
    // No items means the text had no token, and the builder has already removed the scope. The
    // wording stands without a number here, even if one was passed, and the line plan stays at its
    // defaults.
    if (shown.items.isEmpty()) {
        shown.items = omittedVerseFlowItems(verse, omittedVerseWording(verse.verse, omissionNote), std::nullopt, false);
        return shown;
    }
    // The line plan is chosen in order: the planner's complete line starts, then the poetic lines,
    // then none. A verse with an inline number never gets line starts here.
    std::optional<QMap<int, int>> starts;
    if (!inlineNumber)
        starts = _planner.completeLineStarts(verse.bookId, verse.chapter, verse.translationId, verse.verse, tokens);
    if (starts) {
        // When the planner gives no flow lines, an empty plan is used and the poetic fallback
        // below is not tried.
        const auto lines = _planner.flowLines(*starts, verse.bookId, verse.chapter, verse.translationId);
        shown.lines = lines.value_or(VerseLineStarts{});
        shown.lines.gutter = 0.0;
        return shown;
    }
    // Either the book as a whole or the paragraph data of this verse can make it poetry.
    const bool poetry = isPoeticBook(verse.bookId)
                        || _paragraphs.isPoetry(verse.bookId, verse.chapter, verse.translationId, verse.verse);
    if (inlineNumber || !poetry)
        return shown;
    const QList<PoeticLine> &poetic = _paragraphs.poeticLines(verse.bookId, verse.chapter, verse.translationId, verse.verse);
    const double unit = _settings.lines.lineIndent();
    shown.lines = {.lineStarts = poeticLineStartTokens([&](int i) { return tokens.at(i).isWord; }, poetic,
                                                       [&](int i) { return tokens.at(i).text; }, int(tokens.size())),
                   .levelIndent = unit,
                   .indent = unit,
                   .gutter = 0.0};
    return shown;
}

} // namespace lectorio
