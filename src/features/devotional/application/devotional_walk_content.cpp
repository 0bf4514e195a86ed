/*
 * Reads the verse out of a reader link and picks and shortens quotable text, without keeping state
 * between calls. devotionalPullQuote() passes its chosen paragraph to devotionalExcerpt(); both
 * collapse white space first, so their limits count the text as it will be shown.
 */
#include "features/devotional/application/devotional_walk_content.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace lectorio {
namespace {

QString collapsedWalkText(const QString &text) { return text.simplified(); }

bool startsAsGreeting(const QString &paragraph)
{
    // Matches only the paragraph's opening and asks for no word end after "dear", so "Dearest" is
    // taken as a greeting too.
    static const QRegularExpression greeting(QStringLiteral("^\\s*(dear|to |my dear|beloved|grace|yours)"),
                                             QRegularExpression::CaseInsensitiveOption);
    return greeting.match(paragraph).hasMatch();
}

bool isWalkClosingQuote(QChar c) { return c == u'"' || c == QChar(0x201D) || c == QChar(0x2019); }

} // namespace

std::optional<DevotionalAnchor> devotionalAnchorOf(const QString &readerLink)
{
    const QUrl url(readerLink, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QUrlQuery query(url);
    const QString book = query.queryItemValue(QStringLiteral("book"), QUrl::FullyDecoded);
    if (book.isEmpty() || !query.hasQueryItem(QStringLiteral("chapter")) || !query.hasQueryItem(QStringLiteral("verse")))
        return std::nullopt;
    bool chapterRead = false;
    const int chapter = query.queryItemValue(QStringLiteral("chapter")).toInt(&chapterRead);
    bool verseRead = false;
    // A range is anchored at its first verse: "16-18" yields 16, and a plain "16" passes through
    // unchanged.
    const int verse = query.queryItemValue(QStringLiteral("verse")).section(QLatin1Char('-'), 0, 0).toInt(&verseRead);
    if (!chapterRead || !verseRead)
        return std::nullopt;
    return DevotionalAnchor{book, chapter, verse};
}

std::optional<QString> devotionalPullQuote(const QStringList &paragraphs)
{
    for (const QString &raw : paragraphs) {
        const QString paragraph = collapsedWalkText(raw);
        if (paragraph.size() < 60)
            continue;
        // A closing comma or colon, or an opening bracket, marks the paragraph as a heading or a
        // note.
        if (paragraph.endsWith(u',') || paragraph.endsWith(u':') || paragraph.startsWith(u'(')
            || paragraph.startsWith(u'['))
            continue;
        // Greetings of 60 to 119 characters are passed over; from 120 on the paragraph is long
        // enough to be quoted despite its opening.
        if (startsAsGreeting(paragraph) && paragraph.size() < 120)
            continue;
        return devotionalExcerpt(paragraph, 220);
    }
    return std::nullopt;
}

QString devotionalExcerpt(const QString &text, int maximum)
{
    const QString collapsed = collapsedWalkText(text);
    if (maximum >= collapsed.size())
        return collapsed;
    const QString cut = collapsed.left(maximum);
    qsizetype sentenceEnd = -1;
    for (qsizetype i = 0; i < cut.size(); ++i) {
        const QChar c = cut.at(i);
        if (c != u'.' && c != u'!' && c != u'?')
            continue;
        qsizetype next = i + 1;
        // Steps over one closing quotation mark, so a full stop inside the quotes still ends a
        // sentence.
        if (next < cut.size() && isWalkClosingQuote(cut.at(next)))
            ++next;
        // Requires white space or the edge of the cut after the mark, so the dot in "3.16" does
        // not count. Later matches overwrite earlier ones, leaving the last.
        if (next == cut.size() || cut.at(next).isSpace())
            sentenceEnd = i;
    }
    // Dividing by 2.0 keeps the exact half: with a limit of 220 the mark must stand at index 110
    // or later. With no mark found, -1 fails the test.
    if (sentenceEnd >= maximum / 2.0)
        return cut.left(sentenceEnd + 1).trimmed();
    const qsizetype space = cut.lastIndexOf(u' ');
    // Falls back to the last space so no word is split; text without one is cut at the limit
    // itself. The ellipsis comes on top, so the result can be one character over the limit.
    const QString head = space > 0 ? cut.left(space) : cut;
    QString trimmed = head;
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    return trimmed + QChar(0x2026);
}

} // namespace lectorio
