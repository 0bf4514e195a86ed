#include "original_text_books.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

namespace lectorio::bible_import {
namespace {

using Json = nlohmann::ordered_json;

QString qText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// "Gen.1.2" (or "1Kgs.18.33!b") -> chapter 1, verse 2; none for other ids.
std::optional<std::pair<int, int>> osisChapterVerse(const QString &osisId)
{
    const QStringList parts = osisId.section(QLatin1Char('!'), 0, 0).split(QLatin1Char('.'));
    if (parts.size() != 3)
        return std::nullopt;
    bool chapterOk = false;
    bool verseOk = false;
    const int chapter = parts[1].toInt(&chapterOk);
    const int verse = parts[2].toInt(&verseOk);
    if (!chapterOk || !verseOk)
        return std::nullopt;
    return std::pair{chapter, verse};
}

// The cantillation marks vary a word's look by its place in the verse, not its form.
bool isCantillation(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0591 && u <= 0x05AF) || u == 0x05BD || u == 0x05C0 || u == 0x05C3 || u == 0x05C4 || u == 0x05C5;
}

QString withoutCantillation(const QString &form)
{
    QString out;
    out.reserve(form.size());
    for (const QChar c : form)
        if (!isCantillation(c))
            out.append(c);
    return out;
}

// "c/d/776" -> ("H0776", 2): the number of the lemma's numbered segment and that segment's place.
std::pair<std::string, int> hebrewStrongOf(const QString &lemma)
{
    const QStringList segments = lemma.split(QLatin1Char('/'));
    for (int i = 0; i < segments.size(); ++i) {
        const QString &segment = segments[i];
        qsizetype digits = 0;
        while (digits < segment.size() && segment[digits].isDigit())
            ++digits;
        if (digits == 0)
            continue;
        return {QStringLiteral("H%1").arg(segment.left(digits).toInt(), 4, 10, QLatin1Char('0')).toStdString(), i};
    }
    return {{}, -1};
}

OriginalWord hebrewWordOf(const QString &form, const QString &lemma, const QString &morph)
{
    const auto [strong, place] = hebrewStrongOf(lemma);
    const QStringList morphemes = form.split(QLatin1Char('/'));
    const QString lemmaForm = place >= 0 && place < morphemes.size() ? withoutCantillation(morphemes[place]) : QString();
    return {form.toStdString(), strong, morph.toStdString(), lemmaForm.toStdString()};
}

QString hebrewShownForm(const std::string &form) { return qText(form).remove(QLatin1Char('/')); }

constexpr std::string_view kSofPasuq = "\u05C3";

// Trailing tokens of plain Latin letters are sigla ("WH", "Treg", "WHmarg").
bool isSiglum(const QString &token)
{
    static const QRegularExpression latin(QStringLiteral("^[A-Za-z]+$"));
    return latin.match(token).hasMatch();
}

// "ὁ μονογενὴς υἱός RP" -> text "ὁ μονογενὴς υἱός", with ["RP"].
std::pair<QString, QStringList> readingAndSigla(const QString &part)
{
    QStringList tokens = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList sigla;
    while (!tokens.isEmpty() && isSiglum(tokens.last()))
        sigla.prepend(tokens.takeLast());
    return {tokens.join(QLatin1Char(' ')), sigla};
}

Json siglaJson(const QStringList &sigla)
{
    Json out = Json::array();
    for (const QString &siglum : sigla)
        out.push_back(siglum.toStdString());
    return out;
}

std::optional<Json> apparatusUnitOf(const QString &unit)
{
    const qsizetype bracket = unit.indexOf(QLatin1Char(']'));
    if (bracket < 0)
        return std::nullopt;
    const auto [base, with] = readingAndSigla(unit.left(bracket));
    Json alternatives = Json::array();
    for (const QString &alternative : unit.mid(bracket + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const auto [text, sigla] = readingAndSigla(alternative);
        if (!text.isEmpty() || !sigla.isEmpty())
            alternatives.push_back(Json{{"text", text.toStdString()}, {"with", siglaJson(sigla)}});
    }
    return Json{{"base", base.toStdString()}, {"with", siglaJson(with)}, {"alt", std::move(alternatives)}};
}

// "Jn 1:18<TAB>rest" -> (1, 18, rest).
struct ReferencedLine {
    int chapter = 0;
    int verse = 0;
    QString rest;
};

std::optional<ReferencedLine> referencedLineOf(const QString &line)
{
    static const QRegularExpression pattern(QStringLiteral("^\\S+ (\\d+):(\\d+)\\t(.*)$"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return ReferencedLine{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).trimmed()};
}

bool isWordCharacter(QChar c) { return c.isLetter() || c.isMark(); }

// A word without the punctuation and critical signs around it; the
// apostrophe of an elided word ("δι’") stays.
QString greekWordOf(const QString &token)
{
    qsizetype start = 0;
    qsizetype end = token.size();
    while (start < end && !isWordCharacter(token[start]))
        ++start;
    while (end > start && !isWordCharacter(token[end - 1]) && token[end - 1] != QChar(0x2019))
        --end;
    return token.mid(start, end - start);
}

using Place = std::pair<int, int>;

// Where the halves of a verse the map divides go; a half it leaves out keeps the verse's place.
struct Halves {
    std::optional<Place> first;
    std::optional<Place> second;
};

struct VerseMoves {
    std::map<Place, Place> whole;
    std::map<Place, Halves> divided;
};

VerseMoves movesOf(std::string_view verseMapXml, std::string_view osisBook)
{
    VerseMoves moves;
    QXmlStreamReader xml(QByteArray(verseMapXml.data(), qsizetype(verseMapXml.size())));
    const QString prefix = qText(osisBook) + QLatin1Char('.');
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("verse"))
            continue;
        const QString wlc = xml.attributes().value(QLatin1String("wlc")).toString();
        const QString kjv = xml.attributes().value(QLatin1String("kjv")).toString();
        if (!wlc.startsWith(prefix))
            continue;
        const auto from = osisChapterVerse(wlc);
        const auto to = osisChapterVerse(kjv);
        if (!from || !to)
            continue;
        const QString half = wlc.section(QLatin1Char('!'), 1);
        if (half.isEmpty())
            moves.whole.emplace(*from, *to);
        else
            (half == QLatin1String("a") ? moves.divided[*from].first : moves.divided[*from].second) = *to;
    }
    return moves;
}

template <typename Numbers> const std::set<std::string> &numbersAt(const Numbers &numbers, const Place &place)
{
    static const std::set<std::string> none;
    const auto found = numbers.find(place);
    return found == numbers.end() ? none : found->second;
}

// How well a half agrees with the English verse it joins: its words whose
// number the verse has, and the verse's numbers that the half or the rest of
// the Hebrew there has.
int agreementOf(std::span<const OriginalWord> half, const std::set<std::string> &english,
                const std::set<std::string> &restThere)
{
    std::set<std::string> found;
    for (const std::string &number : restThere)
        if (english.contains(number))
            found.insert(number);
    int agreeing = 0;
    for (const OriginalWord &word : half)
        if (english.contains(word.strong)) {
            ++agreeing;
            found.insert(word.strong);
        }
    return agreeing + int(found.size());
}

// The numbers of the whole verses each place receives.
std::map<Place, std::set<std::string>> wholeNumbersByPlace(const OriginalBook &book, const VerseMoves &moves)
{
    std::map<Place, std::set<std::string>> numbers;
    for (const OriginalVerse &verse : book) {
        const Place own{verse.chapter, verse.verse};
        if (moves.divided.contains(own))
            continue;
        const auto moved = moves.whole.find(own);
        std::set<std::string> &there = numbers[moved == moves.whole.end() ? own : moved->second];
        for (const OriginalWord &word : verse.words)
            there.insert(word.strong);
    }
    return numbers;
}

struct HalfPlace {
    const std::set<std::string> &english;
    const std::set<std::string> &restThere;
};

// For each word whose number neither English verse has, whether the nearest
// word whose number only one has (the one before it when two are as near) is
// in the first; none for other words and when no word has such a number.
std::vector<std::optional<bool>> sidesOf(const std::vector<OriginalWord> &words, const std::set<std::string> &first,
                                         const std::set<std::string> &second)
{
    std::vector<std::optional<bool>> own(words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        if (first.contains(words[i].strong) != second.contains(words[i].strong))
            own[i] = first.contains(words[i].strong);
    std::vector<std::optional<bool>> sides(words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t distance = 1; distance < words.size() && !sides[i] && !first.contains(words[i].strong) &&
                                       !second.contains(words[i].strong);
             ++distance) {
            if (distance <= i && own[i - distance])
                sides[i] = own[i - distance];
            else if (i + distance < words.size() && own[i + distance])
                sides[i] = own[i + distance];
        }
    return sides;
}

// Where the second half of a divided verse begins: the cut whose halves agree
// best with their English verses, then that keeps most words neither has on
// the side of their nearest word, the earliest of equals.
std::size_t cutOf(const std::vector<OriginalWord> &words, const HalfPlace &first, const HalfPlace &second)
{
    const std::span<const OriginalWord> all(words);
    const std::vector<std::optional<bool>> sides = sidesOf(words, first.english, second.english);
    std::size_t best = 1;
    std::pair<int, int> bestAgreement{-1, -1};
    for (std::size_t cut = 1; cut < words.size(); ++cut) {
        int placed = 0;
        for (std::size_t i = 0; i < words.size(); ++i)
            placed += sides[i] == std::optional<bool>(i < cut) ? 1 : 0;
        const std::pair<int, int> agreement{agreementOf(all.first(cut), first.english, first.restThere) +
                                                agreementOf(all.subspan(cut), second.english, second.restThere),
                                            placed};
        if (agreement > bestAgreement) {
            bestAgreement = agreement;
            best = cut;
        }
    }
    return best;
}

// Words as a verse's text shows them: a maqqef binds a word to the next.
std::string shownText(const std::vector<OriginalWord> &words)
{
    std::string text;
    bool joined = true;
    for (const OriginalWord &word : words) {
        if (!joined)
            text += ' ';
        const std::string shown = hebrewShownForm(word.form).remove(QLatin1Char('\\')).toStdString();
        text += shown;
        joined = word.form.find('\\') != std::string::npos;
    }
    return text;
}

} // namespace

OriginalBook readHebrewBook(std::string_view osisXml)
{
    OriginalBook book;
    QXmlStreamReader xml(QByteArray(osisXml.data(), qsizetype(osisXml.size())));
    int notes = 0;
    OriginalVerse *verse = nullptr;
    bool joined = false; // the last mark was a maqqef, which joins the next word without a space
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("note"))
                --notes;
            else if (xml.name() == QLatin1String("verse"))
                verse = nullptr;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("note")) {
            ++notes;
        } else if (xml.name() == QLatin1String("verse")) {
            if (const auto place = osisChapterVerse(xml.attributes().value(QLatin1String("osisID")).toString())) {
                book.push_back({place->first, place->second, {}, {}});
                verse = &book.back();
            }
        } else if (verse && notes == 0 && xml.name() == QLatin1String("w")) {
            const QString lemma = xml.attributes().value(QLatin1String("lemma")).toString();
            const QString morph = xml.attributes().value(QLatin1String("morph")).toString();
            const QString form = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!verse->text.empty() && !joined)
                verse->text += ' ';
            joined = false;
            verse->words.push_back(hebrewWordOf(form, lemma, morph));
            verse->text += hebrewShownForm(verse->words.back().form).toStdString();
        } else if (verse && notes == 0 && xml.name() == QLatin1String("seg")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString mark = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (type == QLatin1String("x-maqqef") && !verse->words.empty()) {
                verse->words.back().form += "\\" + mark.toStdString();
                verse->text += mark.toStdString();
                joined = true;
            } else if (type == QLatin1String("x-sof-pasuq")) {
                verse->text += mark.toStdString();
            }
        }
    }
    if (xml.hasError())
        throw std::runtime_error("unreadable Hebrew book: " + xml.errorString().toStdString());
    std::erase_if(book, [](const OriginalVerse &v) { return v.words.empty(); });
    return book;
}

