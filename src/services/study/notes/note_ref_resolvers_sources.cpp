/*
 * Builds the embed blocks for commentary comments, letters and hymns from records the caller
 * already holds. Only a letter needs a further load, for its body, so only that resolver is a
 * coroutine. Letters and hymns share one layout through titledEmbed, while commentary has its own
 * label, reference fields and longer snapshot limit.
 */
#include "services/study/notes/note_ref_resolvers_sources.h"

#include "services/study/notes/note_ref_resolvers.h"
#include "services/letters/letter_body_source.h"

#include <QStringList>

namespace lectorio {
namespace {

// Title, and " — " and the author when there is one; "author" only then.
NoteBlock titledEmbed(NoteEmbedSource source, const QString &id, const QString &title, const QString &author,
                      const QString &snapshot)
{
    NoteBlock block;
    block.isEmbed = true;
    block.source = source;
    block.ref = Json::object();
    block.ref["id"] = id;
    block.ref["title"] = title;
    if (!author.isEmpty())
        block.ref["author"] = author;
    block.label = author.isEmpty() ? title : title + QStringLiteral(" \u2014 ") + author;
    // Clamping trims the ends but keeps inner line breaks, so the lines of a hymn stay apart.
    block.snapshot = clampSnapshot(snapshot, kNoteSnapshotLimit);
    return block;
}

// Joins the paragraphs of all sections, in order, into one line. White space is collapsed before
// titledEmbed clamps the text, so runs of blanks do not use up the limit.
QString bodyText(const LetterBody &body)
{
    QStringList paragraphs;
    for (const LetterSection &section : body.sections)
        paragraphs.append(section.paragraphs);
    return collapseWhiteSpace(paragraphs.join(QLatin1Char(' ')));
}

} // namespace

NoteBlock resolveCommentaryEmbed(const CommentaryEntry &entry, const QString &bookLabel)
{
    // A blank work counts as none, which keeps empty brackets out of the label: "Author on John
    // 3:16" instead of "Author () on John 3:16".
    const QString work = entry.work ? entry.work->trimmed() : QString();
    const QString verse = QStringLiteral("%1 %2:%3").arg(bookLabel).arg(entry.chapter).arg(entry.verse);
    NoteBlock block;
    block.isEmbed = true;
    block.source = NoteEmbedSource::commentary;
    block.label = work.isEmpty() ? entry.author + QStringLiteral(" on ") + verse
                                 : entry.author + QStringLiteral(" (") + work + QStringLiteral(") on ") + verse;
    block.ref = Json::object();
    block.ref["id"] = entry.id;
    block.ref["author"] = entry.author;
    // The reference keeps the entry's own book name; the caller's bookLabel appears only in the
    // label.
    block.ref["book"] = entry.bookName;
    block.ref["chapter"] = entry.chapter;
    block.ref["verse"] = entry.verse;
    block.snapshot = clampSnapshot(entry.text, kCommentarySnapshotLimit);
    return block;
}

// The letter is copied into the coroutine, since its title and author are read after the body has
// loaded.
QCoro::Task<NoteBlock> resolveLetterEmbed(Letter letter, LetterBodySource &bodies)
{
    QString text;
    try {
        const std::optional<LetterBody> body = co_await bodies.loadBody(letter);
        if (body)
            text = bodyText(*body);
    } catch (const std::exception &) {
        // The card keeps an empty snapshot.
    }
    // A blank short title falls back to the full title.
    const QString title = letter.shortTitle && !letter.shortTitle->trimmed().isEmpty() ? *letter.shortTitle : letter.title;
    co_return titledEmbed(NoteEmbedSource::letter, letter.id, title, letter.author.trimmed(), text);
}

NoteBlock resolveHymnEmbed(const Hymn &hymn)
{
    return titledEmbed(NoteEmbedSource::hymn, hymn.id, hymn.title, hymn.author ? hymn.author->trimmed() : QString(),
                       hymn.lyrics.value_or(QString()));
}

} // namespace lectorio
