#pragma once

// The witness map of one verse: the verse at the centre, a hub per variation
// unit, each unit's readings (base first) around it, and every apparatus
// witness joined to the readings it carries.

#include "features/insights/application/book_readings.h"
#include "features/insights/application/edition_verse_english.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct EditionVersePayload {
    QString reference;
    QString verseText;
    QString baseLabel;
    int unitCount = 0;
    // In witness order.
    QStringList witnesses;
};

struct EditionUnitPayload {
    int index = 0;
    VariationUnit unit;
    QStringList readingIds;
    std::optional<QString> verdict;
};

struct EditionReadingPayload {
    int unitIndex = 0;
    QString text;
    QString baseText;
    bool isBase = false;
    QStringList witnesses;
    std::optional<QString> english;

    [[nodiscard]] bool isOmission() const { return text == QStringLiteral("\u2013") || text == QStringLiteral("-"); }
    [[nodiscard]] bool isAddition() const { return text.startsWith(QLatin1Char('+')); }
};

struct EditionWitnessPayload {
    QString siglum;
    QStringList readingIds;
    int baseCount = 0;
    int unitCount = 0;
};

// The text cut at a word before `max` characters (or hard at `max` when the
// last word break is early), trailing punctuation dropped, with "…".
[[nodiscard]] QString editionPillLabel(const QString &text, int max = 22);
// "omitted", "adds …", the reading itself, or "reads differently" for none.
[[nodiscard]] QString editionReadingDisplay(const QString &reading);

struct EditionVerseOrbitInput {
    QString baseLabel;
    int chapter = 0;
    int verse = 0;
    QString reference;
    QString verseText;
    QList<VariationUnit> units;
    // The verse's English, when it has any.
    std::optional<EditionVerseEnglish> english;
    QList<quint32> unitPalette;
    // The readings come from the SBLGNT apparatus: "SBL" carries every base reading.
    bool sblBase = false;
    quint32 witnessColor = 0;
};

// Built and laid out, seeded from the verse so that it is placed alike every time.
[[nodiscard]] OrbitGraph buildEditionVerseOrbit(const EditionVerseOrbitInput &input);

} // namespace lectorio
