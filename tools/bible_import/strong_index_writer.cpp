/*
 * Counts, for each Strong's number, how many verses hold it and how each of those verses renders
 * it. Every book is parsed from its USFM and its tokens are walked verse by verse into one map of
 * figures shared by all books. Only after the last book are the collected renderings counted,
 * sorted and written out. The tagged groups are not counted here: they come ready in `groupCounts`
 * and are looked up by number.
 */
#include "strong_index_writer.h"

#include "services/word_study/strong_renderings.h"

#include <QString>

#include <algorithm>

namespace lectorio::bible_import {
namespace {

struct NumberFigures {
    int verses = 0;
    int oldTestament = 0;
    int newTestament = 0;
    QList<QStringList> renderings; // per occurrence, its words
};

} // namespace

nlohmann::ordered_json strongIndexOf(const std::vector<StudySourceBook> &books,
                                     const std::map<std::string, int> &groupCounts)
{
    std::map<std::string, NumberFigures> figures;
    for (const StudySourceBook &source : books) {
        const std::shared_ptr<const ParsedUsfmBook> book = parseUsfmBook(QString::fromStdString(source.usfm));
        for (qsizetype v = 0; v < book->verseCount(); ++v) {
            const ParsedUsfmBook::Verse &verse = book->verseAt(v);
            // The numbers already met in this verse. A number tied to three words of one verse
            // still adds one to "v" and one list of renderings, because `verseRenderingGroups` is
            // asked for the whole verse at once.
            QStringList seen;
            for (quint32 t = verse.firstToken; t < verse.firstToken + verse.tokenCount; ++t) {
                const quint32 strong = book->tokenAt(t).strong;
                if (strong == 0 || seen.contains(book->string(strong)))
                    continue;
                const QString &number = book->string(strong);
                seen.push_back(number);
                NumberFigures &entry = figures[number.toStdString()];
                ++entry.verses;
                // Anything but "OT" counts as New Testament, so "o" and "n" add up to "v".
                ++(source.testament == "OT" ? entry.oldTestament : entry.newTestament);
                entry.renderings.append(verseRenderingGroups(*book, verse, StudyMatch::strong, number));
            }
        }
    }
    nlohmann::ordered_json strongs = nlohmann::ordered_json::object();
    // The map iterates in key order and `ordered_json` keeps insertion order; together they give
    // the sorted output.
    for (const auto &[number, entry] : figures) {
        QList<WordRenderingStat> renderings = countRenderings(entry.renderings);
        // Equal counts fall back to the text without regard to case, and renderings that differ
        // only in case keep the order `countRenderings` gave them.
        std::stable_sort(renderings.begin(), renderings.end(), [](const auto &a, const auto &b) {
            return a.count != b.count ? a.count > b.count
                                      : QString::compare(a.rendering.toLower(), b.rendering.toLower()) < 0;
        });
        nlohmann::ordered_json r = nlohmann::ordered_json::array();
        for (const WordRenderingStat &stat : renderings)
            r.push_back(nlohmann::ordered_json::array({stat.rendering.toStdString(), stat.count}));
        const auto groups = groupCounts.find(number);
        strongs[number] = {{"t", groups == groupCounts.end() ? 0 : groups->second},
                           {"v", entry.verses},
                           {"o", entry.oldTestament},
                           {"n", entry.newTestament},
                           {"r", std::move(r)}};
    }
    return {{"strongs", std::move(strongs)}};
}

} // namespace lectorio::bible_import
