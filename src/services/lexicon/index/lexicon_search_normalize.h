#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace lectorio {

// Latin replacements for the characters of typed transliterations that are
// not a–z ("á" → "a"), as the finder index ships them.
using FinderFoldTable = QHash<QString, QString>;

// Turns a typed query into the finder index's key form and tells how a
// query is to be read.
struct LexiconSearchNormalize final {
    // The script key when the query holds Greek or Hebrew script, else the
    // transliteration key.
    [[nodiscard]] static QString query(QStringView text, const FinderFoldTable &fold);
    // Lower-case a–z only: other characters through the fold table or
    // dropped; "kh" and then "ch" become "h".
    [[nodiscard]] static QString translit(QStringView text, const FinderFoldTable &fold);
    // Unaccented Greek letters, or Hebrew consonants with final letters made medial.
    [[nodiscard]] static QString script(QStringView text);

    [[nodiscard]] static bool hasHebrew(QStringView text);
    [[nodiscard]] static bool hasGreek(QStringView text);
    [[nodiscard]] static bool hasOriginalScript(QStringView text);
    // Not empty, no Greek or Hebrew script and at least one Latin letter.
    [[nodiscard]] static bool looksEnglish(QStringView text);
};

} // namespace lectorio
