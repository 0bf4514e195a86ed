/*
 * Turns two fixed verses and a set of preferences into lists of coloured spans, without touching
 * any widget. There are two routes. The plain one builds spans verse by verse, for separate rows
 * or for one flowing paragraph. The drop-cap one first joins both verses into a single string with
 * a textual marker between them; once that string has been cut into chunks, flowChunkSpans() finds
 * the marker again and puts real marks in its place. Both dropCapFlowText() and the caller of
 * flowChunkSpans() must therefore take the marker from flowMarker() with the same settings.
 */
#include "features/settings/presentation/widgets/settings_preview_composition.h"

#include "services/settings/reading_preferences_store.h"
#include "theme/app_colors.h"

namespace lectorio {

namespace {

const QString kPreviewPilcrow = QStringLiteral("\u00B6 ");

PreviewSpan previewTextSpan(QString text, QColor colour) { return {PreviewSpanKind::text, std::move(text), colour}; }

// Keeps the order of flowMarker(), pilcrow before number, because these spans stand in for that
// marker.
void appendPreviewMarks(QList<PreviewSpan> &spans, const PreviewVerse &verse, const PreviewSettings &settings,
                 const PreviewColours &colours)
{
    if (settings.pilcrows && verse.startsParagraph)
        spans.append({PreviewSpanKind::pilcrow, kPreviewPilcrow, colours.primary});
    if (settings.verseNumbers)
        spans.append({PreviewSpanKind::verseNumber, QString::number(verse.number), colours.primary});
}

} // namespace

const std::array<PreviewVerse, 2> &previewVerses()
{
    // The two flags are redLetter and startsParagraph, in that order: verse 1 is red and starts no
    // paragraph, verse 2 is the reverse. Each preference thus has one verse to show its effect on.
    static const std::array<PreviewVerse, 2> verses{{
        {1,
         QStringLiteral("And he said unto them, Verily I say unto you, That there be some of them that stand here, "
                        "which shall not taste of death, till they have seen the kingdom of God come with power."),
         true, false},
        {2,
         QStringLiteral("And after six days Jesus taketh with him Peter, and James, and John, and leadeth them up into "
                        "an high mountain apart by themselves: and he was transfigured before them."),
         false, true},
    }};
    return verses;
}

PreviewSettings PreviewSettings::of(const ReadingPreferencesStore &store)
{
    return {.fontFamily = store.fontFamily(),
            .fontSize = store.fontSize(),
            .fontWeight = store.fontWeight(),
            .justify = store.justifyText(),
            .passageHeadings = store.passageHeadings(),
            .chronologyRail = store.chronologyRail(),
            .verseByVerse = store.verseByVerse(),
            .pilcrows = store.pilcrows(),
            .redLetters = store.redLetters(),
            .verseNumbers = store.verseNumbers(),
            .dropCap = store.chapterDropCap(),
            .plateMarks = store.plateMarks()};
}

PreviewColours PreviewColours::current()
{
    return {AppColors::text(), AppColors::primary(), AppColors::textSecondary()};
}

QColor previewVerseColour(const PreviewVerse &verse, const PreviewSettings &settings, const PreviewColours &colours)
{
    return settings.redLetters && verse.redLetter ? QColor::fromRgba(kPreviewRedLetter) : colours.text;
}

QList<PreviewSpan> inlineSpansForVerse(const PreviewVerse &verse, const PreviewSettings &settings,
                                       const PreviewColours &colours)
{
    QList<PreviewSpan> spans;
    if (settings.pilcrows && verse.startsParagraph)
        spans.append({PreviewSpanKind::pilcrow, kPreviewPilcrow, colours.primary});
    spans.append(previewTextSpan(verse.text, previewVerseColour(verse, settings, colours)));
    // A plate mark carries no text; its kind alone says what to draw.
    if (settings.plateMarks)
        spans.append({PreviewSpanKind::plateMark, QString(), colours.primary});
    return spans;
}

QList<PreviewSpan> flowingParagraphSpans(const PreviewSettings &settings, const PreviewColours &colours)
{
    QList<PreviewSpan> spans;
    for (const PreviewVerse &verse : previewVerses()) {
        // Skipped before the first verse, so the paragraph doesn't begin with a space. With the
        // default settings the spans are "1", verse 1, plate mark, " ", "2", verse 2, plate mark.
        if (!spans.isEmpty())
            spans.append(previewTextSpan(QStringLiteral(" "), colours.text));
        if (settings.verseNumbers)
            spans.append({PreviewSpanKind::verseNumber, QString::number(verse.number), colours.primary});
        spans.append(inlineSpansForVerse(verse, settings, colours));
    }
    return spans;
}

// For verse 2 with both settings on this gives "¶ 2 ", four characters; verse 1 starts no
// paragraph and gives "1 ".
QString flowMarker(const PreviewVerse &verse, const PreviewSettings &settings)
{
    QString marker;
    if (settings.pilcrows && verse.startsParagraph)
        marker += kPreviewPilcrow;
    if (settings.verseNumbers)
        marker += QString::number(verse.number) + QLatin1Char(' ');
    return marker;
}

QColor dropCapColour(const PreviewSettings &settings, const PreviewColours &colours)
{
    return settings.redLetters ? QColor::fromRgba(kPreviewRedLetter) : colours.text;
}

QString dropCapFlowText(const PreviewSettings &settings)
{
    const auto &verses = previewVerses();
    return verses[0].text + QLatin1Char(' ') + flowMarker(verses[1], settings) + verses[1].text;
}

std::optional<QList<PreviewSpan>> flowChunkSpans(const QString &chunk, const QColor &chunkColour, const QString &marker,
                                                 const PreviewVerse &verse, const PreviewSettings &settings,
                                                 const PreviewColours &colours)
{
    // Searching for an empty string succeeds at position 0, so without this test a chunk would be
    // taken to hold a marker when there is none.
    if (marker.isEmpty())
        return std::nullopt;
    // The first match is enough: the verses contain neither digits nor pilcrows, so only the
    // marker can match.
    const qsizetype at = chunk.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    // With the marker "¶ 2 " the chunk "power. ¶ 2 And after" matches at 7: "power. " keeps the
    // chunk's colour, the marks follow, and the rest from 7 + 4 = 11, "And after", takes the
    // colour of the verse.
    QList<PreviewSpan> spans;
    if (at > 0)
        spans.append(previewTextSpan(chunk.left(at), chunkColour));
    // Comes ahead of the verse's own marks because it closes the verse before the marker.
    if (settings.plateMarks)
        spans.append({PreviewSpanKind::plateMark, QString(), colours.primary});
    appendPreviewMarks(spans, verse, settings, colours);
    const QString after = chunk.mid(at + marker.size());
    if (!after.isEmpty())
        spans.append(previewTextSpan(after, previewVerseColour(verse, settings, colours)));
    return spans;
}

} // namespace lectorio
