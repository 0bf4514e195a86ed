/*
 * Answers a siglum from the textual apparatus with a short profile of the witness behind it. The
 * profiles sit in one constant table, built on first use and shared by all later lookups. A lookup
 * walks that table and hands back a copy, so callers cannot alter the shared rows.
 */
#include "features/insights/application/apparatus_witness_profile.h"

#include <QList>

namespace lectorio {
namespace {

// Pairs the lookup key with what is returned; the profile handed out does not include the siglum
// it was found by.
struct ProfileRow {
    QString siglum;
    ApparatusWitnessProfile profile;
};

const QList<ProfileRow> &apparatusProfileRows()
{
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together, and lives until the program ends, so returning a reference to it is valid.
    // The inner braces fill ApparatusWitnessProfile by position: reordering its string fields
    // would still compile but mix up the texts. The second value is display text, not a number:
    // "c. 930", or "written" for Ketiv. The last is nullopt where a witness has no short key such
    // as "wlc".
    static const QList<ProfileRow> rows{
        {QStringLiteral("SBL"),
         {QStringLiteral("SBL Greek New Testament"), QStringLiteral("2010"),
          QStringLiteral("The base text of this apparatus, edited by Michael W. Holmes."), QStringLiteral("sblgnt")}},
        {QStringLiteral("WH"),
         {QStringLiteral("Westcott and Hort"), QStringLiteral("1881"),
          QStringLiteral("Follows Vaticanus and Sinaiticus wherever the two agree."), QStringLiteral("wh")}},
        {QStringLiteral("Treg"),
         {QStringLiteral("Tregelles"), QStringLiteral("1857\u201379"),
          QStringLiteral("Built from the oldest manuscripts, versions and Fathers available to him."), std::nullopt}},
        {QStringLiteral("NA28"),
         {QStringLiteral("Nestle\u2013Aland, 28th edition"), QStringLiteral("2012"),
          QStringLiteral("The standard scholarly text; Treg, WH and NA28 usually read together."), std::nullopt}},
        {QStringLiteral("RP"),
         {QStringLiteral("Robinson\u2013Pierpont Byzantine Textform"), QStringLiteral("2005"),
          QStringLiteral("The reading of the majority of Greek manuscripts."), QStringLiteral("byz")}},
        {QStringLiteral("NIV"),
         {QStringLiteral("New International Version"), QStringLiteral("2011"),
          QStringLiteral("A translation, recorded where the apparatus notes its choice."), std::nullopt}},
        {QStringLiteral("Leningrad"),
         {QStringLiteral("Leningrad Codex"), QStringLiteral("AD 1008"),
          QStringLiteral("The oldest complete Hebrew Bible; the base of BHS and the WLC."), QStringLiteral("wlc")}},
        {QStringLiteral("Aleppo"),
         {QStringLiteral("Aleppo Codex"), QStringLiteral("c. 930"),
          QStringLiteral("The masterpiece of Aaron ben Asher, the Masoretic scribe who pointed it; damaged in 1947."),
          QStringLiteral("aleppo")}},
        {QStringLiteral("Ben Chayyim 1525"),
         {QStringLiteral("Second Rabbinic Bible"), QStringLiteral("1525"),
          QStringLiteral("Edited by Jacob ben Chayyim; the Hebrew text behind the KJV."), std::nullopt}},
        {QStringLiteral("BHS"),
         {QStringLiteral("Biblia Hebraica Stuttgartensia"), QStringLiteral("1977"),
          QStringLiteral("The Leningrad Codex edited with a critical apparatus."), std::nullopt}},
        {QStringLiteral("Ketiv"),
         {QStringLiteral("Ketiv"), QStringLiteral("written"),
          QStringLiteral("What stands written in the consonantal text."), std::nullopt}},
        {QStringLiteral("Qere"),
         {QStringLiteral("Qere"), QStringLiteral("read"),
          QStringLiteral("What the scribes direct the reader to say instead."), QStringLiteral("qere")}},
    };
    return rows;
}

} // namespace

std::optional<ApparatusWitnessProfile> apparatusWitnessProfile(const QString &siglum)
{
    // The match is exact, including case and spaces: "WH" is found but "wh" is not, and "Ben
    // Chayyim 1525" needs its year. The first match wins, so a second row with the same siglum
    // would never be reached.
    for (const ProfileRow &row : apparatusProfileRows())
        if (row.siglum == siglum)
            return row.profile;
    // An unknown or empty siglum ends here, so callers must check the result before reading it.
    return std::nullopt;
}

} // namespace lectorio
