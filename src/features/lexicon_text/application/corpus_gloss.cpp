/*
 * Cuts a gloss into alternatives and each of these into notes, bracketed words and plain text,
 * then joins the parts into spans in which neighbours of the same kind are merged. The other two
 * functions work from the result of spans, so all three agree on what is shown.
 */
#include "features/lexicon_text/application/corpus_gloss.h"

#include "services/bible/original_text/lexicon_markup_patterns.h"

#include <QStringList>

namespace lectorio {
namespace {

// Leading white space is dropped when the previous span already ends in a space, so that joins do
// not double it.
void appendGlossSpan(QList<GlossSpan> &spans, QString text, bool supplied)
{
    if (!spans.isEmpty() && spans.back().text.endsWith(QLatin1Char(' '))) {
        qsizetype lead = 0;
        while (lead < text.size() && text.at(lead).isSpace())
            ++lead;
        text.remove(0, lead);
    }
    if (text.isEmpty())
        return;
    if (!spans.isEmpty() && spans.back().supplied == supplied)
        spans.back().text += text;
    else
        spans << GlossSpan{std::move(text), supplied};
}

QList<GlossSpan> alternativeSpans(const QString &alternative)
{
    // An opening sign without its closing one matches none of the three forms: it is skipped alone
    // and the text behind it is kept.
    static const QRegularExpression pieces = lexiconPattern(QStringLiteral("<[^>]*>|\\[[^\\]]*\\]|[^<\\[]+"));
    static const QRegularExpression whiteRun = lexiconPattern(QStringLiteral("\\s+"));
    QList<GlossSpan> spans;
    for (const QRegularExpressionMatch &m : pieces.globalMatch(alternative)) {
        QString piece = m.captured(0);
        if (piece.startsWith(QLatin1Char('<')))
            continue;
        const bool supplied = piece.startsWith(QLatin1Char('['));
        if (supplied)
            piece = piece.mid(1, piece.size() - 2);
        piece.replace(whiteRun, QStringLiteral(" "));
        appendGlossSpan(spans, piece, supplied);
    }
    if (spans.isEmpty())
        return spans;
    // Only the outer ends are trimmed, as inner spaces separate the spans. A span that was just a
    // space becomes empty here and is removed below.
    QString &first = spans.front().text;
    while (!first.isEmpty() && first.front().isSpace())
        first.remove(0, 1);
    QString &last = spans.back().text;
    while (!last.isEmpty() && last.back().isSpace())
        last.chop(1);
    spans.removeIf([](const GlossSpan &span) { return span.text.isEmpty(); });
    return spans;
}

} // namespace

QList<GlossSpan> CorpusGloss::spans(const QString &gloss)
{
    QList<GlossSpan> spans;
    for (const QString &alternative : gloss.split(QLatin1Char('/'))) {
        const QList<GlossSpan> own = alternativeSpans(alternative);
        if (own.isEmpty())
            continue;
        // The separator is added only between alternatives that have text: "go/<note>/come"
        // becomes the single span "go/ come".
        if (!spans.isEmpty())
            appendGlossSpan(spans, QStringLiteral("/ "), false);
        for (const GlossSpan &span : own)
            appendGlossSpan(spans, span.text, span.supplied);
    }
    return spans;
}

bool CorpusGloss::isUntranslated(const QString &gloss)
{
    // A blank gloss is not untranslated, while one holding just "<note>" is.
    return !gloss.trimmed().isEmpty() && spans(gloss).isEmpty();
}

QString CorpusGloss::plain(const QString &gloss)
{
    QString out;
    for (const GlossSpan &span : spans(gloss))
        out += span.text;
    return out;
}

} // namespace lectorio
