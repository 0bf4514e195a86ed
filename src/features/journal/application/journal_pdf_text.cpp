#include "features/journal/application/journal_pdf_text.h"

#include "features/journal/application/journal_card_text.h"

#include <QRegularExpression>

namespace lectorio {

QString journalPdfFilename(const JournalEntry &entry)
{
    static const QRegularExpression kOthers(QStringLiteral("[^a-z0-9]+"));
    QString name = entry.title.toLower().replace(kOthers, QStringLiteral("-"));
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('-')))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("journal-entry");
    return name.left(40) + QStringLiteral(".pdf");
}

QString journalPdfFactsLine(const JournalEntry &entry)
{
    QStringList parts{JournalEntryKindMeta::label(entry.kind)};
    if (!entry.label.isEmpty())
        parts.append(entry.label);
    parts.append(journalCardDate(entry));
    return parts.join(QStringLiteral(" \u00b7 "));
}

QStringList journalPdfParagraphs(const QString &text)
{
    static const QRegularExpression kBreak(QStringLiteral("\\n\\s*\\n"));
    QStringList paragraphs;
    for (const QString &piece : text.split(kBreak)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            paragraphs.append(trimmed);
    }
    return paragraphs;
}

} // namespace lectorio
