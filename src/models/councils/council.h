#pragma once

#include "models/councils/council_canon.h"
#include "models/councils/council_document.h"

#include <QList>
#include <QStringList>

namespace lectorio {

enum class CouncilReceptionStance { full, partial, rejected };

// The exact value name, else partial.
[[nodiscard]] CouncilReceptionStance parseCouncilReceptionStance(const std::optional<QString> &name);
// "CouncilReceptionStance." and the value's name.
[[nodiscard]] QString toString(CouncilReceptionStance stance);

// A key word of a council's definitions.
struct CouncilTerm {
    QString gr;
    QString tr;
    QString en;
    std::optional<QString> strong; // none: "not in NT"
    QString note;

    [[nodiscard]] static CouncilTerm fromJson(const Json &object);
};

// A person at the council.
struct CouncilFigure {
    QString authorId;
    QString name;
    QString role;
    std::optional<QString> letterSlug;

    [[nodiscard]] static CouncilFigure fromJson(const Json &object);
    [[nodiscard]] std::optional<QString> routeFor(bool theologianPageExists) const;
    // Initials of the first and last capitalised words, or "?".
    [[nodiscard]] QString monogram() const;
};

struct CouncilAftermath {
    struct Communion {
        QString name;
        bool received = false;
    };
    QString split;
    QString language;
    QList<Communion> communions;

    [[nodiscard]] static CouncilAftermath fromJson(const Json &object);
};

// One church council as the built-in councils index describes it.
struct Council {
    QString id;
    QString numeral;
    int ordinal = 0;
    QString name;
    int year = 0;
    QString yearLabel;
    QString city;
    QString convener;
    QString bishops;
    QString question;
    QString ruling;
    QString rulingPull;
    QStringList condemned;
    QString condemnedGloss;
    int canons = 0;
    QString canonsNote;
    QList<CouncilCanon> canonHighlights;
    std::optional<QString> canonsSuppliedNote;
    QList<CouncilTerm> terms;
    QList<CouncilDocument> documents;
    QList<CouncilFigure> figures;
    CouncilAftermath after;
    QStringList topicIds;
    QString reception;
    CouncilReceptionStance receptionStance = CouncilReceptionStance::partial;
    bool hidden = false;

    // Lenient: missing keys take defaults, non-object list elements are
    // skipped, a wrong type throws JsonError.
    [[nodiscard]] static Council fromJson(const Json &object);

    [[nodiscard]] QList<CouncilDocument> availableDocuments() const;
    [[nodiscard]] QList<CouncilDocument> pendingDocuments() const;
    [[nodiscard]] QString whereAndWhen() const;
};

} // namespace lectorio
