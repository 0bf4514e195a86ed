/*
 * Converts an interpretive answer between JSON and its result type, and prepares the rows and
 * tradition keys that views list. Reading accepts two forms, told apart by whether "senses" is a
 * list or an object, and brings both into one structure, so writing needs a single form. The
 * senses are read first, because highlights and the current form's traditions are filtered against
 * their keys. Percentages from either form pass through one conversion that keeps them within 0 to
 * 100.
 */
#include "models/analysis/interpretive_weight.h"

#include "models/analysis/analysis_json_fields.h"

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {


// Keeps an absent field apart as nullptr, which percentOf takes as 0.
const Json *senseFieldAt(const Json &object, std::string_view key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Changes the first letter only: "poetic" gives "Poetic", and an underscore in a key would stay.
QString labelFromKey(const QString &key) { return key.left(1).toUpper() + key.mid(1); }

bool hasSense(const QList<SenseWeight> &senses, const QString &key)
{
    return std::any_of(senses.begin(), senses.end(), [&key](const SenseWeight &sense) { return sense.key == key; });
}

// An entry without a key is dropped, since traditions and highlights refer to senses by key.
// Entries that are no objects are passed over, but a key, label or note of another type than text
// throws and ends the whole reading. Repeated keys are kept.
QList<SenseWeight> currentSenses(const Json &list)
{
    QList<SenseWeight> senses;
    for (const Json &entry : list) {
        if (!entry.is_object())
            continue;
        SenseWeight sense;
        sense.key = analysis_json::trimmedText(entry, "key");
        if (sense.key.isEmpty())
            continue;
        sense.label = analysis_json::trimmedText(entry, "label");
        if (sense.label.isEmpty())
            sense.label = labelFromKey(sense.key);
        sense.percent = interpretive_weight_json::percentOf(senseFieldAt(entry, "percent"));
        sense.note = analysis_json::trimmedText(entry, "note");
        senses.append(std::move(sense));
    }
    return senses;
}

QList<SenseWeight> legacySenses(const Json &object)
{
    QList<SenseWeight> senses;
    // Walking the table instead of the answer fixes the order of the senses, supplies their labels
    // and ignores keys the older form does not know.
    for (const TraditionLabel &legacy : legacySenseLabels()) {
        const auto it = object.find(legacy.key);
        if (it == object.end() || !it->is_object())
            continue;
        senses.append({QString::fromUtf8(legacy.key), QString::fromUtf8(legacy.label), interpretive_weight_json::percentOf(senseFieldAt(*it, "percent")),
                       analysis_json::trimmedText(*it, "note")});
    }
    return senses;
}

QList<TraditionWeights> currentTraditions(const Json &answer, const QList<SenseWeight> &senses)
{
    QList<TraditionWeights> traditions;
    const Json *object = json::optionalObjectAt(answer, "traditions");
    if (!object)
        return traditions;
    for (auto it = object->begin(); it != object->end(); ++it) {
        if (it->is_null())
            continue;
        // A null tradition counts as absent, but any other non-object is an error that names the
        // tradition's key.
        if (!it->is_object())
            throw JsonError("traditions." + it.key() + ": expected object, got " + json::typeNameOf(*it));
        TraditionWeights tradition{QString::fromStdString(it.key()), {}};
        for (auto inner = it->begin(); inner != it->end(); ++inner) {
            const QString sense = QString::fromStdString(inner.key());
            // A percentage for a sense the answer does not list could never appear in a row, so it
            // is left out.
            if (hasSense(senses, sense))
                tradition.percents.append({sense, interpretive_weight_json::percentOf(&*inner)});
        }
        // A tradition left with no percentage is dropped. Were it kept, rows would find it and
        // show 0 for every sense instead of the overall weights.
        if (!tradition.percents.isEmpty())
            traditions.append(std::move(tradition));
    }
    return traditions;
}

// The older form's "patristic" weights, every entry kept, even when none.
QList<TraditionWeights> patristicTradition(const Json &answer)
{
    const auto it = answer.find("patristic");
    if (it == answer.end() || !it->is_object())
        return {};
    // Stored under a key of traditionLabels, so that traditionKeys reports the older form's
    // weights like a current tradition.
    TraditionWeights early{QStringLiteral("early_church"), {}};
    for (auto inner = it->begin(); inner != it->end(); ++inner)
        early.percents.append({QString::fromStdString(inner.key()), interpretive_weight_json::percentOf(&*inner)});
    return {early};
}

QList<PassageHighlight> highlightsFor(const Json &answer, const QList<SenseWeight> &senses)
{
    QList<PassageHighlight> highlights;
    if (const Json *list = analysis_json::listAt(answer, "highlights"))
        for (const Json &entry : *list) {
            if (!entry.is_object())
                continue;
            PassageHighlight highlight{analysis_json::trimmedText(entry, "text"), analysis_json::trimmedText(entry, "sense")};
            // Both conditions matter: a highlight needs words to mark and a sense from the list
            // already read. With no senses, no highlight remains.
            if (!highlight.text.isEmpty() && hasSense(senses, highlight.sense))
                highlights.append(std::move(highlight));
        }
    return highlights;
}

QList<EvidenceRow> evidenceRows(const Json &answer)
{
    const Json *evidence = analysis_json::evidenceOf(answer);
    QList<EvidenceRow> rows;
    // The table drives the loop, so an answer without evidence still yields one row per field,
    // each with an empty value.
    for (const EvidenceField &field : interpretiveEvidenceFields())
        rows.append({QString::fromUtf8(field.label), analysis_json::evidenceText(evidence, field.key)});
    return rows;
}

} // namespace

const std::array<TraditionLabel, 10> &traditionLabels()
{
    static constexpr std::array<TraditionLabel, 10> labels{{
        {"ante_nicene", "Ante-Nicene"},
        {"early_church", "Nicene Fathers"},
        {"eastern", "Eastern Orthodox"},
        {"medieval", "Medieval"},
        {"roman_catholic", "Roman Catholic"},
        {"lutheran", "Lutheran"},
        {"reformation", "Reformation"},
        {"confessional", "Confessional"},
        {"pietist", "Pietist / Revival"},
        {"modern", "Modern"},
    }};
    return labels;
}

const std::array<TraditionLabel, 4> &legacySenseLabels()
{
    static constexpr std::array<TraditionLabel, 4> labels{{
        {"literal", "Literal / Historical"},
        {"metaphorical", "Metaphorical"},
        {"typological", "Typological"},
        {"allegorical", "Allegorical"},
    }};
    return labels;
}

const std::array<EvidenceField, 5> &interpretiveEvidenceFields()
{
    static constexpr std::array<EvidenceField, 5> fields{{
        {"genre", "Genre"},
        {"grammar", "Grammar"},
        {"context", "Context"},
        {"cross_references", "Cross-references"},
        {"ot_nt_usage", "OT / NT usage"},
    }};
    return fields;
}

namespace interpretive_weight_json {

// Works in double until the last step, so that huge numbers are clamped before the cast to int.
// The string " 72.9 " gives 72, 140 gives 100 and -3 gives 0, while "72%" does not parse and gives
// 0.
int percentOf(const Json *value)
{
    double number = 0;
    if (value && value->is_number()) {
        number = value->get<double>();
    } else if (value && value->is_string()) {
        bool ok = false;
        number = json::toQString(*value).trimmed().toDouble(&ok);
        // The text "nan" parses successfully, and NaN would pass through the clamp into a cast
        // with no defined result; hence the check for finite values.
        if (!ok || !std::isfinite(number))
            number = 0;
    }
    return int(std::clamp(std::trunc(number), 0.0, 100.0));
}

// Reverses the label lookup of evidenceRows, so rows read from an answer are written back under
// the keys they came from. The table is tried first; the derived key serves labels outside it.
QString _evidenceKey(const QString &label)
{
    for (const EvidenceField &field : interpretiveEvidenceFields())
        if (label == QString::fromUtf8(field.label))
            return QString::fromUtf8(field.key);
    QString key;
    bool inRun = false;
    for (const QChar c : label.toLower()) {
        const bool letter = c >= QLatin1Char('a') && c <= QLatin1Char('z');
        if (letter)
            key += c;
        else if (!inRun)
            key += QLatin1Char('_');
        // Remembers whether the last character was replaced, so a run yields one underscore. "Part
        // 2" becomes "part_": the space adds it and the digit falls into the same run.
        inRun = !letter;
    }
    return key;
}

} // namespace interpretive_weight_json

InterpretiveWeight InterpretiveWeight::fromJson(const Json &answer)
{
    json::requireObject(answer, "interpretive weight");
    InterpretiveWeight weight;
    const auto senses = answer.find("senses");
    // A "senses" value that is neither list nor object leaves senses, traditions and highlights
    // empty, yet evidence and texts are still read.
    if (senses != answer.end() && senses->is_array()) {
        weight.senses = currentSenses(*senses);
        weight.traditions = currentTraditions(answer, weight.senses);
    } else if (senses != answer.end() && senses->is_object()) {
        weight.senses = legacySenses(*senses);
        weight.traditions = patristicTradition(answer);
    }
    weight.evidence = evidenceRows(answer);
    weight.highlights = highlightsFor(answer, weight.senses);
    weight.primaryReading = analysis_json::trimmedText(answer, "primary_reading");
    weight.explanation = analysis_json::trimmedText(answer, "explanation");
    return weight;
}

// An older answer that was read and written again comes out in the current form, its senses now a
// list with labels included.
Json InterpretiveWeight::toJson() const
{
    Json answer = Json::object();
    answer["primary_reading"] = primaryReading;
    Json senseList = Json::array();
    for (const SenseWeight &sense : senses)
        senseList.push_back(Json{{"key", sense.key}, {"label", sense.label}, {"percent", sense.percent}, {"note", sense.note}});
    answer["senses"] = std::move(senseList);
    Json highlightList = Json::array();
    for (const PassageHighlight &highlight : highlights)
        highlightList.push_back(Json{{"text", highlight.text}, {"sense", highlight.sense}});
    answer["highlights"] = std::move(highlightList);
    answer["explanation"] = explanation;
    Json evidenceObject = Json::object();
    for (const EvidenceRow &row : evidence)
        evidenceObject[interpretive_weight_json::_evidenceKey(row.label).toStdString()] = row.value;
    answer["evidence"] = std::move(evidenceObject);
    Json traditionObject = Json::object();
    for (const TraditionWeights &tradition : traditions) {
        Json percents = Json::object();
        for (const SensePercent &entry : tradition.percents)
            percents[entry.sense.toStdString()] = entry.percent;
        traditionObject[tradition.tradition.toStdString()] = std::move(percents);
    }
    answer["traditions"] = std::move(traditionObject);
    return answer;
}

// Picks the tradition's weights once, then walks the senses, so order, labels and notes come from
// the overall result. With literal at 60 overall and a tradition holding only symbolic at 30, that
// tradition's rows show literal 0 and symbolic 30.
QList<SenseRow> InterpretiveWeight::rows(const std::optional<QString> &tradition) const
{
    const TraditionWeights *weights = nullptr;
    for (const TraditionWeights &candidate : traditions)
        if (tradition && candidate.tradition == *tradition) {
            weights = &candidate;
            break;
        }
    QList<SenseRow> out;
    for (const SenseWeight &sense : senses) {
        int percent = sense.percent;
        // An unknown tradition, or none asked for, leaves this null and the overall percentages
        // stand.
        if (weights) {
            percent = 0;
            for (const SensePercent &entry : weights->percents)
                if (entry.sense == sense.key) {
                    percent = entry.percent;
                    break;
                }
        }
        out.append({sense.label, percent, sense.note});
    }
    return out;
}

QStringList InterpretiveWeight::traditionKeys() const
{
    QStringList keys;
    // A tradition missing from the table is not reported here, though rows still accepts its key.
    for (const TraditionLabel &known : traditionLabels()) {
        const QString key = QString::fromUtf8(known.key);
        if (std::any_of(traditions.begin(), traditions.end(), [&key](const TraditionWeights &t) { return t.tradition == key; }))
            keys.append(key);
    }
    return keys;
}

} // namespace lectorio
