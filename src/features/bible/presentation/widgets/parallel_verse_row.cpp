/*
 * Turns a verse of a second translation into a record ready to paint, then measures and paints
 * that record. parallelVerseRowData joins the texts of the source's places or picks a message,
 * puts any label and numbers in front, and turns typography and marks into character ranges. Those
 * positions are first relative to a verse's body, then shifted by where the body stands in the
 * joined text, then by the length of the lead. measure and paintEvent share one layOut, so height
 * and drawn lines follow the same rules. The widget holds the record by shared pointer and needs
 * bind before data() is read.
 */
#include "features/bible/presentation/widgets/parallel_verse_row.h"

#include "constants/bible_translations.h"
#include "constants/reading_fonts.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "services/bible/original_text/verse_tokens.h"
#include "features/reader_core/presentation/verse_text/verse_text_style.h"
#include "features/bible/presentation/widgets/verse_mark_painter.h"
#include "services/word_study/word_study_service.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/stepped_lines.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kLabelSize = 9.5;
constexpr int kLabelWeight = 700;
constexpr double kLabelSpacing = 0.4;
constexpr double kLabelLineHeight = 1.4;
constexpr double kParallelSmallCapsShare = 0.8;

// The text's left edge, used by both measure and textRect so that they wrap at the same width. A
// label column of 30 gives 30 + 10 + 2 + 10 = 52; without a column it is 12.
double parallelTextLeft(const ParallelVerseRowData &data)
{
    const double label = data.labelWidth > 0 ? data.labelWidth + ParallelVerseRow::kLabelGap : 0.0;
    return label + ParallelVerseRow::kBorderWidth + ParallelVerseRow::kTextGap;
}

// With an inline label the paragraph begins with the label, so it stays left to right even for a
// right-to-left translation.
bool laidOutRightToLeft(const ParallelVerseRowData &data) { return data.rightToLeft && data.labelWidth > 0; }

// Lines at the row's line height, each line's glyphs centred in it.
double layOut(QTextLayout &layout, const ParallelVerseRowData &data, double width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const bool rtl = laidOutRightToLeft(data);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(rtl ? Qt::AlignRight : Qt::AlignLeft);
    layout.setText(data.text);
    layout.setFont(data.font);
    layout.setTextOption(option);
    layout.setFormats(QList<QTextLayout::FormatRange>(data.formats.cbegin(), data.formats.cend()));
    const double step = fontPixelSize(data.font) * data.lineHeight;
    return layOutSteppedLines(layout, width, step);
}

// Shrinks the label in proportion when it is wider than its column. At 10 pixels with a natural
// width of 40 and a column of 30, the size becomes floor(7.5) = 7. Rounding down keeps it from
// overshooting, and the floor of 1 is there because setPixelSize needs a size above zero.
QFont fittedLabelFont(const ParallelVerseRowData &data)
{
    QFont font = data.labelFont;
    if (data.labelWidth <= 0)
        return font;
    const double natural = QFontMetricsF(font).horizontalAdvance(data.label);
    if (natural > data.labelWidth && natural > 0)
        font.setPixelSize(std::max(1, int(std::floor(fontPixelSize(font) * data.labelWidth / natural))));
    return font;
}

void addRange(QList<QTextLayout::FormatRange> &formats, int start, int length, const QTextCharFormat &format)
{
    if (length > 0)
        formats.append({start, length, format});
}

// What a verse of the second translation reads in the row: its title, what
// follows it, or both; and where what follows it stands, which is what a
// mark's words count.
struct PlaceText {
    QString text;
    QString body;
    // -1 when no body is shown, which keeps marks off a title standing alone.
    qsizetype bodyAt = -1;
};

// An empty result means the verse has nothing to show for this part, and the caller then looks for
// a note instead.
PlaceText placeText(const ParallelVerseSource &source, const VersePlace &place, const BibleVerseData &verse)
{
    if (verse.text.trimmed().isEmpty())
        return {};
    const SplitVerseText split =
        splitVerseText(source.bookId, place.chapter, source.translationId, place.verse, verse.text);
    // Cleaned before anything is counted, so that token and mark positions refer to the characters
    // really shown.
    const QString body = WordStudyService::cleanDisplayText(split.source.text);
    const QString title = split.title ? split.title->trimmed() : QString();
    switch (place.part) {
    case VersePart::title:
        return {.text = title};
    case VersePart::body:
        return {.text = body, .body = body, .bodyAt = 0};
    case VersePart::whole:
        break;
    }
    if (title.isEmpty())
        return {.text = body, .body = body, .bodyAt = 0};
    if (body.isEmpty())
        return {.text = title};
    // The body starts after the title and one space: a title of 12 characters puts it at 13.
    return {.text = title + QLatin1Char(' ') + body, .body = body, .bodyAt = title.size() + 1};
}

