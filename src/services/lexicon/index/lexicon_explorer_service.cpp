/*
 * Brings Strong's numbers into one padded form and uses that form as the key for everything a
 * dossier gathers. The dossier normalises first, then awaits the lexeme index and the lexicon
 * entry one after the other, and last derives the statistics from the index. The class holds no
 * state of its own, so its calls need no order.
 */
#include "services/lexicon/index/lexicon_explorer_service.h"

#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/lexicon_service.h"

#include <QRegularExpression>

namespace lectorio {
namespace {

constexpr int kStrongDigits = 4;

} // namespace

LexiconExplorerService &LexiconExplorerService::instance()
{
    static LexiconExplorerService service;
    return service;
}

QString LexiconExplorerService::normalizeStrong(const QString &text, const QString &fallbackPrefix)
{
    static const QRegularExpression pattern(QStringLiteral("^([GH]?)(\\d{1,5})$"));
    QString compact = text.trimmed().toUpper();
    // Trimming reaches only the ends; this removes the inner spaces that the anchored pattern
    // would refuse, as in "G 26".
    compact.removeIf([](QChar c) { return c.isSpace(); });
    if (compact.isEmpty())
        return {};
    const QRegularExpressionMatch match = pattern.match(compact);
    if (!match.hasMatch())
        return {};
    bool ok = false;
    const int digits = match.captured(2).toInt(&ok);
    if (!ok)
        return {};
    const QString prefix = match.captured(1).isEmpty() ? fallbackPrefix : match.captured(1);
    // Going through the integer drops surplus zeros before padding, so "26", "026" and "00026" all
    // give "G0026". Four is a minimum width: "12345" keeps its five digits.
    return prefix + QStringLiteral("%1").arg(digits, kStrongDigits, 10, QLatin1Char('0'));
}

QString LexiconExplorerService::displayStrong(const QString &strong)
{
    // The last group needs one digit, so the zeros before it give one back when there is nothing
    // else: "H0000" is shown as "H0".
    static const QRegularExpression pattern(QStringLiteral("^([GH])0*(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(strong);
    return match.hasMatch() ? match.captured(1) + match.captured(2) : strong;
}

std::optional<QString> LexiconExplorerService::routeForWordStudy(bool fromLatinSource, const std::optional<QString> &strong)
{
    if (fromLatinSource || !strong || strong->trimmed().isEmpty())
        return std::nullopt;
    // No fallback is passed, so a bare number is taken as Greek: "430" opens "G0430".
    const QString normalized = normalizeStrong(*strong);
    return normalized.isEmpty() ? std::nullopt : std::optional<QString>(normalized);
}

QCoro::Task<LexemeDossier> LexiconExplorerService::dossier(QString strong, QStringList preferredSourceIds)
{
    const QString normalized = normalizeStrong(strong);
    // A text that is no number comes back as it was given, with neither the index nor the lexicon
    // asked.
    if (normalized.isEmpty())
        co_return LexemeDossier{.strong = strong};
    QCoro::Task<LexemeIndexPtr> loadingIndex = LexemeIndex::load();
    const LexemeIndexPtr index = co_await std::move(loadingIndex);
    QCoro::Task<std::optional<LexiconEntryRecord>> lookingUp =
        LexiconService::instance().lookupByStrong(normalized, preferredSourceIds);
    std::optional<LexiconEntryRecord> entry = co_await std::move(lookingUp);
    LexemeDossier dossier{.strong = normalized, .entry = std::move(entry)};
    // Both the corpus and the record may be missing; the dossier then keeps its default stats and
    // still carries whatever entry was found.
    const LexemeCorpus *corpus = index->corpusFor(normalized);
    if (const LexemeRecord *record = corpus ? corpus->record(normalized) : nullptr)
        dossier.stats = LexemeStats::from(*corpus, *record);
    co_return dossier;
}

} // namespace lectorio
