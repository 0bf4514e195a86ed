/*
 * Reads the curated labels, usage lines and senses of lexemes from a JSON asset and looks them up
 * by number. LexemeCopy::load goes through one shared loader, which is given parseLexemeCopy to
 * turn the text into entries. Parsing is lenient about single items: malformed entries and senses
 * are skipped and the rest is kept.
 */
#include "features/lexicon/application/lexeme_copy.h"

#include "services/lexicon/index/lexicon_file_load.h"
#include "services/word_study/tagged_book_file.h"
#include "utils/json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace lectorio {
namespace {

using CopyJson = nlohmann::json;

QString copyText(const CopyJson &object, const char *key)
{
    const auto found = object.find(key);
    return found == object.end() ? QString() : taggedScalarText(*found);
}

LexemeSense copySenseOf(const CopyJson &sense)
{
    LexemeSense out{.gloss = copyText(sense, "gloss")};
    // Only a JSON true marks a sense as primary; the string "true" or the number 1 does not. The
    // type check comes first because get<bool> throws on other types.
    if (const auto primary = sense.find("primary"); primary != sense.end())
        out.primary = primary->is_boolean() && primary->get<bool>();
    if (const auto refs = sense.find("refs"); refs != sense.end() && refs->is_array())
        for (const CopyJson &ref : *refs)
            out.refs.push_back(taggedScalarText(ref));
    return out;
}

LexiconFileLoad<LexemeCopy> &lexemeCopyLoad()
{
    // One loader serves the whole process, created on first use, so resetForTesting acts on the
    // same one that load reads from.
    static LexiconFileLoad<LexemeCopy> load(LexemeCopy::kAssetPath, parseLexemeCopy);
    return load;
}

} // namespace

std::optional<LexemeSense> LexemeCopyEntry::primarySense() const
{
    // If several senses are marked primary, the first wins. With none marked, the first in the
    // list is used, and an empty list gives none.
    for (const LexemeSense &sense : senses)
        if (sense.primary)
            return sense;
    return senses.isEmpty() ? std::nullopt : std::optional<LexemeSense>(senses.front());
}

QList<LexemeSense> LexemeCopyEntry::secondarySenses() const
{
    QList<LexemeSense> out;
    for (const LexemeSense &sense : senses)
        if (!sense.primary)
            out.push_back(sense);
    return out;
}

bool LexemeCopyEntry::isConflated() const
{
    return std::any_of(senses.begin(), senses.end(), [](const LexemeSense &sense) { return !sense.primary; });
}

std::optional<LexemeCopy> parseLexemeCopy(const QString &text)
{
    const std::optional<CopyJson> read = json::parseUnorderedOrNone(text.toUtf8());
    // Text that is not JSON gives none, whereas valid JSON of another shape gives an empty copy.
    // Callers can tell the two apart.
    if (!read)
        return std::nullopt;
    const CopyJson &root = *read;
    LexemeCopy copy;
    if (!root.is_object())
        return copy;
    const auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_object())
        return copy;
    for (const auto &[strong, value] : entries->items()) {
        if (!value.is_object())
            continue;
        LexemeCopyEntry entry{.label = copyText(value, "label"), .usage = copyText(value, "usage")};
        // The label is required: an entry without one is dropped together with its usage and
        // senses.
        if (entry.label.isEmpty())
            continue;
        if (const auto senses = value.find("senses"); senses != value.end() && senses->is_array())
            for (const CopyJson &sense : *senses)
                if (sense.is_object())
                    entry.senses.push_back(copySenseOf(sense));
        copy.entries.insert(QString::fromStdString(strong), std::move(entry));
    }
    return copy;
}

QCoro::Task<LexemeCopyPtr> LexemeCopy::load()
{
    // The reference is to a static, so it stays valid while the coroutine is suspended.
    LexiconFileLoad<LexemeCopy> &load = lexemeCopyLoad();
    QCoro::Task<LexemeCopyPtr> loading = load.get();
    LexemeCopyPtr copy = co_await std::move(loading);
    co_return copy;
}

void LexemeCopy::resetForTesting() { lexemeCopyLoad().forget(); }

const LexemeCopyEntry *LexemeCopy::forStrong(const QString &strong) const
{
    // The result points into `entries`, so it must not outlive this copy or a change to its
    // entries. An unknown number gives null.
    const auto found = entries.constFind(strong);
    return found == entries.constEnd() ? nullptr : &*found;
}

} // namespace lectorio