// The marks' ink, weight and small capitals over one word.
void addMarkFormats(QList<QTextLayout::FormatRange> &formats, const ParallelMarkedWord &word)
{
    const VerseMarkDecoration &marks = word.decoration;
    if (!marks.underlineColor && !marks.textColor && !marks.bold && !marks.smallCaps)
        return;
    QTextCharFormat format;
    if (marks.underlineColor) {
        format.setFontUnderline(true);
        format.setUnderlineColor(QColor::fromRgba(*marks.underlineColor));
    }
    if (marks.textColor)
        format.setForeground(QColor::fromRgba(*marks.textColor));
    if (marks.bold)
        format.setFontWeight(QFont::Bold);
    if (marks.smallCaps)
        format.setFontCapitalization(QFont::SmallCaps);
    addRange(formats, word.start, word.length, format);
}

// The marked words of one verse's text standing at `at` in the row.
QList<ParallelMarkedWord> markedWords(const ParallelVerseSource &source, const VersePlace &place, const QString &body,
                                      qsizetype at, int chapterVerseCount, const ParallelMarkLookup &marks)
{
    // An empty std::function throws when called, so a row without a lookup leaves before that.
    if (!marks || body.isEmpty())
        return {};
    const QList<VerseInteractiveToken> tokens = tokenizeVerseText(body);
    const VerseTextSource verse{.bookId = source.bookId,
                                .chapter = place.chapter,
                                .translationId = source.translationId,
                                .verse = place.verse,
                                .text = body};
    const QHash<int, VerseMarkDecoration> decorations = marks(verse, tokens, chapterVerseCount);
    QList<ParallelMarkedWord> words;
    // Decorations are keyed by token index, while the row needs character positions. The running
    // start advances over unmarked tokens too, and relies on the tokens joined together giving the
    // body exactly. With at = 6 and tokens of 2, 1 and 3 characters, they start at 6, 8 and 9.
    qsizetype start = at;
    for (int i = 0; i < tokens.size(); ++i) {
        const qsizetype length = tokens.at(i).text.size();
        if (const auto found = decorations.constFind(i); found != decorations.constEnd() && !found->isEmpty())
            words.append({.start = int(start),
                          .length = int(length),
                          .blank = !tokens.at(i).isWord && isBlankToken(tokens.at(i).text),
                          .decoration = *found});
        start += length;
    }
    return words;
}

// The second translation's numbers, where they are not the reading verse's own.
QString placeNumbers(const ParallelVerseSource &source)
{
    const QList<VersePlace> &places = source.places;
    if (places.isEmpty() || (places.size() == 1 && places.front().chapter == source.chapter &&
                             places.front().verse == source.verse))
        return {};
    const auto number = [&](const VersePlace &place) {
        return place.chapter == source.chapter ? QString::number(place.verse)
                                               : QStringLiteral("%1:%2").arg(place.chapter).arg(place.verse);
    };
    const VersePlace &first = places.front();
    const VersePlace &last = places.back();
    if (first.chapter == last.chapter && first.verse == last.verse)
        return number(first);
    return number(first) + QChar(0x2013) +
           (last.chapter == first.chapter ? QString::number(last.verse) : number(last));
}

// The boxes of the marked words on each line they reach, as a verse's flow gives them.
QList<VerseMarkBox> markBoxes(const QTextLayout &layout, const QList<ParallelMarkedWord> &words, QPointF origin)
{
    QList<VerseMarkBox> boxes;
    for (const ParallelMarkedWord &word : words) {
        if (word.decoration.spans.isEmpty())
            continue;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // Clips the word to the line. A word at 10 to 18 broken at 14 yields one box for 10 to
            // 14 and another for 14 to 18; lines it does not touch are skipped.
            const int from = std::max(word.start, line.textStart());
            const int to = std::min(word.start + word.length, line.textStart() + line.textLength());
            if (from >= to)
                continue;
            const double x1 = line.cursorToX(from);
            const double x2 = line.cursorToX(to);
            // In right-to-left text the end of a word lies left of its start, so the box takes the
            // smaller x and the absolute distance.
            const QRectF box(std::min(x1, x2), line.y(), std::abs(x2 - x1), line.height());
            boxes.append({.rect = box.translated(origin), .spans = word.decoration.spans, .markWhitespace = word.blank});
        }
    }
    return boxes;
}

} // namespace

