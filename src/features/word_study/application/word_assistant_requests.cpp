/*
 * Turns a word selection or a word study into the label, description, summary, input hint and
 * first prompt of an assistant conversation. For a selection, selectionAssistantRequestFor gathers
 * the reference and verse text from the Bible service and passes plain strings on to
 * selectionAssistantRequest. For a word study, wordStudyNamesOf settles the word's names once, so
 * that the prompt and the summary name it alike. Missing data generally shortens the text instead
 * of failing: optional lines are left out when their value is empty.
 */
#include "features/word_study/application/word_assistant_requests.h"

#include "features/lexicon_text/application/lexicon_header_texts.h"
#include "services/bible/ai_safe_bible_text.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/translation_choice.h"

#include <QStringList>

#include <algorithm>

namespace lectorio {
namespace {

// A missing value and a blank one both come out as an empty string, so callers need a single
// isEmpty() test.
QString assistantTrimmed(const std::optional<QString> &text) { return text ? text->trimmed() : QString(); }

// The shown entry's field, else the result's entry's, else nothing.
QString entryFieldOf(const std::optional<LexiconEntryRecord> &shown, const std::optional<LexiconEntryRecord> &own,
                     std::optional<QString> LexiconEntryRecord::*field)
{
    // The fallback depends on the field being absent, not on its text: a present but empty field
    // of the shown entry is still the one returned.
    if (shown && (*shown).*field)
        return *((*shown).*field);
    if (own && (*own).*field)
        return *((*own).*field);
    return {};
}

// The word's names after trimming and fallback; an empty string means the name is not known.
struct WordStudyNames {
    QString word;
    QString transliteration;
    QString strong;
    QString language;
};

WordStudyNames wordStudyNamesOf(const WordStudyResult &result)
{
    const std::optional<LexiconEntryRecord> &entry = result.lexiconEntry;
    const QString lemma = entry ? assistantTrimmed(entry->lemma) : QString();
    // The entry's lemma wins over the word in the result; a blank lemma counts as none.
    return {.word = lemma.isEmpty() ? result.word : lemma,
            .transliteration = entry ? assistantTrimmed(entry->transliteration) : QString(),
            .strong = assistantTrimmed(result.strong),
            .language = result.language.trimmed()};
}

} // namespace

QString selectionReference(const BibleJsonService &text, const WordStudySelection &selection)
{
    // Starts from the book id, so the reference is still usable when the index is empty or cannot
    // be read.
    QString name = selection.book;
    try {
        const BibleIndex &index = text.getBibleIndex(selection.translationId);
        const auto found = std::find_if(index.books.cbegin(), index.books.cend(),
                                        [&selection](const auto &book) { return book.id == selection.book; });
        if (found != index.books.cend())
            name = found->name;
        else if (!index.books.isEmpty())
            name = index.books.constFirst().name;
    } catch (const std::exception &) {
    }
    return name + QLatin1Char(' ') + QString::number(selection.chapter) + QLatin1Char(':')
           + QString::number(selection.verse);
}

QString selectionPrompt(const QString &reference, const QString &text)
{
    // Without selected text the prompt asks about the whole passage. With text it also says that
    // the lexicon has no entry, which keeps the assistant from assuming one.
    if (text.isEmpty())
        return QStringLiteral("Exegete ") + reference
               + QStringLiteral(". Give me the passage in its context, what the key terms carry in the original, what "
                                "it teaches, and where I can read further.");
    return QStringLiteral("Exegete “") + text + QStringLiteral("” in ") + reference
           + QStringLiteral(". My lexicon has no entry for it, so start from the text: what the form is in the "
                            "original, its range of meaning, how the context fixes the sense here, how translations "
                            "differ, and which commentators or confessional statements to read on it.");
}

// Uses nothing but its arguments. The text is tested with isEmpty() and not trimmed here, so
// callers should pass it trimmed, as selectionAssistantRequestFor does.
VerseAssistantRequest selectionAssistantRequest(const QString &reference, const QString &text,
                                                const std::optional<QString> &verseText, const QString &aiLabel,
                                                const QString &provenance)
{
    QStringList summary;
    if (!text.isEmpty())
        summary << QStringLiteral("Selected text: ") + text;
    summary << QStringLiteral("Reference: ") + reference;
    // The verse is quoted under the label of its translation, so the assistant can tell whose
    // wording it is. Without a verse, the label is left out as well.
    if (verseText)
        summary << aiLabel + QStringLiteral(": \"") + *verseText + QLatin1Char('"');
    if (!provenance.isEmpty())
        summary << provenance;
    summary << QStringLiteral("No lexicon entry is available for the selected text, so the reader has no definition, "
                              "Strong's number, or usage data on screen.");
    // For the text "grace" in John 3:16 the label is "grace · John 3:16"; with no text it is just
    // the reference.
    return {.label = text.isEmpty() ? reference : text + QStringLiteral(" · ") + reference,
            .description = QStringLiteral("the word drawer for the selected text in ") + reference
                           + QStringLiteral(" in the Bible reader, opened on a word with no lexicon entry"),
            .summary = summary.join(QLatin1Char('\n')),
            .inputHint = text.isEmpty() ? QStringLiteral("Ask about ") + reference + QChar(0x2026)
                                        : QStringLiteral("Ask about “") + text + QStringLiteral("”…"),
            .prompt = selectionPrompt(reference, text)};
}

VerseAssistantRequest selectionAssistantRequestFor(const BibleJsonService &bible, const WordStudySelection &selection)
{
    const QString reference = selectionReference(bible, selection);
    const QString text = selection.word.trimmed();
    // The quoted verse comes from the translation resolved for AI use, which can differ from the
    // one being read. The reference above still takes its book name from the reader's translation.
    const QString aiTranslation = resolveAiTranslation(selection.translationId);
    std::optional<QString> verseText;
    try {
        // The lookup is synchronous, and a chapter it does not return simply leaves the verse out
        // of the request. An exception has the same effect, so the conversation can still open.
        if (const auto verses = bible.getChapterVersesSync(selection.book, selection.chapter, aiTranslation))
            for (const BibleVerseData &row : *verses)
                if (row.number == selection.verse) {
                    // A blank verse leaves verseText unset, which avoids a summary line with empty
                    // quotation marks.
                    if (const QString found = row.text.trimmed(); !found.isEmpty())
                        verseText = found;
                    break;
                }
    } catch (const std::exception &) {
    }
    return selectionAssistantRequest(reference, text, verseText, AiSafeBibleText::labelFor(selection.translationId),
                                     AiSafeBibleText::provenanceNote(selection.translationId));
}

QString wordStudyPrompt(const WordStudyResult &result)
{
    const WordStudyNames names = wordStudyNamesOf(result);
    // The parts are joined with spaces and the absent ones skipped. Given λόγος, logos, G3056 and
    // Greek, the sentence opens "Give me a concise study of the Greek word λόγος (logos) — G3056 —
    // its range of meaning".
    QStringList parts{names.word};
    if (!names.transliteration.isEmpty())
        parts << QLatin1Char('(') + names.transliteration + QLatin1Char(')');
    if (!names.strong.isEmpty())
        parts << QStringLiteral("— ") + names.strong;
    return QStringLiteral("Give me a concise study of the")
           + (names.language.isEmpty() ? QString() : QLatin1Char(' ') + names.language) + QStringLiteral(" word ")
           + parts.join(QLatin1Char(' '))
           + QStringLiteral(" — its range of meaning, how the intended sense is determined by context, and any notable "
                            "translation choices.");
}

// The names and counts come from the result, whereas definition, usage, etymology and source label
// prefer the shown entry. The request thus follows what the reader has on screen.
VerseAssistantRequest wordStudyAssistantRequest(const WordStudyResult &result,
                                                const std::optional<LexiconEntryRecord> &shown)
{
    const WordStudyNames names = wordStudyNamesOf(result);
    const std::optional<LexiconEntryRecord> &own = result.lexiconEntry;
    // Unlike the optional fields, the label is a plain string, so here emptiness is what triggers
    // the fallback to the result's own entry.
    QString sourceLabel = shown ? shown->sourceLabel : QString();
    if (sourceLabel.isEmpty() && own)
        sourceLabel = own->sourceLabel;
    sourceLabel = sourceLabel.trimmed();
    // Takes a pointer to member so that the three fields share one path: choose the entry, then
    // strip the lexicon's HTML, leaving plain text for the summary.
    const auto stripped = [&](std::optional<QString> LexiconEntryRecord::*field) {
        return LexiconHeaderTexts::_stripLexiconHtml(entryFieldOf(shown, own, field));
    };
    const QString definition = stripped(&LexiconEntryRecord::definition);
    const QString usage = stripped(&LexiconEntryRecord::usage);
    const QString etymology = stripped(&LexiconEntryRecord::etymology);
    QStringList renderings;
    // At most six renderings are listed, and a shorter list is taken whole. Nothing is sorted
    // here, so the order is the one the result arrives in.
    for (const WordRenderingStat &stat : result.renderings.mid(0, 6))
        renderings << stat.rendering + QStringLiteral(" (") + QString::number(stat.count) + QLatin1Char(')');

    QString description = QStringLiteral("the lexicon entry for “") + names.word + QStringLiteral("”");
    if (!names.transliteration.isEmpty())
        description += QStringLiteral(" [") + names.transliteration + QLatin1Char(']');
    if (!names.strong.isEmpty())
        description += QStringLiteral(", Strong's ") + names.strong;
    if (!names.language.isEmpty())
        description += QStringLiteral(", a ") + names.language + QStringLiteral(" word");

    QStringList summary;
    summary << QStringLiteral("Word: ") + names.word
                   + (names.transliteration.isEmpty() ? QString()
                                                      : QStringLiteral("  [") + names.transliteration + QLatin1Char(']'));
    if (!names.strong.isEmpty())
        summary << QStringLiteral("Strong's number: ") + names.strong;
    if (!names.language.isEmpty())
        summary << QStringLiteral("Language: ") + names.language;
    // The source label appears in parentheses only when there is one, giving either "Definition
    // (label): text" or "Definition: text".
    if (!definition.isEmpty())
        summary << QStringLiteral("Definition")
                       + (sourceLabel.isEmpty() ? QString() : QStringLiteral(" (") + sourceLabel + QLatin1Char(')'))
                       + QStringLiteral(": ") + definition;
    if (!usage.isEmpty())
        summary << QStringLiteral("Usage: ") + usage;
    if (!etymology.isEmpty())
        summary << QStringLiteral("Etymology: ") + etymology;
    // Written even when the count is 0, unlike the lines around it.
    summary << QStringLiteral("Occurs in ") + QString::number(result.totalOccurrences) + QStringLiteral(" verses.");
    if (!renderings.isEmpty())
        summary << QStringLiteral("Top renderings in ") + result.source + QStringLiteral(": ")
                       + renderings.join(QStringLiteral(", "));
    // With no word at all, the label falls back to the bare "Word Study" instead of ending in a
    // dangling separator.
    return {.label = names.word.isEmpty() ? QStringLiteral("Word Study") : QStringLiteral("Word Study · ") + names.word,
            .description = description,
            .summary = summary.join(QLatin1Char('\n')),
            .inputHint = QStringLiteral("Ask about this word…"),
            .prompt = wordStudyPrompt(result)};
}

} // namespace lectorio
