#include "services/word_study/word_study_service.h"

namespace lectorio {
namespace {

QString trimmedLeft(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i);
}

} // namespace

std::pair<QString, std::optional<QString>> WordStudyService::splitSuperscription(const QString &text)
{
    const QString rest = trimmedLeft(text);
    if (!rest.startsWith(QLatin1Char('[')))
        return {text, std::nullopt};
    const qsizetype close = rest.indexOf(QLatin1Char(']'));
    if (close < 0)
        return {text, std::nullopt};
    const QString superscription = rest.mid(1, close - 1).trimmed();
    const QString body = trimmedLeft(rest.mid(close + 1));
    if (superscription.isEmpty() || body.isEmpty())
        return {text, std::nullopt};
    return {body, superscription};
}

} // namespace lectorio