ParallelVerseRowData parallelVerseRowData(const ParallelVerseSource &source, const ParallelChapterLookup &chapters,
                                          const VerseTokenAssembly &typography, const ParallelMarkLookup &marks)
{
    const BibleTranslation *translation = translationById(source.translationId);
    ParallelVerseRowData data;
    data.label = translation ? translation->abbreviation : source.translationId.toUpper();
    data.rightToLeft = translation && translation->rightToLeft;
    data.labelWidth = source.labelWidth;

    // One missing chapter is enough to hold back the whole row: a message is shown instead of part
    // of the text. A verse absent from a loaded chapter is merely skipped.
    bool loaded = true;
    QStringList texts;
    QStringList notes;
    QList<ParallelMarkedWord> marked;
    // Where the next text will start once joined. The + 1 below is the joining space, so after a
    // text of 20 characters the next starts at 21.
    qsizetype textAt = 0;
    for (const VersePlace &place : source.places) {
        const QMap<int, BibleVerseData> *chapter = chapters ? chapters(place.chapter) : nullptr;
        if (!chapter) {
            loaded = false;
            continue;
        }
        const auto found = chapter->constFind(place.verse);
        if (found == chapter->constEnd())
            continue;
        if (const PlaceText text = placeText(source, place, *found); !text.text.isEmpty()) {
            if (text.bodyAt >= 0)
                marked << markedWords(source, place, text.body, textAt + text.bodyAt, int(chapter->size()), marks);
            texts << text.text;
            textAt += text.text.size() + 1;
        } else if (found->note && !found->note->trimmed().isEmpty()) {
            notes << found->note->trimmed();
        }
    }
    const std::optional<QString> body =
        texts.isEmpty() ? std::nullopt : std::optional(texts.join(QLatin1Char(' ')));
    QString shown;
    // The order matters. A row whose verses are shown elsewhere has no body either, so it must be
    // caught before the "not included" case. Notes are used only when no place gave any text.
    if (!loaded) {
        shown = !source.loadFailed ? kParallelPendingText
                : source.offline   ? kParallelOfflineText
                                   : kParallelNotIncludedText;
        data.italic = true;
    } else if (source.places.isEmpty() && source.shownWith > 0) {
        shown = kParallelShownWithText.arg(source.shownWith);
        data.italic = true;
    } else if (!body) {
        shown = notes.isEmpty() ? kParallelNotIncludedText : notes.join(QLatin1Char(' '));
        data.italic = true;
    } else {
        shown = *body;
    }
    // Numbers accompany verse text only, never a message.
    QString numbers = loaded && body ? placeNumbers(source) : QString();
    // Isolated left to right: a right-to-left row would draw "3:19" as "19:3" and "1–2" as "2–1".
    if (data.rightToLeft && std::any_of(numbers.cbegin(), numbers.cend(), [](QChar c) { return !c.isDigit(); }))
        numbers = QChar(0x2066) + numbers + QChar(0x2069);

    const QString fontId = verseFontId(translation, source.fontFamily);
    // One step smaller than the reading text, within 12 to 40: a reading size of 17 gives 16, and
    // 12 stays at 12.
    const double size = std::clamp(source.readingSize - 1.0, 12.0, 40.0);
    // data.italic has to be settled by now, which is why the shown text is chosen before the
    // fonts.
    data.font = verseFont(applyReadingFont(fontId, QFont()).family(), size, 400, data.italic);
    data.colour = AppColors::textSecondary();
    data.labelFont = kitFont(kLabelSize, kLabelWeight, kLabelSpacing);
    data.labelColour = AppColors::textMuted();
    data.semanticLabel = (translation ? translation->name : data.label) + QStringLiteral(": ") + shown;

    // The label inline without a number column, then the second translation's own numbers.
    const QString lead = (source.labelWidth > 0 ? QString() : data.label + QStringLiteral("  "))
                         + (numbers.isEmpty() ? QString() : numbers + QStringLiteral("  "));
    // Counted in UTF-16 units, as QTextLayout positions are, so the invisible isolates around the
    // numbers are included.
    const int offset = int(lead.size());
    data.text = lead + shown;
    // Mark positions only hold for the joined verse text, so a message gets none. With a
    // three-letter label and its two spaces, a word at 6 moves to 11.
    if (loaded && body && shown == *body)
        for (ParallelMarkedWord &word : marked) {
            word.start += offset;
            data.marks.append(word);
        }
    if (offset > 0) {
        QTextCharFormat label;
        label.setFont(data.labelFont);
        label.setForeground(data.labelColour);
        // Leaves out the two spaces that end the lead, so they keep the text's font. Label and
        // numbers share this one range.
        addRange(data.formats, 0, offset - 2, label);
    }
    // Typography is looked up for one verse's text, so a row joining several places goes without
    // it. With one place, having a body also means its chapter was loaded and the body is what is
    // shown.
    const bool onePlace = source.places.size() == 1 && source.places.front().part != VersePart::title;
    if (body && onePlace) {
        // Quotation weights and small capitals exist only where the side-cars mark them.
        const QList<VerseInteractiveToken> tokens = tokenizeVerseText(*body);
        const VerseTextSource text{.bookId = source.bookId,
                                   .chapter = source.places.front().chapter,
                                   .translationId = source.translationId,
                                   .verse = source.places.front().verse,
                                   .text = *body};
        const VerseTypography spans = typography.verseTypography(text, tokens);
        int at = offset;
        QTextCharFormat heavy;
        heavy.setFontWeight(quotationFontWeight(400));
        QTextCharFormat small;
        QFont smallFont = data.font;
        // At a size of 16 the small capitals come to 12.8, rounded to 13 pixels.
        smallFont.setPixelSize(std::max(1, int(std::lround(size * kParallelSmallCapsShare))));
        small.setFont(smallFont);
        for (int i = 0; i < tokens.size(); ++i) {
            const int length = int(tokens.at(i).text.size());
            if (spans.quotation.contains(i))
                addRange(data.formats, at, length, heavy);
            for (const VerseCharRange &range : spans.smallCaps.value(i))
                addRange(data.formats, at + int(range.start), int(range.end - range.start), small);
            at += length;
        }
    }
    // Added after the typography, so where the two overlap the mark's ink and weight are merged on
    // top.
    for (const ParallelMarkedWord &word : data.marks)
        addMarkFormats(data.formats, word);
    return data;
}

