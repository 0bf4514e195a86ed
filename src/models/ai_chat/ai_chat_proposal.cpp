/*
 * Reads a reference proposal out of an assistant reply and converts it to and from JSON. extract
 * takes the first block from the text, parses it and hands the object to fromJson, which trims the
 * fields and gives one-chapter books their chapter before either reference is measured. A
 * reference that can't be measured counts as 999 verses, above kMaxVerseSpan, so one comparison
 * turns away both unreadable and overlong ones. The follow-up goes through JSON unchecked except
 * for its types.
 */
#include "models/ai_chat/ai_chat_proposal.h"

#include "utils/ecma_white_space.h"

#include <QSet>

#include <cstdlib>

namespace lectorio {
namespace {

constexpr int kNotAVerseReference = 999;

// The fallback stands in only for an absent value; a text that is present but blank comes back
// empty.
QString proposalText(const Json &object, std::string_view key, const QString &fallback = {})
{
    const std::optional<QString> value = json::optionalString(object, key);
    return value ? value->trimmed() : fallback;
}

bool isOneChapterBook(const QString &bookPart)
{
    // The lookup lowers the name first, so entries here must be in lower case.
    static const QSet<QString> books{QStringLiteral("obadiah"), QStringLiteral("philemon"), QStringLiteral("2 john"),
                                     QStringLiteral("3 john"), QStringLiteral("jude")};
    return books.contains(bookPart.trimmed().toLower());
}

// The first run of ASCII digits in the text, or none.
std::optional<int> firstDigitRun(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = match.captured(0).toInt(&ok);
    // toInt fails when the run doesn't fit an int, and such a number then counts as none.
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

const QRegularExpression &proposalBlockPattern()
{
    static const QRegularExpression pattern = directiveBlockPattern(QStringLiteral("PROPOSAL"));
    return pattern;
}

AiChatProposal AiChatProposal::fromJson(const Json &json)
{
    json::requireObject(json, "proposal");
    AiChatProposal p;
    p.from = _canonicalRef(proposalText(json, "from"));
    p.to = _canonicalRef(proposalText(json, "to"));
    p.referenceType = proposalText(json, "reference_type", QStringLiteral("related"));
    p.reason = proposalText(json, "reason");
    p.noteTitle = proposalText(json, "note_title");
    p.noteContent = proposalText(json, "note_content");
    // A missing key goes on as a null pointer, which nonEmptyTextsOf answers with an empty list.
    const auto topics = json.find("topics");
    p.topics = nonEmptyTextsOf(topics != json.end() ? &*topics : nullptr, kMaxTopics);
    return p;
}

Json AiChatProposal::toJson() const
{
    Json out = Json::object();
    out["from"] = from;
    out["to"] = to;
    out["reference_type"] = referenceType;
    out["reason"] = reason;
    out["note_title"] = noteTitle;
    out["note_content"] = noteContent;
    out["topics"] = topics;
    return out;
}

DirectiveExtraction<std::optional<AiChatProposal>> AiChatProposal::extract(const QString &text)
{
    TakenDirectiveBlock block = takeFirstDirectiveBlock(text, proposalBlockPattern());
    // When a block was found, it is already gone from the text here, so a rejected payload still
    // doesn't show in the reply.
    DirectiveExtraction<std::optional<AiChatProposal>> out{std::move(block.remaining), std::nullopt};
    if (!block.payload)
        return out;
    try {
        const Json payload = json::parse(*block.payload);
        if (!payload.is_object())
            return out;
        AiChatProposal proposal = fromJson(payload);
        if (proposal.from.isEmpty() || proposal.to.isEmpty() || _verseSpan(proposal.from) > kMaxVerseSpan
            || _verseSpan(proposal.to) > kMaxVerseSpan)
            return out;
        out.value = std::move(proposal);
    } catch (const JsonError &) {
    }
    return out;
}

QString AiChatProposal::_canonicalRef(const QString &ref)
{
    // The lazy first group leaves the whole range to the second: "Jude 3 - 5" splits into "Jude"
    // and "3 - 5", not "Jude 3 -" and "5".
    static const QRegularExpression pattern = [] {
        const QString s = ecmaWhiteSpaceClass();
        return QRegularExpression(
            QStringLiteral("^(.*?)%1+([0-9]+(?:%1*[-\u2013\u2014]%1*[0-9]+)?)%1*$").arg(s));
    }();
    const QString trimmed = ref.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char(':')))
        return trimmed;
    const QRegularExpressionMatch match = pattern.match(trimmed);
    if (!match.hasMatch() || !isOneChapterBook(match.captured(1)))
        return trimmed;
    static const QRegularExpression space(ecmaWhiteSpaceClass());
    QString numbers = match.captured(2);
    // Spaces go but the dash stays as written: "2 John 4 – 6" becomes "2 John 1:4–6".
    numbers.remove(space);
    return match.captured(1).trimmed() + QStringLiteral(" 1:") + numbers;
}

int AiChatProposal::_verseSpan(const QString &ref)
{
    static const QRegularExpression chapterless = [] {
        const QString s = ecmaWhiteSpaceClass();
        return QRegularExpression(QStringLiteral("^(.*?)%1+([0-9]+(?:-[0-9]+)?)%1*$").arg(s));
    }();
    QString text = ref;
    // _canonicalRef may leave en or em dashes, and _spanOf splits at the plain hyphen alone, so
    // they are unified first.
    text.replace(QChar(0x2013), QLatin1Char('-')).replace(QChar(0x2014), QLatin1Char('-'));
    text = text.trimmed();
    const QStringList pieces = text.split(QLatin1Char(':'));
    // Two colons mean a range across chapters, as in "John 3:16-4:2".
    if (pieces.size() >= 3)
        return kNotAVerseReference;
    if (pieces.size() == 2)
        return _spanOf(pieces[1]);
    // Without a colon only a one-chapter book names verses: "Jude 3-5" is measured on "3-5", while
    // "Romans 8" is a whole chapter.
    const QRegularExpressionMatch match = chapterless.match(text);
    if (!match.hasMatch() || !isOneChapterBook(match.captured(1)))
        return kNotAVerseReference;
    return _spanOf(match.captured(2));
}

int AiChatProposal::_spanOf(const QString &part)
{
    const QStringList pieces = part.split(QLatin1Char('-'));
    const std::optional<int> first = firstDigitRun(pieces[0]);
    if (!first)
        return kNotAVerseReference;
    if (pieces.size() == 1)
        return 1;
    const std::optional<int> second = firstDigitRun(pieces[1]);
    if (!second)
        return kNotAVerseReference;
    // Both ends count: "4-9" gives 9 - 4 + 1 = 6, the longest range extract accepts.
    return std::abs(*second - *first + 1);
}

AiChatFollowup AiChatFollowup::fromJson(const Json &json)
{
    json::requireObject(json, "follow-up");
    return {json::optionalString(json, "passageId").value_or(QString()),
            json::optionalString(json, "fromRef").value_or(QString()),
            json::optionalString(json, "toRef").value_or(QString())};
}

Json AiChatFollowup::toJson() const
{
    Json out = Json::object();
    out["passageId"] = passageId;
    out["fromRef"] = fromRef;
    out["toRef"] = toRef;
    return out;
}

} // namespace lectorio
