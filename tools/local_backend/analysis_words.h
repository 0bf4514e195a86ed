#pragma once

// The word arithmetic behind the local backend's deterministic analyses:
// content words are runs of four or more letters outside a fixed stop list,
// compared ignoring case and quoted as spelt.

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio::local {

[[nodiscard]] QStringList contentWords(const QString &text);

// A word shared by two texts, as each spells it.
struct SharedWord {
    QString inFirst;
    QString inSecond;
};
// Each content word of `first` (once, in its order) that `second` also holds.
[[nodiscard]] QList<SharedWord> sharedWords(const QString &first, const QString &second);

// The text after the first " — ", or the whole text without one.
[[nodiscard]] QString afterDash(const QString &text);

// The words joined with ", ".
[[nodiscard]] QString wordList(const QStringList &words);

} // namespace lectorio::local
