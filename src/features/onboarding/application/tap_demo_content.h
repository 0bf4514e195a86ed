#pragma once

// The Bible tour's fixed sample: John 3:16 in the King James wording as
// tokens, and the demo lexicon of its six underlined words. These are the
// demo's own numbers, not the Strong's index's.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct DemoVerseToken {
    QString text;               // as shown, with its punctuation
    std::optional<QString> key; // a lexicon key: underlined and tappable
};

struct DemoRendering {
    quint32 argb = 0; // the colour of its place in the list
    QString text;
    int count = 0;
};

struct DemoLexEntry {
    QString word; // as the panel header shows it
    QString lemma;
    QString transliteration;
    QString strongs;
    QString gloss;
    int occurrences = 0;
    QList<DemoRendering> renderings; // largest count first
};

// The 25 tokens of the verse, in order.
[[nodiscard]] const QList<DemoVerseToken> &demoVerseTokens();
// The entry of a token's key; every key of the tokens has one.
[[nodiscard]] const DemoLexEntry &demoLexEntry(const QString &key);
// "love", "atonement", "grace", "faith".
[[nodiscard]] const QStringList &demoVerseTopics();

} // namespace lectorio
