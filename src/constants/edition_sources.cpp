/*
 * Holds the table of texts and data sets behind the editions comparison, with the provider,
 * licence, web address and use of each. A row ends with the ids of the editions it stands for, and
 * EditionProfile::source() walks the rows in order to get from a profile to its source. The id is
 * the only tie between the two tables, so renaming it on one side alone leaves that profile
 * without a source. The table is built at the first call and shared by reference from then on.
 */
#include "constants/edition_sources.h"

namespace lectorio {

namespace {

// Licence names used by several rows are kept here so that those rows show the same words. The
// table copies them while it is being built, so they must exist by then. Call editionSources()
// from code that runs after start-up, not from a static initialiser in another file, because the
// language does not fix the order between files.
const QString kEditionPublicDomain = QStringLiteral("Public domain");
const QString kEditionCcBy4 = QStringLiteral("CC BY 4.0");
// Used by the swete and dss rows. The miqra row writes the same text out itself, so a new wording
// here has to be entered there too.
const QString kEditionCcBySa4 = QStringLiteral("CC BY-SA 4.0");

} // namespace

// Returns the same table at every call. Callers may hold on to the address of a row, as
// EditionProfile::source() does, because the table is const and is not rebuilt.
const QList<EditionSource> &editionSources()
{
    // Rows are filled by position: title, provider, licence, address, what the row is used for,
    // and last the edition ids. The first five are texts, so two of them in the wrong order would
    // still compile. An empty id list marks a source that adds notes to rows belonging to other
    // sources; it is shown in the table but is not reached from a profile. Keep each id in one
    // row, since the lookup stops at the first that has it. The order here is independent of the
    // profiles' order: qere is second here and eleventh there.
    static const QList<EditionSource> sources{
        {QStringLiteral("SBL Greek New Testament — text and apparatus"),
         QStringLiteral("Society of Biblical Literature · Logos Bible Software"), kEditionCcBy4, QStringLiteral("https://sblgnt.com/"),
         QStringLiteral("Edition row SBLGNT · New Testament readings (WH · Treg · NA28 · RP · NIV sigla)"),
         {QStringLiteral("sblgnt")}},
        {QStringLiteral("Translators Amalgamated Hebrew OT (TAHOT)"), QStringLiteral("STEPBible · Tyndale House, Cambridge"),
         kEditionCcBy4, QStringLiteral("https://github.com/STEPBible/STEPBible-Data"),
         QStringLiteral("Old Testament readings · Qere and Ketiv, the Aleppo and Cairo codices, the Second Rabbinic Bible, "
                        "BHS, Dead Sea and scribal-tradition variants"),
         {QStringLiteral("qere")}},
        {QStringLiteral("Westcott–Hort, The New Testament in the Original Greek (1881)"),
         QStringLiteral("Electronic transcription by Maurice A. Robinson and William G. Pierpont"), kEditionPublicDomain,
         QStringLiteral("https://github.com/byztxt/greektext-westcott-hort"), QStringLiteral("Edition row WH (unaccented)"),
         {QStringLiteral("wh")}},
        {QStringLiteral("Nestle, Novum Testamentum Graece (1904)"),
         QStringLiteral("Transcribed by Diego Santos · published by Biblical Humanities"), kEditionPublicDomain,
         QStringLiteral("https://github.com/biblicalhumanities/Nestle1904"), QStringLiteral("Edition row N1904"),
         {QStringLiteral("nestle1904")}},
        {QStringLiteral("Tischendorf, Novum Testamentum Graece, editio octava critica maior (1869–72)"),
         QStringLiteral("CrossWire Bible Society (Tisch module)"), kEditionPublicDomain,
         QStringLiteral("https://www.crosswire.org/sword/modules/ModInfo.jsp?modName=Tisch"), QStringLiteral("Edition row TISCH"),
         {QStringLiteral("tisch")}},
        {QStringLiteral("Statistical Restoration Greek New Testament"),
         QStringLiteral("Center for New Testament Restoration · Alan Bunning"), kEditionCcBy4, QStringLiteral("https://greekcntr.org/"),
         QStringLiteral("Edition row SR"), {QStringLiteral("srgnt")}},
        {QStringLiteral("The New Testament in the Original Greek: Byzantine Textform 2018"),
         QStringLiteral("Maurice A. Robinson and William G. Pierpont"), kEditionPublicDomain,
         QStringLiteral("https://github.com/byztxt/byzantine-majority-text"), QStringLiteral("Edition row BYZ"),
         {QStringLiteral("byz")}},
        {QStringLiteral("Textus Receptus (Stephanus 1550, Scrivener 1894)"), QStringLiteral("eBible.org (module grctr)"),
         kEditionPublicDomain, QStringLiteral("https://ebible.org/details.php?id=grctr"), QStringLiteral("Edition row TR"),
         {QStringLiteral("tr")}},
        {QStringLiteral("Westminster Leningrad Codex"),
         QStringLiteral("Open Scriptures Hebrew Bible (lemmas and morphology) · J. Alan Groves Center"), kEditionCcBy4,
         QStringLiteral("https://github.com/openscriptures/morphhb"),
         QStringLiteral("Edition row WLC · the tagged Hebrew text's words, Strong's numbers and parsing"), {QStringLiteral("wlc")}},
        {QStringLiteral("Miqra according to the Masorah (Aleppo-based, pointed)"),
         QStringLiteral("Avi Kadish, via Sefaria"), QStringLiteral("CC BY-SA 4.0"),
         QStringLiteral("https://www.sefaria.org/texts/Tanakh"), QStringLiteral("Edition row MIQRA"),
         {QStringLiteral("miqra")}},
        {QStringLiteral("Aleppo Codex (unpointed)"), QStringLiteral("CrossWire Bible Society (Aleppo module)"), kEditionPublicDomain,
         QStringLiteral("https://www.crosswire.org/sword/modules/ModInfo.jsp?modName=Aleppo"), QStringLiteral("Edition row ALEP"),
         {QStringLiteral("aleppo")}},
        {QStringLiteral("Swete, The Old Testament in Greek according to the Septuagint"),
         QStringLiteral("Open Greek and Latin (First1KGreek) · the Swete text repository"), kEditionCcBySa4,
         QStringLiteral("https://github.com/OpenGreekAndLatin/First1KGreek"),
         QStringLiteral("Witness row LXX — has the verse; Greek numbering re-pointed via STEPBible TVTMS (CC BY 4.0)"),
         {QStringLiteral("swete")}},
        {QStringLiteral("Berean Standard Bible — the translators' textual footnotes"),
         QStringLiteral("Bible Hub · Berean interlinear tables"), kEditionPublicDomain, QStringLiteral("https://berean.bible/"),
         QStringLiteral("Witness rows LXX · DSS — a hollow dot where the translators record the Septuagint or a scroll "
                        "reading against the Masoretic Text; the Translators' notes list under the matrix"),
         {}},
        {QStringLiteral("Rotherham, The Emphasised Bible (1902) — Old Testament notes on the ancient versions"),
         QStringLiteral("Joseph Bryant Rotherham, after Ginsburg's critical Hebrew Bible · Internet Archive scan"),
         kEditionPublicDomain, QStringLiteral("https://archive.org/details/emphasizedbible"),
         QStringLiteral("Witness row LXX — a hollow dot where these notes record the Septuagint reading, adding or "
                        "omitting against the Hebrew; quoted in the translators' notes with their abbreviations spelled out"),
         {}},
        {QStringLiteral("Dead Sea Scrolls — the passages each biblical manuscript preserves"),
         QStringLiteral("Wikipedia list of the Dead Sea Scrolls after the standard editions · readings from STEPBible TAHOT"),
         kEditionCcBySa4, QStringLiteral("https://en.wikipedia.org/wiki/List_of_biblical_manuscripts_from_Qumran"),
         QStringLiteral("Witness row DSS — which scrolls preserve the verse"), {QStringLiteral("dss")}},
        {QStringLiteral("Targum Onkelos on the Pentateuch (Aramaic)"),
         QStringLiteral("Sefaria (Onkelos public-domain version)"), kEditionPublicDomain,
         QStringLiteral("https://www.sefaria.org/texts/Tanakh/Targum/Onkelos"), QStringLiteral("Witness row ONK — has the verse"),
         {QStringLiteral("onkelos")}},
        {QStringLiteral("Targum Jonathan on the Prophets (Aramaic)"),
         QStringLiteral("Sefaria (Mikraot Gedolot public-domain version)"), kEditionPublicDomain,
         QStringLiteral("https://www.sefaria.org/texts/Tanakh/Targum/Targum%20Jonathan"),
         QStringLiteral("Witness row TGJ — has the verse"), {QStringLiteral("targum-jonathan")}},
    };
    // The table has to be handed out by reference. From a temporary copy, the row address that
    // EditionProfile::source() returns would be left pointing at freed memory once the copy was
    // gone.
    return sources;
}

} // namespace lectorio
