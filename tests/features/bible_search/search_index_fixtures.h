/*
 * Builds search index input in memory: fixtureBookJson turns verse rows into a book's JSON, and
 * fixtureInput pairs such payloads with book entries.
 */
#pragma once

// Small translations for the search index: book files made from tables.

#include "features/bible_search/application/bible_search_index.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <utility>

namespace lectorio::test {

struct FixtureVerse {
    int chapter;
    int verse;
    QString text;
};

inline QByteArray fixtureBookJson(const QList<FixtureVerse> &verses)
{
    nlohmann::json chapters = nlohmann::json::array();
    for (const FixtureVerse &verse : verses) {
        // Compares with the last chapter only, so rows must be grouped by chapter: 1, 2, 1 would
        // give three chapters.
        if (chapters.empty() || chapters.back()["number"] != verse.chapter)
            chapters.push_back({{"number", verse.chapter}, {"verses", nlohmann::json::array()}});
        chapters.back()["verses"].push_back({{"number", verse.verse}, {"text", verse.text.toStdString()}});
    }
    return QByteArray::fromStdString(nlohmann::json{{"chapters", chapters}}.dump());
}

struct FixtureBook {
    QString id;
    QString testament;
    std::optional<QByteArray> payload;
};

inline BibleSearchIndexInput fixtureInput(const QString &translationId, const QList<FixtureBook> &books)
{
    BibleSearchIndexInput input{.translationId = translationId};
    for (const FixtureBook &book : books) {
        QString name = book.id;
        // The id must not be empty. "john" becomes "John"; an id that starts with a digit stays as
        // it is.
        name[0] = name[0].toUpper();
        input.books.append({book.id, name, book.testament});
        // Appended even when nullopt, so payloads and books keep matching positions.
        input.payloads.append(book.payload);
    }
    return input;
}

} // namespace lectorio::test
