/*
 * Builds the list of Bible passages for a journal entry and writes the envelope such lists are
 * later read from. The envelope is tried first; when it can't be read or yields no passage, the
 * Bible embeds of the note document are used instead. Both routes drop repeated passages by the
 * same key and keep the first one, so list order follows the source. JSON errors in the envelope
 * end in that fallback, whereas errors in an embed's values reach the caller.
 */
#include "features/journal/domain/journal_reference.h"

#include "features/journal/domain/journal_envelope_fields.h"
#include "services/study/notes/note_document.h"
#include "services/bible/bible_reference_parser.h"

#include <QRegularExpression>
#include <QSet>

namespace lectorio {
namespace {

// The match is exact and case-sensitive; a missing type arrives here as an empty text and ends as
// other.
ReferenceKind referenceKindFromType(const QString &type)
{
    if (type == QLatin1String("quoted"))
        return ReferenceKind::quoted;
    if (type == QLatin1String("referenced"))
        return ReferenceKind::referenced;
    if (type == QLatin1String("turn_to"))
        return ReferenceKind::turnTo;
    if (type == QLatin1String("suggested"))
        return ReferenceKind::suggested;
    return ReferenceKind::other;
}

Json envelopeArray(const QList<Json> &objects)
{
    Json out = Json::array();
    for (const Json &object : objects)
        out.push_back(object);
    return out;
}

// A Bible embed's passage; none when its book or first verses are missing.
std::optional<JournalReference> referenceFromBibleEmbed(const NoteBlock &block)
{
    const Json &ref = block.ref;
    if (!ref.is_object())
        return std::nullopt;
    // An absent book id becomes empty, so the check below treats absent and empty alike.
    const QString bookId = json::optionalString(ref, "bookId").value_or(QString());
    const std::optional<int> chapter = journalTruncatedInt(ref, "chapter");
    const std::optional<int> verseStart = journalTruncatedInt(ref, "verseStart");
    const std::optional<int> verseEnd = journalTruncatedInt(ref, "verseEnd");
    if (bookId.isEmpty() || !chapter || !verseStart)
        return std::nullopt;
    // Without an end verse the passage is the single start verse: start 16 and no end gives 16 to
    // 16. Kind, gloss and timestamp keep their defaults, since an embed supplies none of them.
    return JournalReference{.bookId = bookId,
                            .chapter = *chapter,
                            .verseStart = *verseStart,
                            .verseEnd = verseEnd.value_or(*verseStart),
                            .label = block.label,
                            .snapshot = block.snapshot};
}

} // namespace

// Label, kind and gloss are left out, so two mentions of the same verses with different glosses
// count as one passage.
QString JournalReference::key() const
{
    return QStringLiteral("%1|%2|%3|%4").arg(bookId).arg(chapter).arg(verseStart).arg(verseEnd);
}

QString JournalReference::shortLabel() const
{
    // The cut must be at least 1, so a label that starts with " (" is returned whole instead of
    // becoming empty.
    const qsizetype cut = label.lastIndexOf(QLatin1String(" ("));
    return cut >= 1 ? label.left(cut) : label;
}

QString JournalReference::bookName() const
{
    // Anchored at the end, so the leading number of "1 John 4:7-8" survives while " 4:7-8" goes.
    // Both a hyphen and an en dash may join the verses, and a label without a colon, such as
    // "Psalm 23", is left unchanged.
    static const QRegularExpression chapterAndVerse(QStringLiteral("\\s+\\d+:\\d+(?:[-\u2013]\\d+)?$"));
    QString name = shortLabel();
    name.remove(chapterAndVerse);
    return name.trimmed();
}

QString JournalReference::detail() const { return gloss.isEmpty() ? snapshot : gloss; }

QString JournalReference::timestampLabel() const { return journalTimestampLabel(timestamp); }

std::optional<QString> JournalReference::encodeEnvelope(const QString &mainText, const QList<Json> &references,
                                                        const QList<Json> &citations, const QList<Json> &topics,
                                                        const QList<Json> &words)
{
    // The main text alone doesn't justify an envelope; one of the lists must have an object.
    if (references.isEmpty() && citations.isEmpty() && topics.isEmpty() && words.isEmpty())
        return std::nullopt;
    Json envelope = Json::object();
    envelope["mainText"] = mainText;
    // Written even when empty, for instance when only topics exist, unlike the three optional
    // lists that follow.
    envelope["items"] = envelopeArray(references);
    if (!citations.isEmpty())
        envelope["citations"] = envelopeArray(citations);
    if (!words.isEmpty())
        envelope["words"] = envelopeArray(words);
    if (!topics.isEmpty())
        envelope["topics"] = envelopeArray(topics);
    return json::dump(envelope);
}

QList<JournalReference> JournalReference::fromNoteContent(const std::optional<QString> &content)
{
    if (!content || content->trimmed().isEmpty())
        return {};
    QList<JournalReference> passages;
    QSet<QString> seen;
    for (const NoteBlock &block : NoteDocument::decode(*content).blocks) {
        // Text blocks, embeds that couldn't be read and embeds from other sources carry no passage
        // to collect.
        if (!block.isEmbed || block.unreadable || block.source != NoteEmbedSource::bible)
            continue;
        std::optional<JournalReference> passage = referenceFromBibleEmbed(block);
        if (!passage || seen.contains(passage->key()))
            continue;
        // The key is recorded before the move, because the passage may no longer hold its book id
        // afterwards.
        seen.insert(passage->key());
        passages.push_back(std::move(*passage));
    }
    return passages;
}

std::optional<JournalReference> JournalReference::_fromItem(const Json &item)
{
    // The fields are read before the reference is parsed, so a value of the wrong type throws even
    // when "ref" wouldn't parse.
    const QString ref = journalTrimmedText(item, "ref");
    const std::optional<QString> typeText = json::optionalString(item, "type");
    const QString gloss = journalTrimmedText(item, "gloss");
    const std::optional<int> timestamp = journalTruncatedInt(item, "timestamp");
    const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(ref);
    if (!parsed)
        return std::nullopt;
    return JournalReference{.bookId = parsed->bookId,
                            .chapter = parsed->chapter,
                            .verseStart = parsed->verseStart,
                            .verseEnd = parsed->verseEnd,
                            .label = ref,
                            .kind = referenceKindFromType(typeText.value_or(QString())),
                            .gloss = gloss,
                            .timestamp = timestamp};
}

JournalReferenceSet JournalReferenceSet::forEntry(const std::optional<QString> &content,
                                                  const std::optional<QString> &references)
{
    // An envelope with a main reference but no readable items also falls through, and its main
    // reference is then not used.
    if (std::optional<JournalReferenceSet> envelope = _fromEnvelope(references); envelope && !envelope->items.isEmpty())
        return std::move(*envelope);
    return JournalReferenceSet{.items = JournalReference::fromNoteContent(content)};
}

std::optional<JournalReferenceSet> JournalReferenceSet::_fromEnvelope(const std::optional<QString> &references)
{
    // One wrongly typed value in an item gives up the whole envelope, not just that item; forEntry
    // then turns to the note content.
    try {
        const std::optional<Json> envelope = parseJournalEnvelope(references);
        if (!envelope)
            return std::nullopt;
        JournalReferenceSet set;
        QSet<QString> seen;
        if (const auto items = envelope->find("items"); items != envelope->end() && items->is_array()) {
            for (const Json &item : *items) {
                if (!item.is_object())
                    continue;
                // An item whose text is no Bible reference is skipped and doesn't affect the
                // others.
                std::optional<JournalReference> reference = JournalReference::_fromItem(item);
                if (!reference || seen.contains(reference->key()))
                    continue;
                seen.insert(reference->key());
                set.items.push_back(std::move(*reference));
            }
        }
        const QString mainText = journalTrimmedText(*envelope, "mainText");
        // Wrapping the text in a one-key object sends it through the same parsing as the items.
        // The main reference isn't checked against the seen keys, so it may equal an item; if it
        // doesn't parse, main stays none.
        if (!mainText.isEmpty())
            set.main = JournalReference::_fromItem(Json{{"ref", mainText.toStdString()}});
        return set;
    } catch (const JsonError &) {
        return std::nullopt;
    }
}

} // namespace lectorio
