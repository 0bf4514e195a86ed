/*
 * Checks reading JSON that is still arriving: a cut text is closed where possible, or else cut
 * back to an earlier boundary and read from there. parsePartialJsonMap reads a whole text at once,
 * PartialJsonReader takes it in pieces, and the two must agree at each point. The helpers judge a
 * result without repeating the parser: readsAsPrefixOf compares it with the finished value, and
 * CutPlaceWalk names the place of a cut, so a test can prove that the difficult ones occurred. The
 * last tests cover filterPartialAnalysis, which hides list entries that are not complete enough to
 * show.
 */
#include "ai_generate_sample.h"
#include "services/analysis/partial_json.h"
#include "services/analysis/partial_json_reader.h"
#include "support/test_registry.h"

#include <QFloat16>
#include <QTest>

using namespace lectorio;

namespace {

// Whether `partial` can be what a prefix of `full`'s text reads as: the same
// keys and entries in the same order, all equal but the last, which may
// itself be cut.
bool readsAsPrefixOf(const Json &partial, const Json &full)
{
    if (partial.is_object() && full.is_object()) {
        // Both objects are walked in step, so members must come in the same order. For a full
        // {"a":1,"b":"hello"}, the partial {"a":1,"b":"he"} passes, while {"b":"he"} fails on its
        // first key. An empty object is a prefix of any object.
        auto fullIt = full.begin();
        for (auto it = partial.begin(); it != partial.end(); ++it, ++fullIt) {
            if (fullIt == full.end() || it.key() != fullIt.key())
                return false;
            const bool last = std::next(it) == partial.end();
            // Only the last member can have been cut, so it alone is compared loosely; a shortened
            // value further ahead means that something was lost.
            if (last ? !readsAsPrefixOf(it.value(), fullIt.value()) : it.value() != fullIt.value())
                return false;
        }
        return true;
    }
    if (partial.is_array() && full.is_array()) {
        // A longer list cannot be a prefix, and stopping here also keeps the index below within
        // the full list.
        if (partial.size() > full.size())
            return false;
        for (size_t i = 0; i < partial.size(); ++i) {
            const bool last = i + 1 == partial.size();
            if (last ? !readsAsPrefixOf(partial[i], full[i]) : partial[i] != full[i])
                return false;
        }
        return true;
    }
    if (partial.is_string() && full.is_string())
        return full.get<std::string>().starts_with(partial.get<std::string>());
    // A number cut in its middle is still a number, so the digits are compared as text: 23 is
    // accepted for 234, although the values differ.
    if (partial.is_number() && full.is_number())
        return full.dump().starts_with(partial.dump());
    // Literals and values of different types must be equal, because a cut literal such as "tr" has
    // no reading of its own.
    return partial == full;
}

// Places where a cut leaves the text hard to complete. Other takes in what is left, and its count
// is not required by the test.
enum class CutPlace { InsideString, AfterKey, AfterColon, AfterComma, InsideNestedList, Other };

// Walks the text once, saying where a cut before each character falls.
class CutPlaceWalk {
public:
    // Only a reference is kept, so the text has to outlive the walk and must not be a temporary.
    explicit CutPlaceWalk(const QString &text) : _text(text) {}

    // Where a cut before `text[end]` falls; `end` only grows from call to call.
    CutPlace placeBefore(qsizetype end)
    {
        // The walk goes on from where the last call stopped, so asking about every cut in turn
        // costs one pass over the text. A smaller end than before would be answered with the state
        // of the later place.
        for (; _walked < end; ++_walked)
            step(_text.at(_walked));
        // The string check comes first, since a comma or bracket inside a string has no meaning as
        // structure.
        if (_inString)
            return CutPlace::InsideString;
        if (_lastOutside == ':')
            return CutPlace::AfterColon;
        if (_lastOutside == ',')
            return CutPlace::AfterComma;
        // The last character is a closing quote, and only the colon that follows tells a key from
        // a text value. This reads the character at the cut, so end must be below the text's
        // length.
        if (_lastOutside == '"' && !_open.isEmpty() && _open.last() == '{' && _text.at(end) == ':')
            return CutPlace::AfterKey;
        // At least three containers are open and one of them is a list, as in {"a":[{. The earlier
        // checks have already taken cuts in strings and after a key, colon or comma.
        if (_open.count(QLatin1Char('[')) > 0 && _open.size() >= 3)
            return CutPlace::InsideNestedList;
        return CutPlace::Other;
    }

private:
    void step(QChar c)
    {
        if (_inString) {
            // A backslash covers exactly one character. In \\" the second backslash is used up by
            // the first, so the quote does end the string.
            if (_escaped)
                _escaped = false;
            else if (c == '\\')
                _escaped = true;
            else if (c == '"')
                _inString = false;
            // The closing quote is recorded as the last character outside, which is what
            // placeBefore looks for after a key.
            if (!_inString)
                _lastOutside = c;
            return;
        }
        if (c == '"')
            _inString = true;
        else if (c == '{' || c == '[')
            _open.append(c);
        else if (c == '}' || c == ']')
            _open.removeLast();
        _lastOutside = c;
    }

