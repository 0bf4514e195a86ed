/*
 * Turns a decoded morphology record into readable English by joining the labels that are filled,
 * and makes copies of a record with another gender.
 */
#include "services/lexicon/parsed_morphology.h"

#include <initializer_list>

namespace lectorio {
namespace {

QString joinPresentLabels(std::initializer_list<const QString *> labels)
{
    QString out;
    for (const QString *label : labels) {
        if (label->isEmpty())
            continue;
        // The space goes in front of a kept label, so skipped ones leave no double or trailing
        // space.
        if (!out.isEmpty())
            out.append(QLatin1Char(' '));
        out.append(*label);
    }
    return out;
}

} // namespace

ParsedMorphology ParsedMorphology::withGender(const QString &label) const
{
    ParsedMorphology copy = *this;
    copy.gender = label;
    return copy;
}

QString ParsedMorphology::summary() const
{
    if (pos == MorphPos::verb) {
        const QString form = joinPresentLabels({&stem, &tense, &voice, &mood}).toLower();
        // A finite Hebrew verb says its gender too ("3rd person masculine singular").
        static const QString none;
        // Without a person, as in a participle, an empty label stands in for gender and is
        // skipped.
        const QString personNumber = joinPresentLabels({&person, person.isEmpty() ? &none : &gender, &number, &state});
        return personNumber.isEmpty() ? form : form + QStringLiteral(", ") + personNumber.toLower();
    }
    const QString features = joinPresentLabels({&grammaticalCase, &number, &gender, &state});
    // Joined features are lowercased, while kind comes back exactly as stored.
    return features.isEmpty() ? kind : features.toLower();
}

} // namespace lectorio
