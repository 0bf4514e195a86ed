#pragma once

// John 3:16 in the KJV and hand-made interpretive answers over it, for the
// synthesis board, loader and game tests.

#include "features/synthesis/application/synthesis_board.h"
#include "models/analysis/interpretive_weight.h"
#include "utils/json.h"

#include <QString>
#include <QStringList>

namespace lectorio::test {

inline const QString kJohn316Text = QStringLiteral(
    "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, "
    "but have everlasting life.");

// An answer of senses "key:percent" (label from the key) with one phrase
// "key=phrase" each, and optional tradition weights "tradition/key:percent".
inline Json synthesisAnswer(const QStringList &senses, const QStringList &phrases, const QStringList &traditions = {})
{
    Json answer{{"primary_reading", "For God so loved the world"}, {"senses", Json::array()},
                {"highlights", Json::array()}, {"traditions", Json::object()}};
    for (const QString &sense : senses) {
        const QStringList parts = sense.split(u':');
        QString label = parts.at(0);
        label[0] = label.at(0).toUpper();
        answer["senses"].push_back(
            Json{{"key", parts.at(0).toStdString()}, {"label", label.toStdString()}, {"percent", parts.at(1).toInt()}});
    }
    for (const QString &phrase : phrases) {
        const qsizetype eq = phrase.indexOf(u'=');
        answer["highlights"].push_back(
            Json{{"text", phrase.mid(eq + 1).toStdString()}, {"sense", phrase.left(eq).toStdString()}});
    }
    for (const QString &weight : traditions) {
        const QStringList parts = weight.split(u'/');
        const QStringList value = parts.at(1).split(u':');
        answer["traditions"][parts.at(0).toStdString()][value.at(0).toStdString()] = value.at(1).toInt();
    }
    return answer;
}

// "key:percent" of each board sense, in order.
inline QStringList boardText(const QList<DevotionalSenseItem> &senses)
{
    QStringList text;
    for (const DevotionalSenseItem &sense : senses)
        text << sense.key + u':' + QString::number(sense.percent);
    return text;
}

inline QList<DevotionalSenseItem> threeJohnSenses()
{
    return {{QStringLiteral("literal"), QStringLiteral("Literal"), 60},
            {QStringLiteral("typological"), QStringLiteral("Typological"), 25},
            {QStringLiteral("symbolic"), QStringLiteral("Symbolic"), 15}};
}

} // namespace lectorio::test
