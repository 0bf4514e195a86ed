#pragma once

#include "models/bible/bible_reference.h"

#include <QList>
#include <QString>

namespace lectorio {

// One verse as saved inside a passage.
struct BibleVerse final {
    // The passage id, a hyphen and the verse number.
    QString id;
    BibleReference reference;
    QString text;

    [[nodiscard]] static BibleVerse fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const BibleVerse &, const BibleVerse &) = default;
};

// A saved passage: the anchor of notes, links, passage markups and passage topics.
struct BiblePassage final {
    // Book id, chapter and verse or verse range joined by underscores ("romans_8_28-30").
    QString id;
    BibleReference reference;
    QString text;
    QList<BibleVerse> verses;
    QString translationId = QStringLiteral("kjv");

    [[nodiscard]] static BiblePassage fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const BiblePassage &, const BiblePassage &) = default;
};

} // namespace lectorio

// Lists of these grow by moving memory, not element by element.
Q_DECLARE_TYPEINFO(lectorio::BibleVerse, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(lectorio::BiblePassage, Q_RELOCATABLE_TYPE);
