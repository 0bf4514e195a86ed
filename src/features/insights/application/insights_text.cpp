/*
 * Builds keys, labels and grouped numbers from the arguments alone, with no shared state.
 */
#include "features/insights/application/insights_text.h"

#include "models/study/topic.h"

#include <QStringList>

namespace lectorio {

QString witnessesKey(const QString &bookId, int chapter, const QString &translationId, const QList<int> &verses)
{
    QStringList numbers;
    for (int verse : verses)
        numbers.push_back(QString::number(verse));
    return QStringList{bookId, QString::number(chapter), numbers.join(QLatin1Char(',')), translationId}.join(QLatin1Char('|'));
}

namespace {

QString capitalisedPieces(const QString &text)
{
    // Skipping empty pieces guarantees that piece[0] exists below; an id of only "-" gives an
    // empty label.
    QStringList pieces = text.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    for (QString &piece : pieces)
        piece[0] = piece[0].toUpper();
    return pieces.join(QLatin1Char(' '));
}

} // namespace

QString topicLabelFrom(const QList<Topic> &topics, const QString &topicId)
{
    for (const Topic &topic : topics)
        if (topic.id == topicId)
            return topic.name;
    return capitalisedPieces(topicId);
}

QString insightsTitleCase(const QString &bookId) { return capitalisedPieces(bookId); }

QString grouped(qint64 value)
{
    // Negated as unsigned, because the smallest qint64 has no positive counterpart.
    const QString digits = QString::number(value < 0 ? 0 - quint64(value) : quint64(value));
    QString result;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in "1234567" at i = 1
        // with six left and at i = 4 with three.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += QLatin1Char(',');
        result += digits[i];
    }
    return value < 0 ? QLatin1Char('-') + result : result;
}

} // namespace lectorio
