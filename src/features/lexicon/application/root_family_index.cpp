/*
 * Turns the root family file into an index from Strong's number to family. Parsing is lenient:
 * unusable rows, families and index entries are left out while the rest is kept, and positions are
 * translated so that the index still fits the shortened list. One shared loader holds the parsed
 * result, and load(), letGo() and resetForTesting() all act on it.
 */
#include "features/lexicon/application/root_family_index.h"

#include "services/lexicon/index/lexicon_file_load.h"
#include "services/lexicon/index/lexicon_json_number.h"
#include "services/word_study/tagged_book_file.h"
#include "utils/json.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace lectorio {
namespace {

using FamilyJson = nlohmann::json;

// Cells 0 to 5 are required: number, lemma, transliteration, gloss, count and flags. A parent may
// follow as cell 6.
constexpr std::size_t kMemberRowMinimum = 6;

// Missing, non-string and empty values all become none, so the family has a single way of saying
// that it has no root number or key.
std::optional<QString> nonEmptyText(const FamilyJson &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string &>().empty())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

// A row that is too short is dropped whole, but an unreadable count or flags cell only becomes 0.
// An empty parent cell stays none, which matters because an engaged parent is treated as a link to
// follow.
std::optional<RootFamilyMember> familyMemberOf(const FamilyJson &row)
{
    if (!row.is_array() || row.size() < kMemberRowMinimum)
        return std::nullopt;
    RootFamilyMember member{.strong = taggedScalarText(row.at(0)),
                            .lemma = taggedScalarText(row.at(1)),
                            .translit = taggedScalarText(row.at(2)),
                            .gloss = taggedScalarText(row.at(3)),
                            .count = lexiconFileInteger(row.at(4)).value_or(0),
                            .flags = lexiconFileInteger(row.at(5)).value_or(0)};
    if (row.size() > kMemberRowMinimum)
        if (const QString parent = taggedScalarText(row.at(kMemberRowMinimum)); !parent.isEmpty())
            member.parent = parent;
    return member;
}

QList<RootFamilyMember> familyRowsOf(const FamilyJson &family, const char *key)
{
    QList<RootFamilyMember> members;
    const auto rows = family.find(key);
    if (rows == family.end() || !rows->is_array())
        return members;
    for (const FamilyJson &row : *rows)
        if (std::optional<RootFamilyMember> member = familyMemberOf(row))
            members.push_back(std::move(*member));
    return members;
}

// Being a function-local static, the loader is built on the first call, and all callers share that
// one instance.
LexiconFileLoad<RootFamilyIndex> &rootFamilyLoad()
{
    static LexiconFileLoad<RootFamilyIndex> load(RootFamilyIndex::kAssetPath, parseRootFamilies);
    return load;
}

} // namespace

std::optional<RootFamilyIndex> parseRootFamilies(const QString &text)
{
    const std::optional<FamilyJson> read = json::parseUnorderedOrNone(text.toUtf8());
    if (!read)
        return std::nullopt;
    const FamilyJson &root = *read;
    RootFamilyIndex out;
    if (!root.is_object())
        return out;
    const auto families = root.find("families");
    const auto index = root.find("index");
    if (families == root.end() || !families->is_array() || index == root.end() || !index->is_object())
        return out;
    // A skipped family must not shift the positions the index gives.
    std::vector<int> keptAt;
    // Maps a position in the file to one in the kept list, with -1 for a skipped family. For an
    // object, a number and an object it holds 0, -1, 1, so an index entry of 2 in the file is
    // stored as 1.
    keptAt.reserve(families->size());
    for (const FamilyJson &family : *families) {
        if (!family.is_object()) {
            keptAt.push_back(-1);
            continue;
        }
        keptAt.push_back(int(out.families.size()));
        out.families.push_back({.rootStrong = nonEmptyText(family, "r"),
                                .rootKey = nonEmptyText(family, "k"),
                                .members = familyRowsOf(family, "m"),
                                .unlisted = familyRowsOf(family, "u")});
    }
    out.index.reserve(qsizetype(index->size()));
    for (const auto &[strong, position] : index->items()) {
        const std::optional<int> at = lexiconFileInteger(position);
        // The range is checked before keptAt is read. With three families, entries of -1 or 3 are
        // dropped, as is one that points at a skipped family.
        if (at && *at >= 0 && std::size_t(*at) < keptAt.size() && keptAt[std::size_t(*at)] >= 0)
            out.index.insert(QString::fromStdString(strong), keptAt[std::size_t(*at)]);
    }
    return out;
}

QCoro::Task<RootFamilyIndexPtr> RootFamilyIndex::load()
{
    LexiconFileLoad<RootFamilyIndex> &load = rootFamilyLoad();
    QCoro::Task<RootFamilyIndexPtr> loading = load.get();
    RootFamilyIndexPtr index = co_await std::move(loading);
    co_return index;
}

void RootFamilyIndex::letGo() { rootFamilyLoad().letGo(); }

void RootFamilyIndex::resetForTesting() { rootFamilyLoad().forget(); }

// The bounds are checked again because both containers are public and can be filled without the
// parser. The pointer refers into families, so the caller must keep the index alive while using
// it.
const RootFamily *RootFamilyIndex::familyFor(const QString &strong) const
{
    const auto found = index.constFind(strong);
    if (found == index.constEnd() || *found < 0 || *found >= families.size())
        return nullptr;
    return &families.at(*found);
}

} // namespace lectorio
