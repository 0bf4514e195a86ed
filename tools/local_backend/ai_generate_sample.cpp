/*
 * Builds a repeatable JSON document that grows until its serialised text reaches a requested size.
 * Each round adds one entry to each of four lists, and the helpers derive an entry's texts and
 * numbers from its index alone, so equal sizes give equal output.
 */
#include "ai_generate_sample.h"

#include <string>

namespace lectorio::local {
namespace {

std::string sampleNote(int index)
{
    // The em dash and the accented letter are spelt as UTF-8 bytes. The space after \x94 and \xA9
    // ends the escape; a hex digit there would be read into it.
    return "Reading " + std::to_string(index) + ": grace, then \"faith\" \xE2\x80\x94 not works \\ nor law; caf\xC3\xA9 note.";
}

Json sampleDimension(int index)
{
    // The weight runs from 0.25 to 0.85 and repeats after seven entries: index 9 gives 9 % 7 = 2,
    // so 0.45.
    return Json{{"label", "Dimension " + std::to_string(index)}, {"weight", 0.25 + index % 7 * 0.1}, {"note", sampleNote(index)}};
}

Json sampleTopic(int index)
{
    Json highlights = Json::array();
    for (int h = 0; h < 3; ++h)
        highlights.push_back(Json{{"sense", "sense " + std::to_string(index) + "." + std::to_string(h)}, {"strength", h + 1}});
    return Json{{"name", "Topic " + std::to_string(index)}, {"highlights", highlights}, {"tags", {"a", "b", index}}, {"note", sampleNote(index)}};
}

} // namespace

Json sampleAnalysisOutput(int approximateBytes)
{
    Json output = Json::object();
    output["summary"] = "An analysis of the passage, with its weights {and} [brackets] in text.";
    output["dimensions"] = Json::array();
    output["topics"] = Json::array();
    output["aggregate"] = Json{{"senses", Json::array()}, {"score", 12}};
    output["references"] = Json::array();
    // The size is measured before a round, so the result may overshoot by up to one round.
    for (int i = 0; output.dump().size() < size_t(approximateBytes); ++i) {
        output["dimensions"].push_back(sampleDimension(i));
        output["topics"].push_back(sampleTopic(i));
        output["aggregate"]["senses"].push_back(Json{{"label", "aggregate " + std::to_string(i)}, {"note", sampleNote(i)}});
        output["references"].push_back(Json{{"ref", "John 3:" + std::to_string(i + 1)},
                                            {"senses", {{{"label", "ref sense"}, {"note", sampleNote(i)}}}},
                                            {"dimensions", {sampleDimension(i)}}});
    }
    output["done"] = true;
    return output;
}

} // namespace lectorio::local
