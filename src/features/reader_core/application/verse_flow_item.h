#pragma once

// One item of a verse flow (a token, a verse's number with its first token,
// the space between two verses, a scroll anchor) with the facts the flow lays
// it out and paints it by. Colours are ARGB values (QColor::rgba()): this
// layer builds without QtGui.

#include "features/reader_core/application/verse_token_mappers.h"
#include "models/study/markup.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

class AnimationController;

using VerseRgba = quint32;

enum class VerseMarkSpanKind { wash, box, circle };

// One reader mark as it touches one token.
struct VerseMarkSpanInfo {
    QString id;
    std::optional<VerseRgba> fillColor;
    VerseRgba color = 0;
    VerseMarkSpanKind kind = VerseMarkSpanKind::wash;
    std::optional<QString> label;
    bool unresolved = false;
    bool selected = false;
    MarkupAnimation animation = MarkupAnimation::none;
    friend bool operator==(const VerseMarkSpanInfo &, const VerseMarkSpanInfo &) = default;
};

// The landing flash of a verse: its colour and the opacity animation, which
// compares by identity.
struct VerseLandingFlash {
    VerseRgba color = 0;
    const AnimationController *opacity = nullptr;
    friend bool operator==(const VerseLandingFlash &, const VerseLandingFlash &) = default;
};

enum class VerseFlowItemKind {
    token,
    // The verse number (and pilcrow) kept with the verse's first token.
    numberLead,
    // A verse number standing alone (before an omitted verse's wording); it never hangs.
    verseNumber,
    // Fixed-width empty room, as between two verses of a run.
    spacer,
    // Zero-size place of a verse, for scrolling to it.
    anchor,
    // The mark after a verse that has artwork; a tap opens or closes it.
    plateMarker,
};

// The box behind a word: pressed, long-pressed, or the selection band it paints itself.
enum class VerseWordBox : quint8 { none, pressed, longPressed, band };
// The lexicon underline (1.5 thick) or that of the words aligned with a looked-up word (2.5).
enum class VerseWordUnderline : quint8 { none, lexical, aligned };
// The underline's colour: the text's, the muted one, or the accent of a long press.
enum class VerseWordInk : quint8 { text, muted, primary };

struct VerseFlowItem {
    VerseFlowItemKind kind = VerseFlowItemKind::token;

    // The token (also the first token of a number lead), as displayed.
    QString text;
    int tokenIndex = -1;
    bool isWord = false;
    // Drawn at the quotation weight.
    bool quotation = false;
    // The omitted-verse wording: italic and muted.
    bool omitted = false;
    QList<VerseCharRange> smallCaps;
    std::optional<VerseRgba> textColor;
    std::optional<VerseRgba> underlineColor;

    // Number lead and verse number: the number (empty without one), a
    // pilcrow, the look of the verse now sounding.
    QString number;
    bool pilcrow = false;
    bool sounding = false;

    // Spacer and plate marker width.
    double width = 0.0;
    // A plate marker whose artwork is open.
    bool expanded = false;
    // Shown while the pointer rests on the item.
    QString tooltip;

    QString verseId;
    int verse = 0;

    // The word layer's look of a word, and whether it takes taps and long presses
    // (the ends of a selection stand under its handles).
    VerseWordBox wordBox = VerseWordBox::none;
    VerseWordUnderline wordUnderline = VerseWordUnderline::none;
    VerseWordInk underlineInk = VerseWordInk::text;
    bool wordGestures = false;
    // Drawn in the accent while a long press holds it.
    bool longPressed = false;

    // The flow's facts of the child.
    std::optional<QList<VerseMarkSpanInfo>> markSpans;
    bool markWhitespace = false;
    std::optional<VerseRgba> selectionColor;
    std::optional<VerseLandingFlash> landingFlash;
    // Nothing separates it from the item before: the two stay on one line.
    bool glued = false;
    // Whitespace that never causes a wrap.
    bool collapsible = false;

    // A number lead whose number stands in the gutter or indentation.
    [[nodiscard]] bool hangs() const { return kind == VerseFlowItemKind::numberLead && !number.isEmpty(); }
    // Everything that decides the item's size.
    [[nodiscard]] bool sameShape(const VerseFlowItem &other) const;
    friend bool operator==(const VerseFlowItem &, const VerseFlowItem &) = default;
};

} // namespace lectorio

// Its members (text, lists, optional values) move as plain bytes: runs of
// thousands of items grow without copying each one.
Q_DECLARE_TYPEINFO(lectorio::VerseFlowItem, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(lectorio::VerseMarkSpanInfo, Q_RELOCATABLE_TYPE);
