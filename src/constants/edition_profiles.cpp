/*
 * Holds the descriptive texts for the rows of the editions comparison and the ways to reach them.
 * A builder makes the list once, editionProfiles() keeps it for the rest of the run, and
 * editionProfileFor() searches it by id and hands out a copy. A profile can then shorten its
 * tradition to a family tag, or find the source it comes from by searching the separate table of
 * editionSources() for its own id. That id is the link between the two tables, so it has to be
 * spelt the same in both.
 */
#include "constants/edition_profiles.h"

#include "constants/edition_sources.h"

#include <algorithm>

namespace lectorio {

namespace {

// Builds the list afresh at every call, which is why editionProfiles() is its one caller and keeps
// the result. The order of the entries is the order callers see: seven Greek New Testament
// editions from sblgnt to tr, then eight Old Testament editions and witnesses from wlc to dss.
// Moving an entry moves it for everyone who walks the list, while lookups by id are unaffected as
// long as the ids stay unique.
QList<EditionProfile> buildProfiles()
{
    // Entries are filled by position, in the order the fields are declared in EditionProfile:
    // eight strings from id to restsOn, then the braced history, then panelNote. The eight strings
    // share one type, so swapping two of them, say date and editors, still compiles and shows the
    // wrong text. The compiler does not check that history has three paragraphs either. A field
    // added to the struct anywhere but at its end shifts the values after it, so the entries must
    // be changed along with it.
    return {
        {QStringLiteral("sblgnt"),
         QStringLiteral("The Greek New Testament: SBL Edition"),
         QStringLiteral("SBLGNT"),
         QStringLiteral("2010"),
         QStringLiteral("Michael W. Holmes"),
         QStringLiteral("Eclectic / critical"),
         QStringLiteral("New Testament"),
         QStringLiteral("Four earlier editions compared verse by verse, with the editor deciding where they disagree."),
         {QStringLiteral(
              "The edition was made by setting four printed Greek texts side by side: Westcott and Hort, "
              "Tregelles, the text behind the New International Version, and the Robinson–Pierpont "
              "Byzantine text. Wherever they differed, the editor weighed the manuscript evidence and chose."),
          QStringLiteral("Its apparatus does not list manuscripts; it lists which of the four editions read what. That "
                         "makes it an unusually transparent critical text: every departure from a predecessor is "
                         "recorded where it happens."),
          QStringLiteral("Published with a free licence for reading and study, it became the common Greek text of "
                         "digital tools, and it stands close to the Nestle–Aland text behind most modern "
                         "translations while differing from it in a few hundred places.")},
         QStringLiteral("The comparison text the other Greek rows are measured against, and the source of the readings "
                        "listed below the matrix.")},
        {QStringLiteral("srgnt"),
         QStringLiteral("Statistical Restoration Greek New Testament"),
         QStringLiteral("SR"),
         QStringLiteral("2022"),
         QStringLiteral("Alan Bunning, Center for New Testament Restoration"),
         QStringLiteral("Computer-generated / statistical"),
         QStringLiteral("New Testament"),
         QStringLiteral("Every extant early manuscript, weighted by an algorithm rather than by editorial judgement."),
         {QStringLiteral("The text was produced from transcriptions of the manuscripts up to about AD 400. A published "
                         "set of rules scores each variant by how many early witnesses carry it and how old they are, "
                         "and the highest score stands in the text."),
          QStringLiteral(
              "Because the rules are fixed in advance, the edition can be rebuilt and checked by anyone with "
              "the same transcriptions; no single editor's taste decides a reading."),
          QStringLiteral("It is the youngest edition in the panel, first released in the 2020s, and it is revised as "
                         "new manuscript transcriptions are added to its database.")},
         QStringLiteral("A useful control: it agrees with the critical editions far more often than not, and where it "
                        "does not, an algorithm and an editor read the same evidence differently.")},
        {QStringLiteral("nestle1904"),
         QStringLiteral("Novum Testamentum Graece"),
         QStringLiteral("N1904"),
         QStringLiteral("1904"),
         QStringLiteral("Eberhard Nestle, for the British and Foreign Bible Society"),
         QStringLiteral("Eclectic / critical"),
         QStringLiteral("New Testament"),
         QStringLiteral("A majority vote among three nineteenth-century critical editions."),
         {QStringLiteral("Nestle compared the editions of Tischendorf, Westcott and Hort, and Weymouth (later Weiss) "
                         "and printed the reading that at least two of them shared, marking where they parted."),
          QStringLiteral("Adopted by the Bible Society in 1904, it replaced the Received Text in its Greek Testaments "
                         "and became the ancestor of the Nestle–Aland editions that followed."),
          QStringLiteral(
              "Its descendants kept the name and the method for decades, until the editions of the later twentieth "
              "century replaced the majority vote with a fresh weighing of the papyri and the great codices.")},
         QStringLiteral("The critical text of the last century, and the closest public-domain stand-in for the "
                        "Nestle–Aland edition behind most modern translations.")},
        {QStringLiteral("wh"),
         QStringLiteral("The New Testament in the Original Greek"),
         QStringLiteral("WH"),
         QStringLiteral("1881"),
         QStringLiteral("Brooke Foss Westcott and Fenton John Anthony Hort"),
         QStringLiteral("Alexandrian"),
         QStringLiteral("New Testament"),
         QStringLiteral("Codex Vaticanus and Codex Sinaiticus above all other witnesses."),
         {QStringLiteral("Two Cambridge scholars worked for nearly thirty years on a text built on the principle that "
                         "the oldest manuscripts, above all Vaticanus, preserve the text most faithfully, and that the "
                         "Byzantine text is a later, smoothed revision."),
          QStringLiteral(
              "Published in the same year as the English Revised Version, it shaped that translation and set "
              "the method of New Testament textual criticism for the century that followed."),
          QStringLiteral("Their genealogical method groups manuscripts into families by shared errors, so that a late "
                         "copy counts only as a witness to its ancestor; by that reckoning the many Byzantine "
                         "manuscripts weigh as one family, and a later one.")},
         QStringLiteral("When this row differs from the Byzantine and Received rows at the same verse, you are usually "
                        "looking at the nineteenth century's central dispute in miniature.")},
        {QStringLiteral("tisch"),
         QStringLiteral("Novum Testamentum Graece, editio octava critica maior"),
         QStringLiteral("TISCH"),
         QStringLiteral("1869–72"),
         QStringLiteral("Constantin von Tischendorf"),
         QStringLiteral("Alexandrian"),
         QStringLiteral("New Testament"),
         QStringLiteral("Codex Sinaiticus, which the editor had found himself, with the fullest apparatus of its "
                        "century."),
         {QStringLiteral("Tischendorf spent his life finding, deciphering and publishing manuscripts, among them "
                         "Codex Sinaiticus at St Catherine's Monastery. His eighth edition gathers that work into a "
                         "text and an apparatus that scholars still consult."),
          QStringLiteral("Its text leans hard on Sinaiticus, more than any other major edition, so it shows what the "
                         "New Testament looks like when that one manuscript is trusted most."),
          QStringLiteral(
              "Its apparatus lists the readings of the manuscripts, versions and church fathers known in its day at "
              "every variant, and it remained the fullest collection of evidence in print for a century.")},
         QStringLiteral("The Alexandrian text at its most thoroughgoing — where it stands alone against the other "
                        "critical rows, Sinaiticus is usually why.")},
        {QStringLiteral("byz"),
         QStringLiteral("The New Testament in the Original Greek: Byzantine Textform"),
         QStringLiteral("BYZ"),
         QStringLiteral("2018 (first edition 1991)"),
         QStringLiteral("Maurice A. Robinson and William G. Pierpont"),
         QStringLiteral("Byzantine / Majority"),
         QStringLiteral("New Testament"),
         QStringLiteral("The reading carried by the bulk of the surviving Greek manuscripts."),
         {QStringLiteral(
              "The editors hold that the text transmitted in the great majority of Greek manuscripts, most of "
              "them copied in the Byzantine church, is the best guide to the original, and they print the "
              "reading that tradition supports."),
          QStringLiteral("It differs from the Received Text in many small places, because the Received Text rests on a "
                         "few late manuscripts rather than on the majority."),
          QStringLiteral("First published in 1991 and revised since, the edition argues that the text most copies "
                         "carry is most likely the text copied from the start, and it gives its reasons for every "
                         "place it parts from the critical editions.")},
         QStringLiteral("The other side of the argument the critical rows are making — and the reason a verse can be "
                        "well attested and still contested.")},
        {QStringLiteral("tr"),
         QStringLiteral("Textus Receptus"),
         QStringLiteral("TR"),
         QStringLiteral("1516–1894"),
         QStringLiteral("Erasmus, Stephanus and Beza; the form of 1894 by F. H. A. Scrivener"),
         QStringLiteral("Received Text"),
         QStringLiteral("New Testament"),
         QStringLiteral("A handful of late Byzantine manuscripts available in Basel."),
         {QStringLiteral("Erasmus printed the first published Greek New Testament in 1516 from the few manuscripts at "
                         "hand in Basel. Its later revisions by Stephanus and Beza became the Greek text of the "
                         "Reformation translations."),
          QStringLiteral("Scrivener's edition of 1894 reconstructs the Greek that the King James translators followed, "
                         "which is the form compared here."),
          QStringLiteral(
              "The name comes from the preface of a 1633 printing, which told the reader that it offered “the text now "
              "received by all”; the phrase stuck to the whole family of printed editions that followed Erasmus.")},
         QStringLiteral("Where a familiar King James phrase is missing from a modern translation, this row is usually "
                        "where the phrase comes from.")},
        {QStringLiteral("wlc"),
         QStringLiteral("Westminster Leningrad Codex"),
         QStringLiteral("WLC"),
         QStringLiteral("manuscript 1008/9 · digital edition from 1983"),
         QStringLiteral("The scribe Samuel ben Jacob; digital edition by the J. Alan Groves Center"),
         QStringLiteral("Masoretic (Ben Asher)"),
         QStringLiteral("Old Testament"),
         QStringLiteral("Codex Leningradensis, the oldest complete manuscript of the Hebrew Bible."),
         {QStringLiteral("The Leningrad Codex was copied in Cairo around 1008 and corrected against manuscripts of the "
                         "Ben Asher school. It is the base text of the printed critical editions of the Hebrew Bible."),
          QStringLiteral("The digital edition began in 1983 and has been checked against photographs of the manuscript "
                         "ever since, with its corrections published."),
          QStringLiteral("Where the written consonants and the reading tradition differ, the manuscript keeps both: "
                         "the ketiv in the line and the qere in the margin. The digital edition records both forms, "
                         "and this comparison reads the written one.")},
         QStringLiteral("The comparison text the other Hebrew rows are measured against, and the manuscript behind the "
                        "Old Testament of nearly every modern translation.")},
        {QStringLiteral("miqra"),
         QStringLiteral("Miqra according to the Masorah"),
         QStringLiteral("MIQRA"),
         QStringLiteral("from 2009"),
         QStringLiteral("Avi Kadish and collaborators"),
         QStringLiteral("Masoretic (Ben Asher)"),
         QStringLiteral("Old Testament"),
         QStringLiteral("The Aleppo Codex where it survives, and the Masoretic notes themselves where it does not."),
         {QStringLiteral("This open edition follows the Aleppo Codex letter by letter where the manuscript is extant, "
                         "and where it is lost reconstructs the same tradition from the Masoretic notes and closely "
                         "related manuscripts."),
          QStringLiteral("It is a living digital edition, refined in public over many years."),
          QStringLiteral("It is published under a share-alike licence, the only source of the panel with that "
                         "condition: anything built from its text must be shared on the same terms.")},
         QStringLiteral("Where this row differs from the Leningrad row, the question is usually which Masoretic "
                        "manuscript tradition to follow, not whether a phrase belongs in the Bible.")},
        {QStringLiteral("aleppo"),
         QStringLiteral("Aleppo Codex (Keter Aram Tzova)"),
         QStringLiteral("ALEP"),
         QStringLiteral("c. 930"),
         QStringLiteral("The scribe Shlomo ben Buya'a; pointed by Aaron ben Asher"),
         QStringLiteral("Masoretic (Ben Asher)"),
         QStringLiteral("Old Testament, incomplete"),
         QStringLiteral("The manuscript itself, as far as it survives."),
         {QStringLiteral(
              "Written in Tiberias in the tenth century and pointed by Aaron ben Asher himself, the codex was "
              "regarded by Maimonides as the model copy of the Hebrew Bible."),
          QStringLiteral("It was badly damaged in 1947; about two fifths of it, most of the Torah included, are lost."),
          QStringLiteral("The text supplied here is consonantal: it gives the letters of the codex without its vowel "
                         "points and accents, so this row is compared letter by letter, not by its pointing.")},
         QStringLiteral(
             "Gaps in this row are usually the damage rather than a variant: much of the Torah simply is not "
             "there to compare.")},
        {QStringLiteral("qere"),
         QStringLiteral("Masoretic Qere"),
         QStringLiteral("QERE"),
         QStringLiteral("the scribal tradition, fixed by the tenth century"),
         QStringLiteral("The Masoretes of Tiberias"),
         QStringLiteral("Masoretic reading tradition"),
         QStringLiteral("Old Testament margin"),
         QStringLiteral("The margins of the Masoretic manuscripts themselves."),
         {QStringLiteral(
              "In some hundreds of places the scribes left the written consonants untouched but noted in the "
              "margin how the word is to be read aloud. The written form is the ketiv, the spoken one the "
              "qere."),
          QStringLiteral("The notes preserve the reading tradition of the synagogue alongside the text it would not "
                         "alter."),
          QStringLiteral(
              "Typical cases are a word whose spelling was later read differently, a coarse expression read aloud in a "
              "gentler form, and the divine name, always read as a title and never pronounced as written.")},
         QStringLiteral("This row is not an edition and has no running text of its own — it marks the verses where the "
                        "written and spoken traditions part, and the reading below the matrix gives both.")},
        {QStringLiteral("onkelos"),
         QStringLiteral("Targum Onkelos"),
         QStringLiteral("ONK"),
         QStringLiteral("c. 2nd century, redacted in Babylonia"),
         QStringLiteral("Attributed to Onkelos the proselyte; the rabbinic academies of Babylonia"),
         QStringLiteral("Aramaic Targum"),
         QStringLiteral("Pentateuch"),
         QStringLiteral("A Hebrew text older than any surviving Hebrew manuscript."),
         {QStringLiteral(
              "The Targum rendered the Torah into Aramaic for synagogues whose people no longer spoke Hebrew. "
              "It is close to the Hebrew, with paraphrase where the Hebrew speaks of God in human terms."),
          QStringLiteral(
              "Because its translators worked from a Hebrew text centuries older than the Masoretic codices, "
              "it shows what that text already read."),
          QStringLiteral("Its evidence is indirect, since a translation shows the Hebrew only through the choices of "
                         "its translators, but it is early, and where it plainly renders a different word it points to "
                         "a Hebrew text that read it.")},
         QStringLiteral(
             "A witness rather than an edition: the panel marks whether it carries the verse, not whether its "
             "Aramaic matches the Hebrew word for word.")},
        {QStringLiteral("targum-jonathan"),
         QStringLiteral("Targum Jonathan on the Prophets"),
         QStringLiteral("TGJ"),
         QStringLiteral("redacted in Babylonia, in the early centuries CE"),
         QStringLiteral("Attributed to Jonathan ben Uzziel; the rabbinic academies of Babylonia"),
         QStringLiteral("Aramaic Targum"),
         QStringLiteral("Prophets"),
         QStringLiteral("The same tradition of synagogue rendering, applied to the Prophets."),
         {QStringLiteral("The official Targum of the Former and Latter Prophets, it is freer than Onkelos and often "
                         "explains as it translates, above all in the poetry of the prophets."),
          QStringLiteral("It was read in the synagogue beside the weekly reading from the Prophets."),
          QStringLiteral("It is not the later Targum that carries the same name on the Torah; that work, attributed to "
                         "Jonathan by a copying mistake, is a separate and much freer composition.")},
         QStringLiteral("A witness row for the Prophets only — it will be absent through the Torah and the Writings.")},
        {QStringLiteral("swete"),
         QStringLiteral("The Old Testament in Greek according to the Septuagint"),
         QStringLiteral("LXX"),
         QStringLiteral("1887–94 · text of Codex Vaticanus (4th c.)"),
         QStringLiteral("Henry Barclay Swete"),
         QStringLiteral("Septuagint (Old Greek)"),
         QStringLiteral("Greek Old Testament with the Apocrypha"),
         QStringLiteral("Codex Vaticanus, with Sinaiticus and Alexandrinus where Vaticanus is wanting — a manuscript "
                        "printed, not a text reconstructed."),
         {QStringLiteral(
              "The Septuagint is the Greek translation of the Hebrew Scriptures made in Egypt from the third "
              "century BC, and the Old Testament most quoted by the New."),
          QStringLiteral("Swete's Cambridge edition prints one great manuscript as it stands and gives the readings of "
                         "the other uncials beneath it, so the row shows a real ancient Bible rather than an editor's "
                         "reconstruction."),
          QStringLiteral(
              "The Greek verses are not always numbered as the Hebrew ones are, above all in the Psalms and in "
              "Jeremiah, so the panel re-points each Hebrew verse to its Greek number before looking the Greek up.")},
         QStringLiteral(
             "Shown as presence, not wording — Greek cannot be matched word for word against Hebrew. A dashed "
             "dot marks a verse the Greek does not carry, which is where the Septuagint and the Masoretic "
             "text part: the shorter Jeremiah, the missing verses of 1 Samuel 17 and 18, Joshua 20:4–6. A "
             "verse this edition mis-numbers is left blank rather than called absent.")},
        {QStringLiteral("dss"),
         QStringLiteral("Dead Sea Scrolls — biblical manuscripts"),
         QStringLiteral("DSS"),
         QStringLiteral("c. 250 BC – AD 135"),
         QStringLiteral("The scribes of Qumran, Masada, Nahal Hever and Wadi Murabba'at"),
         QStringLiteral("Pre-Masoretic (proto-Masoretic, pre-Samaritan, Septuagint-type)"),
         QStringLiteral("Fragments of every Old Testament book except Esther"),
         QStringLiteral(
             "Some 230 biblical manuscripts, most of them fragments, indexed by the passages each preserves; "
             "readings from the apparatus where it records a scroll."),
         {QStringLiteral("Found from 1947 in caves by the Dead Sea, the scrolls are a thousand years older than the "
                         "Masoretic codices. Most of the biblical ones agree closely with the Masoretic text; others "
                         "stand nearer the Septuagint or the Samaritan Pentateuch."),
          QStringLiteral("They show both how carefully the Hebrew text was copied and how varied it still was before "
                         "one form prevailed."),
          QStringLiteral("This row is built from the published indexes of the passages each scroll preserves: a verse "
                         "is marked present when at least one scroll contains it, and different only where the "
                         "apparatus records a scroll reading against the Masoretic text.")},
         QStringLiteral(
             "A dot means at least one scroll preserves the verse; a faint dot means none does, which is loss, "
             "not omission. A hollow dot means a scroll reads it differently, as at Psalm 22:16. Open the "
             "verse to see which scrolls carry it.")},
    };
}

} // namespace

// Reduces a tradition to the part that related profiles share, leaving tradition itself unchanged.
// The entries wlc, miqra and aleppo read "Masoretic (Ben Asher)" and give "Masoretic". The qere
// entry reads "Masoretic reading tradition", has no parenthesis and stays whole, so its tag
// differs from theirs. The tag is cut from display text, which means that rewording the part
// before the parenthesis in one entry takes that profile out of its family.
QString EditionProfile::familyTag() const
{
    // The space belongs to the search text, so the cut falls before it and the tag carries no
    // trailing blank. In "Septuagint (Old Greek)" the match is at 10, the length of "Septuagint".
    // A parenthesis written without a space in front is not seen as the start of the detail. The
    // first match counts, so further parentheses later in the text make no difference.
    const qsizetype detail = tradition.indexOf(QStringLiteral(" ("));
    // indexOf() gives -1 when there is no detail, and that has to be caught here: left() with a
    // negative count would return the whole string in some Qt versions by convention rather than
    // by intent, so the case is spelt out. "Eclectic / critical" takes this path and comes back as
    // it is, and so does an empty tradition, which gives an empty tag. With "Pre-Masoretic
    // (proto-Masoretic, …)" the position is 13 and left(13) keeps "Pre-Masoretic".
    return detail < 0 ? tradition : tradition.left(detail);
}

// Looks the source up at each call instead of storing it, so a profile carries no pointer and can
// be copied freely. The search uses nothing but id, which means that a copy from
// editionProfileFor() finds the same source as the entry in the list. The pointer refers to an
// element of the table behind editionSources(), not to anything in the profile. It therefore stays
// valid after the profile is gone, and the caller must not delete it.
const EditionSource *EditionProfile::source() const
{
    // The loop variable has to be a reference: with a copy, the address returned below would be
    // that of a local that ends with the loop. Rows are tried in table order and the first match
    // wins, so an id listed in two rows would hide the later one. For qere the first row lists
    // sblgnt and is passed over, and the second lists qere and is returned. Rows with an empty id
    // list, such as the two that supply notes, are never the source of a profile in the list.
    for (const EditionSource &candidate : editionSources())
        if (candidate.editionIds.contains(id))
            return &candidate;
    // Reached when no row lists the id. The fifteen profiles built above each have a row, so this
    // concerns a profile put together elsewhere, or one added here without its id being entered in
    // the sources table. Callers should test for null before using the result, because nothing at
    // compile time ties the two tables together.
    return nullptr;
}

// Gives access to the one shared list. The reference is const and the list is never changed after
// it is built, so callers may keep the reference, or pointers to its elements, for as long as the
// program runs normally. Code that wants to alter a profile has to work on its own copy.
const QList<EditionProfile> &editionProfiles()
{
    // A local static is built when control first gets here, so a program that never opens the
    // comparison does not pay for it. The language guarantees that this happens once even if
    // several threads arrive together: the others wait until the list is complete. Later calls
    // skip the builder and return the same object.
    static const QList<EditionProfile> profiles = buildProfiles();
    return profiles;
}

// Walks the list from the front and compares ids until one fits, which is cheap enough for fifteen
// entries that no index is kept. The id is taken as given, with no trimming and no change of case:
// "wlc" finds its profile, "WLC" does not. This differs from divisionForBookId(), which lowers its
// argument first. An empty id finds nothing, since no entry has one.
std::optional<EditionProfile> editionProfileFor(const QString &id)
{
    // Binding by const reference avoids a copy of the list, and it makes begin() and end() the
    // const versions. Those do not detach the implicitly shared data, so both iterators belong to
    // the same unchanged storage.
    const auto &profiles = editionProfiles();
    // Only id is compared. An abbreviation such as "LXX" therefore finds nothing, although the
    // profile with the id "swete" shows it; callers have to pass the id. Ids must be unique within
    // the list, because the search stops at the first match and a second entry with the same id
    // could never be returned.
    const auto it = std::find_if(profiles.begin(), profiles.end(), [&](const auto &p) { return p.id == id; });
    // end() marks a failed search and points at no element, so it must be tested before the
    // iterator is read. The empty optional lets a caller tell an unknown id from a profile whose
    // texts happen to be empty.
    if (it == profiles.end())
        return std::nullopt;
    // The profile is copied into the optional, so the caller owns it and changes to it do not
    // reach the shared list. The copy is light, because Qt's strings and lists share their data
    // until one side is written to.
    return *it;
}

} // namespace lectorio
