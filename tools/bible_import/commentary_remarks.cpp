/*
 * Cleans commentary text in two stages and cuts a Treasury psalm into remarks. The two functions
 * that take raw OSIS work on its tags and so belong before the markup is stripped; plainRemark
 * belongs after it. splitTreasuryPsalm finds its headings in the stripped text first and passes
 * each piece through plainRemark only then, so its offsets all refer to unfolded text.
 */
#include "commentary_remarks.h"

#include <map>
#include <regex>
#include <sstream>

namespace lectorio::bible_import {
namespace {

constexpr const char *kOverview = "OVERVIEW";
constexpr const char *kExposition = "EXPOSITION";
constexpr const char *kNotes = "EXPLANATORY NOTES AND QUAINT SAYINGS";

// Where each line that ends (trailing blanks aside) in "EXPOSITION" has it.
std::vector<std::size_t> lineEndingExpositions(const std::string &text)
{
    std::vector<std::size_t> found;
    const std::string word = kExposition;
    std::size_t lineStart = 0;
    // With <= a last line without a newline is still examined; lineStart then becomes size + 1 and
    // ends the loop.
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        std::size_t end = lineEnd;
        // Emphasis marks count as trailing blanks, so a line "*EXPOSITION* " is found too.
        while (end > lineStart && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '*'))
            --end;
        // The length test comes first because end - word.size() would wrap around on a shorter
        // line.
        if (end - lineStart >= word.size() && text.compare(end - word.size(), word.size(), word) == 0)
            found.push_back(end - word.size());
        lineStart = lineEnd + 1;
    }
    return found;
}

} // namespace

std::string withoutLinkOnlyParagraphs(const std::string &raw)
{
    static const std::regex linkOnly(
        R"((<div sID="[^"]*" type="x-p"/>)\s*<reference\b[^>]*>[^<]*</reference>\s*(<div eID="[^"]*" type="x-p"/>))");
    // Both div milestones are kept, so the start and end markers still pair up; only the link
    // between them goes.
    return std::regex_replace(raw, linkOnly, "$1$2");
}

std::string withHeadingsAndRowsOnLines(const std::string &raw)
{
    static const std::regex heading(R"(<title\b)");
    static const std::regex rowEnd(R"(</row>)");
    static const std::regex cellEnd(R"(</cell>)");
    // $& is the matched text itself, so the break goes in front of the title tag, and in the next
    // two steps after the closing row or cell tag.
    std::string text = std::regex_replace(raw, heading, "<lb/>$&");
    text = std::regex_replace(text, rowEnd, "$&<lb/>");
    return std::regex_replace(text, cellEnd, "$& ");
}

std::string plainRemark(const std::string &stripped)
{
    std::istringstream lines(stripped);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        std::string folded;
        bool blank = false;
        for (const char ch : line) {
            if (ch == '*')
                continue;
            if (ch == ' ' || ch == '\t' || ch == '\r') {
                blank = true;
                continue;
            }
            // A blank is only noted when met and written before the next visible character, so
            // blanks at either end vanish: "  *Blessed*  is " becomes "Blessed is".
            if (blank && !folded.empty())
                folded.push_back(' ');
            blank = false;
            folded.push_back(ch);
        }
        if (folded.empty())
            continue;
        if (!out.empty())
            out.push_back('\n');
        out += folded;
    }
    return out;
}

std::optional<std::vector<TreasuryRemark>> splitTreasuryPsalm(const std::string &stripped, int psalm)
{
    const std::size_t overview = stripped.find(kOverview);
    const std::vector<std::size_t> expositions = lineEndingExpositions(stripped);
    // An exposition ahead of the overview is refused as well; the length of the introduction, a
    // subtraction of offsets below, would otherwise wrap around.
    if (overview == std::string::npos || expositions.size() != 1 || expositions.front() < overview)
        return std::nullopt;
    const std::size_t introStart = overview + std::string(kOverview).size();
    const std::size_t expositionStart = expositions.front() + std::string(kExposition).size();
    // Searched from the exposition onwards, so an earlier mention does not count. Without the
    // notes heading the exposition runs to the end of the text.
    std::size_t expositionEnd = stripped.find(kNotes, expositionStart);
    if (expositionEnd == std::string::npos)
        expositionEnd = stripped.size();

    std::vector<TreasuryRemark> remarks;
    const std::string introduction = plainRemark(stripped.substr(introStart, expositions.front() - introStart));
    if (!introduction.empty())
        remarks.push_back({1, "Introduction to Psalm " + std::to_string(psalm), introduction});

    const std::string exposition = stripped.substr(expositionStart, expositionEnd - expositionStart);
    // The closing full stop is required, so "Verse 3 says" makes no cut. "Verses 1, 2." cuts once
    // and counts as verse 1; the three hex bytes are an en dash in UTF-8. At most three digits
    // keep stoi in range.
    static const std::regex marker(R"(\bVerses? (\d{1,3})(?:(?:, ?|-|\xE2\x80\x93)\d{1,3})*\.)");
    std::vector<std::pair<int, std::size_t>> cuts;
    for (auto it = std::sregex_iterator(exposition.begin(), exposition.end(), marker); it != std::sregex_iterator(); ++it)
        cuts.emplace_back(std::stoi((*it)[1].str()), std::size_t(it->position()));
    // Without any marker this is the whole exposition.
    const std::string before = plainRemark(exposition.substr(0, cuts.empty() ? exposition.size() : cuts.front().second));
    std::string pending = before;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const std::size_t end = i + 1 < cuts.size() ? cuts[i + 1].second : exposition.size();
        std::string piece = plainRemark(exposition.substr(cuts[i].second, end - cuts[i].second));
        // The opening text goes in front of the first piece for verse 1 and is then cleared, so a
        // second piece for that verse does not repeat it.
        if (cuts[i].first == 1 && !pending.empty()) {
            piece = pending + "\n" + piece;
            pending.clear();
        }
        if (!piece.empty())
            remarks.push_back({cuts[i].first, "Exposition", piece});
    }
    // No marker named verse 1, so the opening text becomes a remark of its own: after the
    // introduction if there is one, else at the front.
    if (!pending.empty())
        remarks.insert(remarks.begin() + (remarks.empty() || remarks.front().verse != 1 ? 0 : 1), {1, "Exposition", pending});
    return remarks;
}

} // namespace lectorio::bible_import
