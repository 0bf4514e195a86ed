#pragma once

// A verse's text as the items of its flow: one item per token (the verse
// number and pilcrow kept with the first), quotations at the heavier weight,
// small capitals of the side-cars and of marks, the marks' colours and
// outlines, the landing flash, and the glue that keeps touching tokens on
// one line; the word layer adds gestures, the selection band and the
// lexicon underlines.

#include "features/reader_core/application/prose_verse_lines.h"
#include "features/reader_core/application/verse_flow_item.h"
#include "features/reader_core/application/visible_verse_scopes.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <optional>

namespace lectorio {

class BibleQuotationService;
class BibleSmallCapsService;

struct VerseTextSource {
    QString bookId;
    int chapter = 0;
    QString translationId;
    int verse = 0;
    // Book id, chapter and verse joined by ":".
    QString verseId;
    // The display text, superscription already split off.
    QString text;
};

// A stored verse as the engine takes it, and the title split from it.
struct SplitVerseText {
    VerseTextSource source;
    // A psalm's superscription, or the heading lines of online text.
    std::optional<QString> title;
};

// The title comes off first: the side-cars count a verse's words in the
// text after it, so that is the text every word index is applied to.
[[nodiscard]] SplitVerseText splitVerseText(const QString &bookId, int chapter, const QString &translationId,
                                            int verse, const QString &storedText);

// What the reader's marks make of one token.
struct VerseMarkDecoration {
    std::optional<VerseRgba> underlineColor;
    std::optional<VerseRgba> textColor;
    bool bold = false;
    bool smallCaps = false;
    QList<VerseMarkSpanInfo> spans;
    [[nodiscard]] bool isEmpty() const
    {
        return !underlineColor && !textColor && !bold && !smallCaps && spans.isEmpty();
    }
};

struct VerseTypography {
    QSet<int> quotation;
    QHash<int, QList<VerseCharRange>> smallCaps;
};

// The verse view's content and plan.
struct InteractiveVerseText {
    QList<VerseFlowItem> items;
    VerseLineStarts lines;
};

// "This translation does not include verse n." unless the note says more.
[[nodiscard]] QString omittedVerseWording(int verse, const std::optional<QString> &note);
// The optional number, then the wording word by word with a space between,
// so that lines can break between the words.
[[nodiscard]] QList<VerseFlowItem> omittedVerseFlowItems(const VerseTextSource &verse, const QString &wording,
                                                         std::optional<int> inlineNumber, bool sounding);

class VerseTokenAssembly final {
public:
    struct Hooks {
        // Token index → decoration, from the reader's marks.
        std::function<QHash<int, VerseMarkDecoration>(const VerseTextSource &, const QList<VerseInteractiveToken> &)>
            markDecorations;
        // The flash of a verse that is landing, carried by all its items.
        std::function<std::optional<VerseLandingFlash>(const QString &verseId)> landingFlash;
        // Whether the verse is the one the audio plays now.
        std::function<bool(const VerseTextSource &)> isSounding;
        // The word layer's band, boxes, underlines and gestures over the built items.
        std::function<void(const VerseTextSource &, const QList<VerseInteractiveToken> &, QList<VerseFlowItem> &)>
            decorateWords;
    };
    struct Settings {
        bool pilcrows = false;
        VerseLineSettings lines;
    };

    VerseTokenAssembly(VisibleVerseScopes &scopes, BibleParagraphService &paragraphs,
                       BibleQuotationService &quotations, BibleSmallCapsService &smallCaps, Settings settings,
                       Hooks hooks = {});

    // The items of one verse (empty when the text has no token), registering
    // the verse's scope.
    [[nodiscard]] QList<VerseFlowItem> buildVerseTokenChildren(const VerseTextSource &verse,
                                                               std::optional<int> inlineNumber);
    // The same over the verse's tokens, already cut.
    [[nodiscard]] QList<VerseFlowItem> buildVerseTokenChildren(const VerseTextSource &verse,
                                                               std::optional<int> inlineNumber,
                                                               const QList<VerseInteractiveToken> &tokens);
    // A verse shown on its own: its items and line plan, or the omitted wording.
    [[nodiscard]] InteractiveVerseText buildInteractiveVerseText(const VerseTextSource &verse,
                                                                 const std::optional<QString> &omissionNote,
                                                                 std::optional<int> inlineNumber = std::nullopt);
    [[nodiscard]] VerseTypography verseTypography(const VerseTextSource &verse,
                                                  const QList<VerseInteractiveToken> &tokens) const;

    [[nodiscard]] const VerseLinePlanner &lines() const { return _planner; }

private:
    [[nodiscard]] VerseFlowItem _buildVerseToken(const VerseTextSource &verse, const VerseInteractiveToken &token,
                                                 int index, const VerseMarkDecoration *decoration,
                                                 const QList<VerseCharRange> &smallCaps, bool inQuotation) const;
    [[nodiscard]] bool _isSounding(const VerseTextSource &verse) const;

    VisibleVerseScopes &_scopes;
    BibleParagraphService &_paragraphs;
    BibleQuotationService &_quotations;
    BibleSmallCapsService &_smallCaps;
    Settings _settings;
    Hooks _hooks;
    VerseLinePlanner _planner;
};

} // namespace lectorio