OriginalBook inKjvVersification(const OriginalBook &book, std::string_view verseMapXml, std::string_view osisBook,
                                const EnglishNumbers &english)
{
    const VerseMoves moves = movesOf(verseMapXml, osisBook);
    const std::map<Place, std::set<std::string>> whole = wholeNumbersByPlace(book, moves);
    std::map<Place, OriginalVerse> placed;
    const auto place = [&placed](const Place &target, const OriginalVerse &verse, std::vector<OriginalWord> words,
                                 const std::string &text, bool whole) {
        const auto [slot, fresh] = placed.try_emplace(target, OriginalVerse{target.first, target.second, {}, {}});
        OriginalVerse &out = slot->second;
        out.renumbered = !fresh || !whole || target != Place{verse.chapter, verse.verse};
        if (!out.text.empty())
            out.text += ' ';
        out.text += text;
        out.words.insert(out.words.end(), std::make_move_iterator(words.begin()), std::make_move_iterator(words.end()));
    };
    for (const OriginalVerse &verse : book) {
        const Place own{verse.chapter, verse.verse};
        if (const auto divided = moves.divided.find(own); divided != moves.divided.end() && verse.words.size() >= 2) {
            const Place first = divided->second.first.value_or(own);
            const Place second = divided->second.second.value_or(own);
            const auto cut = std::ptrdiff_t(cutOf(verse.words, {numbersAt(english, first), numbersAt(whole, first)},
                                                  {numbersAt(english, second), numbersAt(whole, second)}));
            std::vector<OriginalWord> opening(verse.words.begin(), verse.words.begin() + cut);
            std::vector<OriginalWord> closing(verse.words.begin() + cut, verse.words.end());
            const std::string openingText = shownText(opening);
            std::string closingText = shownText(closing);
            if (verse.text.ends_with(kSofPasuq))
                closingText += kSofPasuq;
            place(first, verse, std::move(opening), openingText, false);
            place(second, verse, std::move(closing), closingText, false);
            continue;
        }
        const auto moved = moves.whole.find(own);
        place(moved == moves.whole.end() ? own : moved->second, verse, verse.words, verse.text, true);
    }
    OriginalBook out;
    for (auto &[target, verse] : placed)
        out.push_back(std::move(verse));
    return out;
}

