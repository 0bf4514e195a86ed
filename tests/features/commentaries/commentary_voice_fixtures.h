/*
 * Builds one commentary entry on Genesis 1 with usable defaults, so that a test spells out just
 * the fields it is about.
 */
#pragma once

#include "models/commentary/commentary.h"

#include <QString>

#include <optional>

namespace lectorio::commentary_fixtures {

inline CommentaryEntry entry(QString author, CommentaryCategory category = CommentaryCategory::puritans,
                             std::optional<QString> work = std::nullopt, int verse = 1, QString text = QStringLiteral("Remark."))
{
    CommentaryEntry made;
    // The id is put together first, because author is moved from on the next line and must not be
    // read after that.
    made.id = author + QStringLiteral("-Genesis-1-") + QString::number(verse);
    made.author = std::move(author);
    made.category = category;
    made.work = std::move(work);
    made.text = std::move(text);
    made.bookName = QStringLiteral("Genesis");
    made.chapter = 1;
    made.verse = verse;
    return made;
}

} // namespace lectorio::commentary_fixtures
