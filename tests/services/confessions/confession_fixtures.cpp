/*
 * Builds the JSON of a confession document and of a catalogue row from a few arguments, filling
 * the remaining fields with fixed words. Those words, such as "From the file" and "ROW", let a
 * test tell whether a header field came from the file or from the row.
 */
#include "confession_fixtures.h"

namespace lectorio::test {

Json confessionDocumentJson(const QString &id, const QString &title, const QString &kind, int version,
                            const QList<SectionFixture> &sections)
{
    Json chapterSections = Json::array();
    for (const SectionFixture &section : sections) {
        Json proofs = Json::array();
        for (const ProofFixture &proof : section.proofs) {
            Json p{{"bookId", proof.bookId}, {"chapterStart", proof.chapterStart}, {"citation", proof.bookId}};
            // Absent values are left out rather than written as null, so {"romans", 11, {}, 36,
            // {}} becomes chapterStart 11 and verseStart 36 with no end keys.
            if (proof.chapterEnd)
                p["chapterEnd"] = *proof.chapterEnd;
            if (proof.verseStart)
                p["verseStart"] = *proof.verseStart;
            if (proof.verseEnd)
                p["verseEnd"] = *proof.verseEnd;
            proofs.push_back(p);
        }
        chapterSections.push_back(Json{{"id", section.id},
                                       {"label", section.id},
                                       {"chapter", 1},
                                       {"text", std::string("Text of ") + section.id},
                                       {"proofTexts", proofs}});
    }
    // The header carries no tradition, period or abbreviation, so a test that finds one knows it
    // came from elsewhere.
    return Json{{"meta", Json{{"id", id.toStdString()},
                              {"title", title.toStdString()},
                              {"kind", kind.toStdString()},
                              {"description", "From the file"},
                              {"version", version}}},
                {"chapters", Json::array({Json{{"number", 1}, {"title", "One"}, {"sections", chapterSections}}})}};
}

QByteArray jsonBytes(const Json &value) { return QByteArray::fromStdString(value.dump()); }

// Has no tradition or description, which leaves those fields to the file or the built-in header.
Json confessionCatalogRow(const QString &id, const QString &title, const QString &kind, int version,
                          const QString &dataUrl, int sortOrder)
{
    return Json{{"id", id.toStdString()},           {"title", title.toStdString()},
                {"abbreviation", "ROW"},            {"kind", kind.toStdString()},
                {"data_url", dataUrl.toStdString()}, {"version", version},
                {"sort_order", sortOrder}};
}

} // namespace lectorio::test
