/*
 * Holds three fixed sets of dictionary numbers, G for Greek and H for Hebrew, for telling small,
 * frequent words from the rest. The widest set is put together from the other two and a list of
 * its own, so a number in either narrower set is in it as well. Each set is built at the first
 * call of its function and then shared by reference. Membership is plain string equality, which
 * decides how the numbers have to be written.
 */
#include "services/lexicon/function_word_numbers.h"

namespace lectorio {

const QSet<QString> &functionWordNumbers()
{
    // Numbers below 1000 stand here twice, plain and padded to four digits, because the set
    // compares text and not values: G846 and G0846 are both found, while g846 or G00846 would not
    // be. The letter counts too: G3588 is in this set, but H3588 is only in the wider one below. A
    // number added here needs the same care.
    static const QSet<QString> numbers{
        QStringLiteral("G3588"), QStringLiteral("G2532"), QStringLiteral("G1722"), QStringLiteral("G1519"),
        QStringLiteral("G1537"), QStringLiteral("G1909"), QStringLiteral("G3754"), QStringLiteral("G3756"),
        QStringLiteral("G3361"), QStringLiteral("G1161"), QStringLiteral("G1063"), QStringLiteral("G3739"),
        QStringLiteral("G846"),  QStringLiteral("G0846"), QStringLiteral("G1473"), QStringLiteral("G4771"),
        QStringLiteral("H853"),  QStringLiteral("H0853"), QStringLiteral("H834"),  QStringLiteral("H0834"),
        QStringLiteral("H3605"), QStringLiteral("H4480"), QStringLiteral("H5921"), QStringLiteral("H413"),
        QStringLiteral("H0413"), QStringLiteral("H3808")};
    // The set is a function-local static, so the reference stays valid until the program ends, and
    // C++ makes sure that it is built once even when threads call together.
    return numbers;
}

// The dictionary numbers εἰμί's forms apart ("imperfect of G1510", "present
// infinitive from G1510", ...); ὅ ἐστι is the relative with ἐστί. The Hebrew
// numbers no form of היה apart.
const QSet<QString> &formsOfToBeNumbers()
{
    // These all have four digits, so none needs a padded second entry. They are not part of
    // functionWordNumbers(): G1510 is found here and in minorWordNumbers(), but not there.
    static const QSet<QString> numbers{
        QStringLiteral("G1510"), QStringLiteral("G1488"), QStringLiteral("G1498"), QStringLiteral("G1511"),
        QStringLiteral("G1526"), QStringLiteral("G2070"), QStringLiteral("G2071"), QStringLiteral("G2075"),
        QStringLiteral("G2076"), QStringLiteral("G2077"), QStringLiteral("G2258"), QStringLiteral("G2277"),
        QStringLiteral("G2468"), QStringLiteral("G5600"), QStringLiteral("G5607"), QStringLiteral("G3603")};
    return numbers;
}

// The union of the function words, the forms of "to be" and the further numbers listed here. A
// caller that wants to pass over all of them needs only this one lookup; one that must treat the
// verb differently can ask formsOfToBeNumbers() as well.
const QSet<QString> &minorWordNumbers()
{
    // The lambda runs once, when the static is first initialised. It calls the two other
    // functions, whose own statics are built at that moment if they were not before, so no order
    // of start-up between the sets has to be kept.
    static const QSet<QString> numbers = [] {
        // A copy, since the function returns a const reference to the shared set; uniting into the
        // copy leaves the function words as they were.
        QSet<QString> all = functionWordNumbers();
        // Only numbers missing from the other two sets need an entry, and a repeated one would do
        // no harm because a set keeps one of each. Here too a number below 1000 takes both
        // spellings, as G235 and G0235 do.
        all.unite(QSet<QString>{
        QStringLiteral("G1691"), QStringLiteral("G1698"), QStringLiteral("G1700"), QStringLiteral("G3165"),
        QStringLiteral("G3427"), QStringLiteral("G3450"), QStringLiteral("G2248"), QStringLiteral("G2249"),
        QStringLiteral("G2254"), QStringLiteral("G2257"), QStringLiteral("G1699"), QStringLiteral("G2251"),
        QStringLiteral("G4571"), QStringLiteral("G4671"), QStringLiteral("G4675"), QStringLiteral("G5209"),
        QStringLiteral("G5210"), QStringLiteral("G5213"), QStringLiteral("G5216"), QStringLiteral("G4674"),
        QStringLiteral("G5212"), QStringLiteral("G848"), QStringLiteral("G0848"), QStringLiteral("G1438"),
        QStringLiteral("G1683"), QStringLiteral("G4572"), QStringLiteral("G3778"), QStringLiteral("G1565"),
        QStringLiteral("G3592"), QStringLiteral("G5124"), QStringLiteral("G5023"), QStringLiteral("G5118"),
        QStringLiteral("G5108"), QStringLiteral("G3748"), QStringLiteral("G3745"), QStringLiteral("G3634"),
        QStringLiteral("G5101"), QStringLiteral("G5100"), QStringLiteral("G3767"), QStringLiteral("G235"),
        QStringLiteral("G0235"), QStringLiteral("G2443"), QStringLiteral("G1487"), QStringLiteral("G1437"),
        QStringLiteral("G5613"), QStringLiteral("G2531"), QStringLiteral("G3704"), QStringLiteral("G5037"),
        QStringLiteral("G3303"), QStringLiteral("G2228"), QStringLiteral("G3761"), QStringLiteral("G3383"),
        QStringLiteral("G3777"), QStringLiteral("G686"), QStringLiteral("G0686"), QStringLiteral("G1893"),
        QStringLiteral("G1894"), QStringLiteral("G3752"), QStringLiteral("G3753"), QStringLiteral("G302"),
        QStringLiteral("G0302"), QStringLiteral("G1065"), QStringLiteral("G2579"), QStringLiteral("G3379"),
        QStringLiteral("G3381"), QStringLiteral("G3768"), QStringLiteral("G3364"), QStringLiteral("G3780"),
        QStringLiteral("G3385"), QStringLiteral("G4133"), QStringLiteral("G2089"), QStringLiteral("G3568"),
        QStringLiteral("G5119"), QStringLiteral("G3779"), QStringLiteral("G575"), QStringLiteral("G0575"),
        QStringLiteral("G1223"), QStringLiteral("G2596"), QStringLiteral("G3326"), QStringLiteral("G3844"),
        QStringLiteral("G4012"), QStringLiteral("G4314"), QStringLiteral("G4862"), QStringLiteral("G5228"),
        QStringLiteral("G5259"), QStringLiteral("G473"), QStringLiteral("G0473"), QStringLiteral("G4253"),
        QStringLiteral("G891"), QStringLiteral("G0891"), QStringLiteral("G3360"), QStringLiteral("G2193"),
        QStringLiteral("G1715"), QStringLiteral("G1799"), QStringLiteral("G3762"), QStringLiteral("G3367"),
        QStringLiteral("G3765"), QStringLiteral("G3371"), QStringLiteral("H589"), QStringLiteral("H0589"),
        QStringLiteral("H595"), QStringLiteral("H0595"), QStringLiteral("H859"), QStringLiteral("H0859"),
        QStringLiteral("H1931"), QStringLiteral("H1992"), QStringLiteral("H2007"), QStringLiteral("H587"),
        QStringLiteral("H0587"), QStringLiteral("H5168"), QStringLiteral("H2088"), QStringLiteral("H2063"),
        QStringLiteral("H428"), QStringLiteral("H0428"), QStringLiteral("H3588"), QStringLiteral("H518"),
        QStringLiteral("H0518"), QStringLiteral("H3651"), QStringLiteral("H1571"), QStringLiteral("H389"),
        QStringLiteral("H0389"), QStringLiteral("H7535"), QStringLiteral("H5973"), QStringLiteral("H854"),
        QStringLiteral("H0854"), QStringLiteral("H5704"), QStringLiteral("H8478"), QStringLiteral("H1157"),
        QStringLiteral("H4100"), QStringLiteral("H4310"), QStringLiteral("H408"), QStringLiteral("H0408"),
        QStringLiteral("H369"), QStringLiteral("H0369"), QStringLiteral("H1097"), QStringLiteral("H6435"),
        QStringLiteral("H3644"), QStringLiteral("H2005"), QStringLiteral("H2009"), QStringLiteral("H645"),
        QStringLiteral("H0645"), QStringLiteral("H6258"), QStringLiteral("H227"), QStringLiteral("H0227"),
        QStringLiteral("H3541"), QStringLiteral("H5750")});
        // Taken from the function and not listed again, so a form added there reaches this set
        // too.
        all.unite(formsOfToBeNumbers());
        return all;
    }();
    return numbers;
}

} // namespace lectorio