    const QString &_text;
    qsizetype _walked = 0;
    bool _inString = false;
    bool _escaped = false;
    QList<QChar> _open;
    QChar _lastOutside;
};

} // namespace

class PartialJsonTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsPrefixes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // empty: nothing read
        QTest::newRow("unfinished string") << "{\"a\":\"hel" << "{\"a\":\"hel\"}";
        QTest::newRow("key and colon without value") << "{\"a\":1,\"b\":" << "{\"a\":1}";
        QTest::newRow("key without colon") << "{\"a\":1,\"b\"" << "{\"a\":1}";
        // Closing this gives {"a":tr}, which is not JSON, and there is no earlier member to fall
        // back to, so nothing is read at all.
        QTest::newRow("cut literal as the first value") << "{\"a\":tr" << "";
        QTest::newRow("text before the brace, unfinished list") << "x{\"a\":[1,2" << "{\"a\":[1,2]}";
        // A number at the cut is taken as it stands, so 23 may later turn into 234. Callers have
        // to accept that the last number can still change.
        QTest::newRow("number cut in its middle") << "{\"a\":[10,23" << "{\"a\":[10,23]}";
        QTest::newRow("nested object just opened") << "{\"a\":{" << "{\"a\":{}}";
        QTest::newRow("nested list just opened") << "{\"a\":[" << "{\"a\":[]}";
        QTest::newRow("string ending in a backslash") << "{\"a\":\"x\\" << "{\"a\":\"x\"}";
        QTest::newRow("escaped quote kept") << "{\"a\":\"say \\\"hi" << "{\"a\":\"say \\\"hi\"}";
        QTest::newRow("list of objects, last one a cut key") << "{\"a\":[{\"k\":1},{\"k" << "{\"a\":[{\"k\":1}]}";
        // The extra brace makes the text impossible to close, so it falls back to the last comma
        // and loses "b" although that member was complete.
        QTest::newRow("more closers than openers") << "{\"a\":1,\"b\":2}}" << "{\"a\":1}";
        QTest::newRow("mismatched closers") << "{\"a\":1,\"b\":[2}" << "{\"a\":1}";
        QTest::newRow("trailing comma and blanks") << "{\"a\":1,  \n" << "{\"a\":1}";
        // The half escape cannot be closed into a valid string. The fallback goes to the last
        // comma even though it stands inside the string, which leaves "x" as the value.
        QTest::newRow("comma inside a string is a boundary") << "{\"a\":\"x, y \\u00" << "{\"a\":\"x\"}";
        QTest::newRow("no brace") << "\"a\":1" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("a whole object") << "{\"a\":{\"b\":[true,null]}}" << "{\"a\":{\"b\":[true,null]}}";
    }
    void readsPrefixes()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const std::optional<Json> read = parsePartialJsonMap(text);
        // The same text arriving a character at a time reads the same.
        PartialJsonReader reader;
        // Going character by character makes the reader stop at each possible cut before it
        // reaches the end, so state left behind by an earlier cut would show in the result.
        for (const QChar c : text)
            reader.append(QString(c));
        const Json *streamed = reader.object();
        if (expected.isEmpty()) {
            QVERIFY2(!read, read ? read->dump().c_str() : "");
            QVERIFY2(!streamed, streamed ? streamed->dump().c_str() : "");
            return;
        }
        QVERIFY(read);
        // The expected text is parsed and dumped again, so its blanks do not matter, while the
        // order of members does.
        QCOMPARE(QString::fromStdString(read->dump()), QString::fromStdString(Json::parse(expected.toStdString()).dump()));
        QVERIFY(streamed);
        QCOMPARE(QString::fromStdString(streamed->dump()), QString::fromStdString(read->dump()));
    }

    // The text is read as UTF-8: blanks outside the ASCII range end a text as
    // they do in UTF-16, other characters do not, and a surrogate without its
    // pair reads as a question mark wherever it stands. The readings are those
    // of the reading made on the UTF-16 text.
    void readsOtherScriptsAsTheirText_data()
    {
        // A surrogate without its partner cannot be written in a literal, so the single unit is
        // put between two ordinary pieces.
        const auto withUnit = [](const char16_t *before, char16_t unit, const char16_t *after) {
            return QString::fromUtf16(before) + QChar(unit) + QString::fromUtf16(after);
        };
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // empty: nothing read
        QTest::newRow("no-break space after a comma") << QString::fromUtf16(u"{\"a\":1,\u00a0") << "{\"a\":1}";
        QTest::newRow("ideographic space after a value")
            << QString::fromUtf16(u"{\"a\":1,\"b\":2\u3000") << "{\"a\":1,\"b\":2}";
        QTest::newRow("line separator before a colon") << QString::fromUtf16(u"{\"a\":1,\"b\"\u2028:") << "{\"a\":1}";
        QTest::newRow("em space after a list's number") << QString::fromUtf16(u"{\"a\":[1,2\u2003") << "{\"a\":[1,2]}";
        QTest::newRow("no-break space after a string") << QString::fromUtf16(u"{\"a\":\"b\"\u00a0") << "{\"a\":\"b\"}";
        QTest::newRow("separators after a literal")
            << QString::fromUtf16(u"{\"a\":1,\"b\":true\u2028\u3000") << "{\"a\":1,\"b\":true}";
        QTest::newRow("next line after a string")
            << QString::fromUtf16(u"{\"a\":1,\"b\":\"c\"\u0085") << "{\"a\":1,\"b\":\"c\"}";
        QTest::newRow("ogham space mark after a comma") << QString::fromUtf16(u"{\"a\":1,\u1680") << "{\"a\":1}";
        // This character does not count as a blank, so it is a stray one after the value, and with
        // no comma to fall back to nothing is read. In the next row a stray mark follows a comma,
        // so the member before it survives.
        QTest::newRow("zero-width space after a string") << QString::fromUtf16(u"{\"a\":\"b\"\u200b") << "";
        QTest::newRow("byte order mark after a comma") << QString::fromUtf16(u"{\"a\":1,\ufeff") << "{\"a\":1}";
        QTest::newRow("letter after a value") << QString::fromUtf16(u"{\"a\":1\u00e9") << "";
        QTest::newRow("cut after an emoji in a string")
            << QString::fromUtf16(u"{\"caf\u00e9\":\"na\u00efve \U0001F600")
            << QString::fromUtf16(u"{\"caf\u00e9\":\"na\u00efve \U0001F600\"}");
        QTest::newRow("key of other scripts and a blank value")
            << QString::fromUtf16(u"{\"\u65e5\u672c\":\"\u00a0\",")
            << QString::fromUtf16(u"{\"\u65e5\u672c\":\"\u00a0\"}");
        QTest::newRow("dangling key after blanks")
            << QString::fromUtf16(u"{\"a\":1,\u3000\"\u00e9\"\u00a0:\u2003") << "{\"a\":1}";
        // The lone half becomes one question mark, and the text around it is kept.
        QTest::newRow("high surrogate cut in a string") << withUnit(u"{\"a\":\"x", 0xD83D, u"") << "{\"a\":\"x?\"}";
        QTest::newRow("lone low surrogate in a string") << withUnit(u"{\"a\":\"", 0xDE00, u"y\",\"b\":") << "{\"a\":\"?y\"}";
        QTest::newRow("lone high surrogate before a quote")
            << withUnit(u"{\"a\":\"x", 0xD800, u"\",\"b\":[1,") << "{\"a\":\"x?\",\"b\":[1]}";
        QTest::newRow("lone surrogate outside strings") << withUnit(u"{\"a\":1,", 0xDC00, u"") << "{\"a\":1}";
    }
    void readsOtherScriptsAsTheirText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const std::optional<Json> read = parsePartialJsonMap(text);
        if (expected.isEmpty()) {
            QVERIFY2(!read, read ? read->dump().c_str() : "");
            return;
        }
        QVERIFY(read);
        QCOMPARE(QString::fromStdString(read->dump()), QString::fromStdString(json::parse(expected).dump()));
    }

    // Text arriving in pieces of any size reads, after each piece, as the
    // whole text so far read at once.
    void piecesReadAsTheTextSoFar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a large analysis") << QString::fromStdString(local::sampleAnalysisOutput(4 * 1024).dump());
        QTest::newRow("escapes, surrogates and a comma inside")
            << QStringLiteral("{\"a\":\"x, \\u00e9 \\ud83d\\ude00 \\\"q\\\" \\\\ \\/ \\b\\f\\n\\r\\t\","
                              "\"b\":[\"[{\", \"\\u002c\"],\"c\":{\"k,{[\":\"v\"}}");
        // The row covers the forms a number can take, up to the largest unsigned 64-bit value,
        // which would lose digits if it were read as a floating-point number.
        QTest::newRow("numbers and literals")
            << QStringLiteral(R"({"n":[0,-0,12,-3.25,1e5,2E-3,6.02e+23,18446744073709551615],"t":true,"f":false,"z":null,"w":[true,[null]]})");
        QTest::newRow("empties, blanks and nesting")
            << QStringLiteral(" lead {\n \"a\" : { } ,\t\"b\":[ [ ] , { \"c\" : [ { } ] } ] , \"d\" : \"\" }\n");
        QTest::newRow("objects opened by their first key") << QStringLiteral(R"({"a":[{"b":{"c":[1.5,{"d":-2}]}},{"e":"f"}]})");
    }
    void piecesReadAsTheTextSoFar()
    {
        QFETCH(QString, text);
        // The fixture itself must be valid from its first brace on; otherwise both readers could
        // agree on nothing and the comparison would prove little.
        QVERIFY(json::parseOrNone(text.mid(text.indexOf(QLatin1Char('{')))));
        for (const qsizetype piece : {1, 7, 31}) {
            PartialJsonReader reader;
            // The condition looks at the start of the piece, so a short last piece is still sent.
            // With 10 characters and pieces of 7 the reader gets 7 and then 3, and left(14) simply
            // gives the whole text.
            for (qsizetype end = piece; end - piece < text.size(); end += piece) {
                reader.append(text.mid(end - piece, piece));
                const QString soFar = text.left(end);
                const std::optional<Json> whole = parsePartialJsonMap(soFar);
                const Json *streamed = reader.object();
                // The message is built only on failure: dumping at each cut costs more than the reads.
                if (bool(whole) != bool(streamed) || (whole && *whole != *streamed))
                    QFAIL(qPrintable(QStringLiteral("pieces of %1, cut at %2: %3 read as %4, at once %5")
                                         .arg(piece)
                                         .arg(end)
                                         .arg(soFar.right(60), streamed ? QString::fromStdString(streamed->dump()).right(80)
                                                                        : QStringLiteral("nothing"),
                                              whole ? QString::fromStdString(whole->dump()).right(80)
                                                    : QStringLiteral("nothing"))));
            }
            // The reader keeps all the text it was given, including what stands before the first
            // brace, although the object starts at the brace.
            QCOMPARE(reader.text(), text);
            QVERIFY(reader.object());
            QCOMPARE(*reader.object(), json::parse(text.mid(text.indexOf(QLatin1Char('{')))));
        }
    }

    void textNestedPastTheLimitIsNotRead()
    {
        PartialJsonReader reader;
        reader.append(QStringLiteral("{\"a\":1,\"b\":"));
        QCOMPARE(*reader.object(), Json::parse("{\"a\":1}"));
        // The first piece nests 100,000 lists, and the second closes them all, which makes the
        // text well formed. It must stay unread even then, and the member "a", readable a moment
        // ago, is not given as a fallback.
        for (const QString &piece : {QString(100000, QLatin1Char('[')), QString(100000, QLatin1Char(']')) + "}"}) {
            reader.append(piece);
            QVERIFY(!reader.object());
            QVERIFY(!parsePartialJsonMap(reader.text()));
        }
    }

    void closingAndBoundaries()
    {
        // Closers are added from the innermost outwards: the open string, its object, the list,
        // then the outer object. A closer without a matching opener gives no value.
        QCOMPARE(partial_json::_close("{\"a\":[1,{\"b\":\"c").value_or(QString()), QString("{\"a\":[1,{\"b\":\"c\"}]}"));
        QVERIFY(!partial_json::_close("{\"a\":1}]"));
        // The boundary is the index of the last comma or opening bracket, here the list's bracket
        // at 5. With neither after the first brace it is 0, which leaves nothing to read.
        QCOMPARE(partial_json::_lastBoundary("{\"a\":[1"), qsizetype(5));
        QCOMPARE(partial_json::_lastBoundary("{\"a\":1"), qsizetype(0));
        QCOMPARE(partial_json::_lastBoundary("{"), qsizetype(0));
    }

    // Every prefix of a large analysis reads as a prefix of the whole, and
    // every kind of cut place is met and read.
    void everyCutOfALargeAnalysisReadsAsItsPrefix()
    {
        // Every cut reads the whole prefix: 4 K of text already holds each kind
        // of cut many times, where 16 K took minutes under the sanitizers.
        const Json full = local::sampleAnalysisOutput(4 * 1024);
        const QString text = QString::fromStdString(full.dump());
        QVERIFY(text.size() >= 4 * 1024);
        CutPlaceWalk places(text);
        // Until the first member has ended there may be nothing to read, so an empty result is
        // allowed only up to here. Were the key missing, indexOf would give -1 and a reading would
        // be demanded at every cut.
        const qsizetype firstMemberEnd = text.indexOf(QLatin1String(",\"dimensions\""));
        QMap<CutPlace, int> readAt;
        // The loop stops before the full length, since placeBefore looks at the character after
        // the cut; the whole text is compared on its own at the end.
        for (qsizetype end = 1; end < text.size(); ++end) {
            const std::optional<Json> read = parsePartialJsonMap(text.left(end));
            if (end > firstMemberEnd) {
                QVERIFY2(read, qPrintable(QStringLiteral("nothing read at %1").arg(end)));
            }
            if (!read)
                continue;
            // The message is built only on failure: dumping the read at each cut would
            // cost more than the reads themselves.
            if (!readsAsPrefixOf(*read, full))
                QFAIL(qPrintable(QStringLiteral("cut at %1 read %2")
                                     .arg(end)
                                     .arg(QString::fromStdString(read->dump()).right(120))));
            // Cuts that read nothing are not counted, so a place passes only if a cut there gave a
            // result.
            ++readAt[places.placeBefore(end)];
        }
        for (CutPlace place : {CutPlace::InsideString, CutPlace::AfterKey, CutPlace::AfterColon, CutPlace::AfterComma,
                               CutPlace::InsideNestedList})
            QVERIFY2(readAt.value(place) > 0, qPrintable(QStringLiteral("no cut of kind %1").arg(int(place))));
        QCOMPARE(*parsePartialJsonMap(text), full);
    }

    void cutsAtEachPlaceKeepWhatArrived()
    {
        // After a key and after its colon the key is gone; after a comma the
        // members before it stay; inside a nested list the complete entries stay.
        const QString text = "{\"summary\":\"s\",\"topics\":[{\"name\":\"t\",\"highlights\":[{\"sense\":\"a\",\"strength\":1},{\"sense\":\"b\"";
        const Json afterKey = *parsePartialJsonMap("{\"summary\":\"s\",\"topics\"");
        QCOMPARE(afterKey, Json::parse("{\"summary\":\"s\"}"));
        const Json afterColon = *parsePartialJsonMap("{\"summary\":\"s\",\"topics\":");
        QCOMPARE(afterColon, afterKey);
        const Json afterComma = *parsePartialJsonMap("{\"summary\":\"s\",");
        QCOMPARE(afterComma, afterKey);
        const Json nested = *parsePartialJsonMap(text);
        // The last highlight is open but its "sense" is whole, so it is kept as a shorter entry
        // beside the finished one. Dropping it is the filter's task and not the parser's.
        QCOMPARE(nested["topics"][0]["highlights"].size(), size_t(2));
        QCOMPARE(nested["topics"][0]["highlights"][1], Json::parse("{\"sense\":\"b\"}"));
    }

    void filterShowsOnlyCompletedEntries()
    {
        // The input pairs complete entries with ones that lack the field needed to show them: a
        // sense or topic its note, a word its line, a highlight its strength, an era its text.
        // Entries that are not objects go too. A known key holding something other than a list,
        // and a list the filter does not know, such as "extra", stay as they are.
        const Json input = Json::parse("{\n            \"senses\": [{\"label\": \"first\", \"note\": \"n\"}, {\"label\": \"second\"}, \"plain\", 3],\n            \"words\": [{\"line\": 1}, {\"word\": \"x\"}],\n            \"topics\": [{\"name\": \"t1\", \"note\": \"n\", \"highlights\": [{\"sense\": \"a\", \"strength\": 2}, {\"sense\": \"b\"}, 7]},\n                       {\"name\": \"t2\"}],\n            \"aggregate\": {\"dimensions\": [{\"note\": \"kept\"}, {\"label\": \"half\"}], \"voices\": \"not a list\"},\n            \"references\": [{\"ref\": \"John 1:1\", \"eras\": [{\"text\": \"e\"}, {\"year\": 1}], \"extra\": [{\"deep\": 1}]}, \"x\"],\n            \"eras\": {\"text\": \"an object stays\"},\n            \"summary\": \"kept as it is\"\n        }");
        const Json before = input;
        const Json out = filterPartialAnalysis(input);
        // The filter has to leave its input alone and give the result as a new value.
        QCOMPARE(input, before);
        QCOMPARE(out["senses"], Json::parse("[{\"label\": \"first\", \"note\": \"n\"}]"));
        QCOMPARE(out["words"], Json::parse("[{\"line\": 1}]"));
        QCOMPARE(out["topics"], Json::parse("[{\"name\": \"t1\", \"note\": \"n\", \"highlights\": [{\"sense\": \"a\", \"strength\": 2}]}]"));
        QCOMPARE(out["aggregate"], Json::parse("{\"dimensions\": [{\"note\": \"kept\"}], \"voices\": \"not a list\"}"));
        QCOMPARE(out["references"], Json::parse("[{\"ref\": \"John 1:1\", \"eras\": [{\"text\": \"e\"}], \"extra\": [{\"deep\": 1}]}]"));
        QCOMPARE(out["eras"], input["eras"]);
        QCOMPARE(out["summary"], input["summary"]);
    }

    void aSenseShowsOnceItsNoteArrives()
    {
        const QString stream = "{\"senses\":[{\"label\":\"grace\",\"note\":\"unmerited favour\"}]}";
        const qsizetype noteAt = stream.indexOf(QLatin1String("\"note\""));
        const Json before = filterPartialAnalysis(*parsePartialJsonMap(stream.left(noteAt)));
        QCOMPARE(before["senses"].size(), size_t(0));
        // Seven characters take in the key and its colon, which the parser drops as a key without
        // a value. Ten also take in the quote and "un", and from then on the sense is shown with a
        // note that is still growing.
        const Json keyOnly = filterPartialAnalysis(*parsePartialJsonMap(stream.left(noteAt + 7)));
        QCOMPARE(keyOnly["senses"].size(), size_t(0));
        const Json started = filterPartialAnalysis(*parsePartialJsonMap(stream.left(noteAt + 10)));
        QCOMPARE(started["senses"], Json::parse("[{\"label\":\"grace\",\"note\":\"un\"}]"));
    }

    void aTopicKeepsItsPlaceWithHighlightsEmptied()
    {
        const Json read = *parsePartialJsonMap("{\"topics\":[{\"name\":\"a\",\"note\":\"x\",\"highlights\":[{\"sense\":\"s\",\"stren");
        const Json out = filterPartialAnalysis(read);
        // The cut key "stren" is lost, so the highlight has no strength and is removed. The topic
        // stays with an empty list, so the topics after it do not change their position when the
        // highlight is completed.
        QCOMPARE(out["topics"], Json::parse("[{\"name\":\"a\",\"note\":\"x\",\"highlights\":[]}]"));
    }
};

LECTORIO_TEST(PartialJsonTest)
#include "partial_json_test.moc"