OriginalBook readGreekBook(std::string_view text)
{
    OriginalBook book;
    for (const QString &line : qText(text).split(QLatin1Char('\n'))) {
        const std::optional<ReferencedLine> referenced = referencedLineOf(line);
        if (!referenced || referenced->rest.isEmpty())
            continue;
        OriginalVerse verse{referenced->chapter, referenced->verse, {}, referenced->rest.toStdString()};
        // A dash may join two words with no space ("τι—ὁποῖοί").
        static const QRegularExpression between(QStringLiteral("[\\s\\x{2014}]+"));
        for (const QString &token : referenced->rest.split(between, Qt::SkipEmptyParts))
            if (const QString word = greekWordOf(token); !word.isEmpty())
                verse.words.push_back({word.toStdString(), {}, {}, {}});
        if (!verse.words.empty())
            book.push_back(std::move(verse));
    }
    return book;
}

Json readApparatus(std::string_view text)
{
    Json units = Json::object();
    for (const QString &line : qText(text).split(QLatin1Char('\n'))) {
        const std::optional<ReferencedLine> referenced = referencedLineOf(line);
        if (!referenced)
            continue;
        for (const QString &unit : referenced->rest.split(QChar(0x2022), Qt::SkipEmptyParts))
            if (std::optional<Json> parsed = apparatusUnitOf(unit))
                units[std::to_string(referenced->chapter)][std::to_string(referenced->verse)].push_back(std::move(*parsed));
    }
    return units;
}

int apparatusUnitCount(const Json &units)
{
    int count = 0;
    for (const auto &[chapter, verses] : units.items())
        for (const auto &[verse, list] : verses.items())
            count += int(list.size());
    return count;
}

Json taggedBookJson(const OriginalBook &book)
{
    Json chapters = Json::object();
    for (const OriginalVerse &verse : book) {
        Json words = Json::array();
        for (const OriginalWord &word : verse.words) {
            Json token = Json::array({word.form});
            if (!word.strong.empty() || !word.morph.empty()) {
                token.push_back(word.strong);
                token.push_back(word.morph);
            }
            words.push_back(std::move(token));
        }
        chapters[std::to_string(verse.chapter)][std::to_string(verse.verse)] = std::move(words);
    }
    return chapters;
}

void addLemmaForms(const OriginalBook &book, LemmaForms &forms)
{
    for (const OriginalVerse &verse : book)
        for (const OriginalWord &word : verse.words)
            if (!word.strong.empty() && !word.lemmaForm.empty())
                ++forms[word.strong][word.lemmaForm];
}

} // namespace lectorio::bible_import
