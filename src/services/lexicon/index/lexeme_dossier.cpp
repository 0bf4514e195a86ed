/*
 * Answers display questions about a lexeme from its entry and its statistics, either of which may
 * be absent. Missing data gives an empty string, except for the headword, which falls back step by
 * step to the number.
 */
#include "services/lexicon/index/lexeme_dossier.h"

#include "services/lexicon/index/lexicon_explorer_service.h"

namespace lectorio {
namespace {

// The member pointer names the field to read. No entry, an unset field and a field of blanks all
// give the same empty string, so callers need test just isEmpty().
QString dossierEntryText(const std::optional<LexiconEntryRecord> &entry, std::optional<QString> LexiconEntryRecord::*field)
{
    return entry && (*entry.*field) ? (*entry.*field)->trimmed() : QString();
}

} // namespace

bool LexemeDossier::isHebrew() const { return strong.startsWith(QLatin1Char('H')); }

QString LexemeDossier::displayStrong() const { return LexiconExplorerService::displayStrong(strong); }

QString LexemeDossier::languageLabel() const { return isHebrew() ? QStringLiteral("Hebrew") : QStringLiteral("Greek"); }

QString LexemeDossier::headword() const
{
    if (const QString lemma = dossierEntryText(entry, &LexiconEntryRecord::lemma); !lemma.isEmpty())
        return lemma;
    // The forms may be empty even when statistics exist, and front() needs at least one.
    if (stats && !stats->record.forms.isEmpty())
        return stats->record.forms.front().form;
    return strong;
}

QString LexemeDossier::transliteration() const { return dossierEntryText(entry, &LexiconEntryRecord::transliteration); }

QString LexemeDossier::gloss() const { return dossierEntryText(entry, &LexiconEntryRecord::gloss); }

QString LexemeDossier::pronunciation() const { return dossierEntryText(entry, &LexiconEntryRecord::pronunciation); }

} // namespace lectorio