ParallelVerseRow::ParallelVerseRow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ParallelVerseRow"));
    // Mouse events pass through to the widget beneath, so the row never handles a tap itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// data must not be null, as it is read at once. This repaints but announces no new size; the
// height for a new record has to be taken from measure.
void ParallelVerseRow::bind(std::shared_ptr<const ParallelVerseRowData> data)
{
    _data = std::move(data);
    setAccessibleName(_data->semanticLabel);
    update();
}

// Needs no widget, so a height can be known before a row exists. The taller of text and label
// wins, rounded up to whole pixels: a text of 74.4 gives 75. The label counts at its unfitted
// size, which is never smaller than the one drawn.
double ParallelVerseRow::measure(const ParallelVerseRowData &data, double width)
{
    QTextLayout layout;
    const double text = layOut(layout, data, width - parallelTextLeft(data));
    const double label =
        data.labelWidth > 0 ? kLabelDrop + fontPixelSize(data.labelFont) * kLabelLineHeight : 0.0;
    return std::ceil(std::max(text, label));
}

QRectF ParallelVerseRow::labelRect() const
{
    if (!_data || _data->labelWidth <= 0)
        return {};
    const double height = fontPixelSize(shownLabelFont()) * kLabelLineHeight;
    return {0, kLabelDrop, _data->labelWidth, height};
}

// Without a label column the border stands at the left edge; with a column of 30 it covers 40 to
// 42.
QRectF ParallelVerseRow::borderRect() const
{
    const double left = _data && _data->labelWidth > 0 ? _data->labelWidth + kLabelGap : 0.0;
    return {left, 0, kBorderWidth, double(height())};
}

QRectF ParallelVerseRow::textRect() const
{
    const double left = _data ? parallelTextLeft(*_data) : 0.0;
    return {left, 0, std::max(0.0, width() - left), double(height())};
}

// The namespace is spelled out because the member hides the free function of the same name.
bool ParallelVerseRow::laidOutRightToLeft() const { return _data && lectorio::laidOutRightToLeft(*_data); }

QFont ParallelVerseRow::shownLabelFont() const { return _data ? fittedLabelFont(*_data) : QFont(); }

void ParallelVerseRow::paintEvent(QPaintEvent *)
{
    if (!_data)
        return;
    SmoothPainter painter(this);
    // An inline label is already part of the text, so drawing it here as well would show it twice.
    if (_data->labelWidth > 0) {
        painter.setFont(shownLabelFont());
        painter.setPen(_data->labelColour);
        painter.drawText(labelRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, _data->label);
    }
    painter.fillRect(borderRect(), AppColors::border());
    const QRectF text = textRect();
    QTextLayout layout;
    layOut(layout, *_data, text.width());
    // Mark spans go down before the text so that the letters stay on top of them.
    paintVerseMarkSpans(painter, markBoxes(layout, _data->marks, text.topLeft()), 0.0);
    // This pen colours the characters whose format sets no foreground of its own; inked words and
    // the inline label keep theirs.
    painter.setPen(_data->colour);
    layout.draw(&painter, text.topLeft());
}

} // namespace lectorio
