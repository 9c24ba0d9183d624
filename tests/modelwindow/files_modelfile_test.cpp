// The model file's writer and reader, without a window: the text written, and the model that
// a file's lines make of the window's model.

#include "modelwindow/modelfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Layers = ModelFile::Layers;
// thickness (m), resistivity (ohm-m)
using LayerValues = std::vector<std::pair<double, double>>;

constexpr double placeholder_m = 9e10; // the half-space that the window makes

Layers layersOf(const LayerValues &values)
{
    Layers layers;
    for (const auto &[thickness, resistivity] : values)
        layers.append(engine::layer{thickness, resistivity, false, false});
    return layers;
}

LayerValues valuesOf(const Layers &layers)
{
    LayerValues values;
    for (const engine::layer &l : layers)
        values.emplace_back(l.thickness, l.resistivity);
    return values;
}

std::string fixture(const std::string &name)
{
    std::ifstream in(std::string(DURNIX_TEST_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Reading {
    std::optional<Layers> model;
    std::vector<std::string> messages;
};

Reading readLines(const LayerValues &current, const std::vector<std::string> &lines)
{
    Reading reading;
    ModelFile::Reader reader(layersOf(current),
                             [&](const std::string &text) { reading.messages.push_back(text); });
    for (const std::string &line : lines)
        reader.readLine(line);
    reading.model = reader.model();
    return reading;
}

const std::string tooShort = "A layer line was too short and was ignored";
const std::string badNumber = "A layer line with a layer number outside 1 to 100 was ignored";
const std::string noLayer = "No layer could be read from this file";

} // namespace

TEST(ModelFileText, MatchesGoldenFiles)
{
    struct Case {
        const char *name;
        LayerValues layers;
        const char *golden;
    } const cases[] = {
        {"half-space alone", {{placeholder_m, 100}}, "files_model_halfspace.txt"},
        {"one layer over the half-space", {{10, 100}, {placeholder_m, 1000}}, "files_model_twolayers.txt"},
        {"fractions, tiny and huge values", {{0.125, 33.3}, {1.5e-6, 1e20}, {12345.678, 0.001}},
         "files_model_fractions.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModelFile::text(layersOf(c.layers)), fixture(c.golden));
    }
}

TEST(ModelFileReader, GivesTheModelOfTheFile)
{
    struct Case {
        const char *name;
        LayerValues current;
        std::vector<std::string> lines;
        LayerValues expected;
        std::vector<std::string> messages;
    } const cases[] = {
        {"three layers into the half-space", {{placeholder_m, 100}},
         {"Layer,1,10,100", "Layer,2,50,20", "Layer,3,90000000000,1000"},
         {{10, 100}, {50, 20}, {placeholder_m, 1000}}, {}},
        {"a 20000 m layer keeps its thickness", {{placeholder_m, 100}}, // no 10 m for a read layer
         {"Layer,1,10,100", "Layer,2,20000,50", "Layer,3,1,1000"},
         {{10, 100}, {20000, 50}, {1, 1000}}, {}},
        {"two layers into five", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {placeholder_m, 5}},
         {"Layer,1,10,100", "Layer,2,20,200"}, {{10, 100}, {20, 200}}, {}},
        {"numbers 3, 1, 2 give two layers", {{placeholder_m, 100}},
         {"Layer,3,30,300", "Layer,1,10,100", "Layer,2,20,200"}, {{10, 100}, {20, 200}}, {}},
        {"numbers 1, 2, 5 give five", {{placeholder_m, 100}},
         {"Layer,1,10,100", "Layer,2,20,200", "Layer,5,50,500"},
         {{10, 100}, {20, 200}, {20, 200}, {20, 200}, {50, 500}}, {}},
        {"a gap above the window's own half-space", {{placeholder_m, 100}}, // its placeholder is no thickness
         {"Layer,3,30,300"}, {{10, 100}, {10, 100}, {30, 300}}, {}},
        {"absolute values", {{placeholder_m, 100}}, {"Layer,1,-10,-100"}, {{10, 100}}, {}},
        {"fields after the fourth ignored", {{5, 50}, {placeholder_m, 100}},
         {"Layer,1,5,50", "Layer,2,30,40,extra"}, {{5, 50}, {30, 40}}, {}},
        {"a short line is skipped", {{placeholder_m, 100}},
         {"Layer,1,10,100", "Layer,2,30", "Layer,2,20,200"}, {{10, 100}, {20, 200}}, {tooShort}},
        {"other keys change nothing", {{placeholder_m, 100}},
         {"NumberSoundings,19", "Layer,1,10,100", "firstSpacing,1", "SpacingsInDecade,6",
          "Sounding,1,1,120", "Comment", "", "Layer,2,20,200"},
         {{10, 100}, {20, 200}}, {}},
        {"letter case and blanks around fields", {{placeholder_m, 100}},
         {"LAYER,1,10,100", "  layer , 2 , 20 , 200 "}, {{10, 100}, {20, 200}}, {}},
        {"text that is no number reads as 0", {{placeholder_m, 100}},
         {"Layer,1,ten,100", "Layer,2,20,x"}, {{0, 100}, {20, 0}}, {}},
        {"a fraction of a layer number is dropped", {{placeholder_m, 100}},
         {"Layer,1.9,10,100"}, {{10, 100}}, {}},
        {"layer number 0 is ignored", {{placeholder_m, 100}},
         {"Layer,0,10,100", "Layer,1,20,200"}, {{20, 200}}, {badNumber}},
        {"layer number -3 is ignored", {{placeholder_m, 100}},
         {"Layer,-3,10,100", "Layer,1,20,200"}, {{20, 200}}, {badNumber}},
        {"layer number 2000000000 is ignored", {{placeholder_m, 100}},
         {"Layer,1,20,200", "Layer,2000000000,10,100"}, {{20, 200}}, {badNumber}},
        {"layer number 101 is ignored", {{placeholder_m, 100}},
         {"Layer,1,20,200", "Layer,101,10,100"}, {{20, 200}}, {badNumber}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = readLines(c.current, c.lines);
        ASSERT_TRUE(reading.model);
        EXPECT_EQ(valuesOf(*reading.model), c.expected);
        EXPECT_EQ(reading.messages, c.messages);
    }
}

TEST(ModelFileReader, RefusesAFileWithoutALayer)
{
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        std::vector<std::string> messages;
    } const cases[] = {
        {"no line at all", {}, {noLayer}},
        {"only data lines", {"NumberSoundings,19", "Sounding,1,1,120"}, {noLayer}},
        {"only short and unnamed layer lines", {"Layer,1,10", "Layer,0,10,100"},
         {tooShort, badNumber, noLayer}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = readLines({{placeholder_m, 100}}, c.lines);
        EXPECT_FALSE(reading.model);
        EXPECT_EQ(reading.messages, c.messages);
    }
}

TEST(ModelFileReader, FreesEveryParameter)
{
    Layers current = layersOf({{10, 100}, {20, 200}, {placeholder_m, 1000}});
    for (engine::layer &l : current)
        l.fixedThickness = l.fixedResistivity = true;
    ModelFile::Reader reader(current, [](const std::string &) {});
    reader.readLine("Layer,2,25,250");
    reader.readLine("Layer,3,30,300");
    const std::optional<Layers> model = reader.model();
    ASSERT_TRUE(model);
    EXPECT_EQ(valuesOf(*model), (LayerValues{{10, 100}, {25, 250}, {30, 300}}));
    for (const engine::layer &l : *model)
        EXPECT_FALSE(l.fixedThickness || l.fixedResistivity);
}

TEST(ModelFileReader, ReadsBackWhatTheWriterWrites)
{
    const LayerValues models[] = {
        {{placeholder_m, 100}},
        {{0.1, 1.0 / 3}, {20000, 2e-7}, {123456.789, 5e15}, {placeholder_m, 7}},
        {{10, 100}, {10, 100}, {10, 100}, {10, 100}, {10, 100}, {10, 100}, {10, 100}, {10, 100},
         {10, 100}, {10, 100}, {10, 100}, {placeholder_m, 1000}}, // twelve layers, no limit of 10
    };
    for (const LayerValues &values : models) {
        SCOPED_TRACE(values.size());
        std::vector<std::string> lines;
        std::istringstream text(ModelFile::text(layersOf(values)));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        const Reading reading = readLines({{placeholder_m, 100}}, lines);
        ASSERT_TRUE(reading.model);
        EXPECT_EQ(valuesOf(*reading.model), values);
    }
}
