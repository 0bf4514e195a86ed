/*
 * Supplies fixed passages and weights with known percentages, so the tests can compare saved
 * results against exact values. The passage functions give the source and compared inputs, and the
 * weight functions give the results that belong to them. Highlights refer to dimensions or senses
 * by key, such as "typology", so renaming a key means changing it in both places. Each call
 * returns a fresh value, which a test may alter without affecting another.
 */
#pragma once

// Analysis results of the shapes the backend answers, for the analysis tests.

#include "features/analysis/application/analysis_orbit_spec.h"
#include "models/analysis/interpretive_weight.h"
#include "models/analysis/multi_reference_weight.h"
#include "models/analysis/reference_weight.h"

namespace lectorio::test {

// The type comes last here so that it can be left out, but it is the third field of the struct;
// the braces below put it back in that place.
inline AnalysisPassageInput analysisInput(const QString &ref, const QString &text, const QString &bookId, int chapter,
                                          int verse, const QString &type = {})
{
    return {ref, text, type, bookId, chapter, verse};
}

// Carries no type, unlike the two passages below, because the tests use it as the source that the
// others are compared with.
inline AnalysisPassageInput john314()
{
    return analysisInput("John 3:14", "And as Moses lifted up the serpent in the wilderness, even so must the Son of man be lifted up:",
                         "john", 3, 14);
}

inline AnalysisPassageInput numbers219()
{
    return analysisInput("Numbers 21:9",
                         "And Moses made a serpent of brass, and put it upon a pole, and it came to pass, that if a serpent "
                         "had bitten any man, when he beheld the serpent of brass, he lived.",
                         "numbers", 21, 9, "Typology");
}

inline AnalysisPassageInput romans58()
{
    return analysisInput("Romans 5:8",
                         "But God commendeth his love toward us, in that, while we were yet sinners, Christ died for us.",
                         "romans", 5, 8, "Support");
}

// The three shares add up to 100 (55 + 30 + 15). A test that changes one of them, say 30 to 35,
// gets a different result for the same pair of passages.
inline ReferenceWeight serpentWeight(bool withHighlights = true)
{
    ReferenceWeight weight;
    weight.summary = "The bronze serpent lifted on a pole prefigures the Son lifted on the cross. See WCF 8.4.";
    weight.dimensions = {{"typology", "Typology", 55, "The lifted serpent is a type of the cross."},
                         {"verbal", "Verbal", 30, "Both passages speak of lifting up."},
                         {"theme", "Shared theme", 15, ""}};
    // With false, both highlight lists stay empty while the summary, dimensions and evidence are
    // the same.
    if (withHighlights) {
        weight.sourceHighlights = {{"lifted up the serpent", "typology"}, {"Son of man be lifted up", "verbal"}};
        weight.targetHighlights = {{"serpent of brass", "typology"}, {"he lived", "theme"}};
    }
    weight.evidence = {{"lexical", "Lexical", "Greek ὑψόω in John 3:14 answers Numbers 21:9."},
                       {"theological", "Theological", "The Heidelberg Catechism, Q&A 1 speaks of the same comfort."}};
    return weight;
}

// Covers the sparse cases as well: two senses have a share of 0, three have no explanation, and
// the highlight "God created" belongs to a sense at 0. The shares add up to 85, not 100.
inline InterpretiveWeight creationWeight()
{
    InterpretiveWeight weight;
    weight.primaryReading = "A literal account of creation";
    weight.explanation = "The verse opens the whole of Scripture. It names God as the maker.";
    weight.senses = {{"literal", "Literal", 60, "Read as history."},
                     {"allegorical", "Allegorical", 25, ""},
                     {"moral", "Moral", 0, ""},
                     {"anagogical", "Anagogical", 0, ""}};
    weight.highlights = {{"In the beginning", "literal"}, {"God created", "moral"}};
    return weight;
}

// With deep set, each compared passage also has its own entry with its own dimensions (70 and 50),
// separate from the overall 60 and 40. Without it, the list of references stays empty.
inline MultiReferenceWeight serpentSynthesis(bool deep = true)
{
    MultiReferenceWeight weight;
    weight.summary = "Both references point to the cross from the lifted serpent.";
    weight.dimensions = {{"typology", "Typology", 60, "A type of the cross."}, {"theme", "Shared theme", 40, ""}};
    weight.sourceHighlights = {{"lifted up the serpent", "typology", {1, 3}}, {"Son of man", "theme", {2}}};
    if (deep)
        weight.references = {{"Numbers 21:9", "typology", "The serpent of brass.", {{"typology", "Typology", 70, ""}},
                              {{"serpent of brass", "typology"}}, {}},
                             {"Romans 5:8", "support", "", {{"theme", "Shared theme", 50, ""}}, {{"Christ died", "theme"}}, {}}};
    return weight;
}

} // namespace lectorio::test
