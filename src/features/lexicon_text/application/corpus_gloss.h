#pragma once

// The glosses of the tagged text: alternatives split at "/", notes in angle
// brackets dropped, words in square brackets marked as supplied.

#include <QList>
#include <QString>

namespace lectorio {

struct GlossSpan final {
    QString text;
    bool supplied = false;

    // The text, in square brackets when supplied.
    [[nodiscard]] QString toString() const
    {
        return supplied ? QLatin1Char('[') + text + QLatin1Char(']') : text;
    }
    friend bool operator==(const GlossSpan &, const GlossSpan &) = default;
};

struct CorpusGloss final {
    CorpusGloss() = delete;

    [[nodiscard]] static QList<GlossSpan> spans(const QString &gloss);
    // Not blank, and yet nothing to show (only notes).
    [[nodiscard]] static bool isUntranslated(const QString &gloss);
    // The spans' texts joined, without brackets.
    [[nodiscard]] static QString plain(const QString &gloss);
};

} // namespace lectorio
