/*
 * Turns the "words" objects of a reference envelope into typed lexemes and supplies their display
 * texts. The shared envelope reader gets two functions from here: one converts an object or
 * rejects it, the other builds the identity by which repeated words are recognised. Language names
 * are matched loosely on input but written in one fixed form inside that identity.
 */
#include "features/journal/domain/journal_lexeme.h"

#include "features/journal/domain/journal_envelope_fields.h"

namespace lectorio {
namespace {

// The language's name in the envelope and in a word's identity.
QString lexemeLanguageName(LexemeLanguage language)
{
    switch (language) {
    case LexemeLanguage::greek:
        return QStringLiteral("greek");
    case LexemeLanguage::hebrew:
        return QStringLiteral("hebrew");
    case LexemeLanguage::aramaic:
        return QStringLiteral("aramaic");
    case LexemeLanguage::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

// Compares in lower case, so "Greek" and "GREEK" both give greek; an empty or unlisted name gives
// unknown rather than an error.
LexemeLanguage lexemeLanguageFrom(const QString &text)
{
    const QString lower = text.toLower();
    for (LexemeLanguage language : {LexemeLanguage::greek, LexemeLanguage::hebrew, LexemeLanguage::aramaic})
        if (lower == lexemeLanguageName(language))
            return language;
    return LexemeLanguage::unknown;
}

std::optional<JournalLexeme> lexemeFromObject(const Json &object)
{
    JournalLexeme lexeme{.word = journalTrimmedText(object, "word"),
                         .language = lexemeLanguageFrom(json::optionalString(object, "language").value_or(QString())),
                         .ref = journalTrimmedText(object, "ref"),
                         .gloss = journalTrimmedText(object, "gloss"),
                         .timestamp = journalTruncatedInt(object, "timestamp")};
    // Only the word is required; an entry without language, ref, gloss or timestamp is still kept.
    if (lexeme.word.isEmpty())
        return std::nullopt;
    return lexeme;
}

} // namespace

QString lexemeLanguageLabel(LexemeLanguage language)
{
    switch (language) {
    case LexemeLanguage::greek:
        return QStringLiteral("Greek");
    case LexemeLanguage::hebrew:
        return QStringLiteral("Hebrew");
    case LexemeLanguage::aramaic:
        return QStringLiteral("Aramaic");
    case LexemeLanguage::unknown:
        break;
    }
    return {};
}

QString JournalLexeme::timestampLabel() const { return journalTimestampLabel(timestamp); }

QList<JournalLexeme> JournalLexeme::listFromEnvelope(const std::optional<QString> &references)
{
    // The language is part of the key, so the same spelling listed as Hebrew and as Aramaic stays
    // two entries.
    return readJournalEnvelopeList(references, "words", lexemeFromObject, [](const JournalLexeme &lexeme) {
        return lexeme.word.toLower() + QLatin1Char('|') + lexemeLanguageName(lexeme.language);
    });
}

} // namespace lectorio
