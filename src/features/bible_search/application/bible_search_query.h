#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// The search field's text as the search reads it: its normal words and
// whether the exact phrase was asked for (the text wrapped in double quotes).
struct BibleSearchQuery final {
    QString raw;
    QStringList words;
    bool quoted = false;

    [[nodiscard]] static BibleSearchQuery parse(const QString &text);

    [[nodiscard]] bool isEmpty() const { return words.isEmpty(); }
    // Equal keys give equal local answers: "q:" + words for a quoted query.
    [[nodiscard]] QString key() const;
    // " strait gate": a leading space, the words; none under two words.
    [[nodiscard]] std::optional<QString> phrase() const;
    // raw without any straight or curly double quote, trimmed.
    [[nodiscard]] QString unquoted() const;
    // What the online service is sent: one word as its stem and "*", else unquoted.
    [[nodiscard]] QString onlineText() const;

    friend bool operator==(const BibleSearchQuery &, const BibleSearchQuery &) = default;
};

} // namespace lectorio
