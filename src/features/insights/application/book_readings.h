#pragma once

// The apparatus of one book: for chapters and verses, the places of variation
// with their base reading and alternatives, from the built-in (or pack)
// asset "assets/readings/<book>.json".

#include "utils/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct AltReading {
    // "–" or "-" alone: omitted; a leading "+": added; "": no transcribed text.
    QString text;
    QStringList witnesses;
    std::optional<QString> gloss;

    // Exactly an en dash or a hyphen-minus, untrimmed (an em dash is not).
    [[nodiscard]] bool isOmission() const;
};

struct VariationUnit {
    QString base;
    // Sigla of the base reading; "SBL" is implied in New Testament files.
    QStringList witnesses;
    QList<AltReading> alternatives;

    // Whether any alternative lists the siglum among its witnesses.
    [[nodiscard]] bool differsFor(const QString &siglum) const;
};

struct BookReadings {
    using VerseUnits = QMap<int, QList<VariationUnit>>;

    QString source;
    QMap<int, VerseUnits> units;

    [[nodiscard]] bool isNewTestament() const { return source == QLatin1String("sblgntapp"); }
    [[nodiscard]] bool isEmpty() const { return units.isEmpty(); }
    [[nodiscard]] QList<VariationUnit> unitsFor(int chapter, int verse) const;

    [[nodiscard]] static BookReadings empty() { return {}; }
    // One read per book for the process; a missing or invalid file gives
    // the empty readings, which stay.
    [[nodiscard]] static QCoro::Task<BookReadings> load(QString bookId);
    // Lenient: parts of the wrong shape are skipped.
    [[nodiscard]] static BookReadings fromJson(const Json &root);
    static void resetForTesting();
};

} // namespace lectorio
