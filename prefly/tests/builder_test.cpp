/*
 * Runs definition text through parsing, validation and building, then checks both the instrument
 * and the log records left on the way. The parser turns a file into a completed attribute map, and
 * the builder turns that map, plus a catalogue folder for choices, into an instrument. Some tests
 * skip the parser and hand a freshly converted map to the builder, which then validates it itself.
 * Each test works in its own temporary folder. The log accumulates within a test, so it is cleared
 * before a step whose records are counted or must be told apart from earlier ones.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Definitions.h"
#include "instruments/Chars.h"
#include "instruments/Decimal.h"
#include "instruments/InstrumentBuilder.h"
#include "instruments/InstrumentParser.h"
#include "instruments/Logical.h"
#include "instruments/Number.h"
#include "instruments/choices/Choice.h"
#include "instruments/complex/Color.h"
#include "instruments/complex/Command.h"
#include "instruments/complex/Dimension.h"
#include "instruments/complex/Gauge.h"
#include "instruments/complex/Geometry.h"
#include "instruments/complex/Location.h"
#include "instruments/complex/Typeface.h"

namespace prefly {
namespace {

using testing::countRecords;
using testing::hasError;
using testing::hasRecord;
using testing::readLog;

const char* const kBuild = "instruments.InstrumentBuilder.build";
// Logged as a WARN when the attribute map is null or fails validation, so building is not
// attempted.
const char* const kNotReady =
    "Builder's internal dataset is corrupted or not ready to be used.  Consults the ~/.prefly.log for detail.";
// Logged as an ERROR when the map is valid but no instrument comes out of it, as for the Image
// stereotype.
const char* const kNotBuilt = "Failed building an instance of Instrument. Refer to the logs for detail.";
// The conversion also reports this for an empty list, which is how a file that could not be read
// shows up a second time.
const char* const kNoList = "Invalid List<KeyValuePair>, missing stereotype and/or name attributes.";

// A private folder for definition and catalogue files, removed afterwards.
class BuilderTest : public testing::LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/prefly-builder-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::filesystem::create_directory(catalogs());
  }
  void TearDown() override {
    // With an error code, a failed removal is reported through it instead of throwing out of
    // TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    LogFixture::TearDown();
  }

  std::string catalogs() const { return folder_ + "/Catalogs/"; }

  // The name may include "Catalogs/", since SetUp has created that folder and ofstream would not.
  // Binary mode keeps the line endings exactly as given. The temporary stream closes at the end of
  // its statement, so the content is on file before the path is returned, and writing to an
  // existing name replaces the old content.
  std::string write(const std::string& name, const std::string& content) const {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // parse, then build with this test's catalogue folder; null when either fails.
  std::unique_ptr<Instrument> load(const std::string& path) const {
    InstrumentParser parser(path);
    if (!parser.parse()) return nullptr;
    return InstrumentBuilder(parser.getAttributes(), catalogs()).build();
  }

  std::string folder_;
};

TEST_F(BuilderTest, DefinitionFileParsesAndBuildsItsKind) {
  // Mixes LF, CRLF and a lone CR, and ends with a blank line. Each ending closes a line and the
  // blank one yields no pair, which leaves four pairs.
  const std::string path = write("Acceleration.Decimal", "stereotype=Decimal\nname=Desktop.Mouse.Acceleration\r\n"
                                                         "version=1.0\rdefault=2.5\n\n");
  InstrumentParser parser(path);
  ASSERT_TRUE(parser.parse()) << readLog();
  EXPECT_EQ(parser.getPairs().size(), 4u);
  ASSERT_TRUE(parser.getAttributes());
  // Four pairs from the file plus the uuid that parsing adds.
  EXPECT_EQ(parser.getAttributes()->size(), 5u);
  EXPECT_EQ(parser.getAttributes()->count("uuid"), 1u);
  const InstrumentBuilder builder(parser.getAttributes(), catalogs());
  EXPECT_TRUE(builder.isReady());
  const auto instrument = builder.build();
  ASSERT_TRUE(instrument);
  EXPECT_NE(dynamic_cast<Decimal*>(instrument.get()), nullptr);
  EXPECT_EQ(instrument->getAttributeStringValue("default"), "2.5");
  EXPECT_EQ(readLog(), "");

  // Each build is a new instrument from the same map.
  const auto again = builder.build();
  ASSERT_TRUE(again);
  EXPECT_NE(again.get(), instrument.get());
  EXPECT_TRUE(again->equals(instrument.get()));
  // The UUID is stored in the map, so both builds carry the same one although they are separate
  // objects.
  EXPECT_EQ(again->getUUID(), instrument->getUUID());
}

TEST_F(BuilderTest, ParserFailures) {
  InstrumentParser missing(folder_ + "/missing.Decimal");
  EXPECT_FALSE(missing.parse());
  std::string log = readLog();
  EXPECT_NE(log.find("Failed to load file : " + folder_ + "/missing.Decimal"), std::string::npos) << log;
  EXPECT_TRUE(hasError(log, "utils.AttributeMapUtils.convert", kNoList)) << log;
  // The order shows the cause first: the load fails, then the conversion rejects the empty list it
  // was given.
  EXPECT_LT(log.find("Failed to load file"), log.find(kNoList));
  // After a failed parse the map is empty but not null.
  EXPECT_TRUE(missing.getAttributes());
  EXPECT_TRUE(missing.getAttributes()->empty());

  testing::clearLog();
  InstrumentParser unnamed(std::nullopt);
  EXPECT_FALSE(unnamed.load());
  EXPECT_TRUE(hasError(readLog(), "instruments.InstrumentParser.load", "Filename not specified, aborting."));
  testing::clearLog();
  EXPECT_FALSE(unnamed.parse());  // no path: an empty list, so the conversion fails
  EXPECT_TRUE(hasError(readLog(), "utils.AttributeMapUtils.convert", kNoList));

  testing::clearLog();
  // The explicit length of 8 keeps the NUL byte inside the path; without it the string would end
  // at "/tmp/a".
  InstrumentParser nul(std::string("/tmp/a\0b", 8));
  EXPECT_FALSE(nul.parse());
  log = readLog();
  // A single ERROR, from load(), means the conversion adds none of its own here, unlike with the
  // missing file.
  EXPECT_EQ(countRecords(log, "ERROR"), 1) << log;
  EXPECT_NE(log.find("instruments.InstrumentParser.load()"), std::string::npos) << log;

  testing::clearLog();
  // No default is given, so one is supplied, and for 6 to 10 it lands outside the range. The
  // midpoint, 8, would have passed, so the supplied value is not the midpoint.
  EXPECT_FALSE(load(write("Bad.Gauge", "stereotype=Gauge\nname=A.B\nminimum=6\nmaximum=10\nscale=1\n")));
  EXPECT_TRUE(hasError(readLog(), "utils.AttributeMapUtils.normalizeAttributes",
                       "Validation Rule Error: Default value outside min/max range."));
}

TEST_F(BuilderTest, GaugeDefaultIsAddedOnceByTheParserNotAgainByTheBuilder) {
  InstrumentParser parser(write("Level.Gauge", "stereotype=Gauge\nname=A.B\nminimum=1\nmaximum=10\nscale=1\n"));
  ASSERT_TRUE(parser.parse());
  EXPECT_EQ(countRecords(readLog(), "WARN"), 1);
  // Separates the parser's one WARN about the added default from the builder's records. The
  // default is in the map by now, so the builder has nothing left to add or report.
  testing::clearLog();
  const auto gauge = InstrumentBuilder(parser.getAttributes(), catalogs()).build();
  ASSERT_TRUE(gauge);
  EXPECT_EQ(gauge->getAttributeStringValue("default"), "5.0");
  EXPECT_EQ(readLog(), "");
}

TEST_F(BuilderTest, UnbuildableStereotypesAndInvalidMaps) {
  // These three definitions pass validation, so the builder is ready, but none of their
  // stereotypes can be built. A ready builder can therefore still return null.
  for (const char* text : {"stereotype=Application\nname=A.B\ndefault=x\n", "stereotype=Image\nname=A.B\n",
                           "stereotype=Catalog\nname=A.B\ntype=Chars\noption[0]=x\n"}) {
    testing::clearLog();
    InstrumentParser parser(write("X.def", text));
    ASSERT_TRUE(parser.parse()) << text << readLog();
    const InstrumentBuilder builder(parser.getAttributes(), catalogs());
    EXPECT_TRUE(builder.isReady());
    EXPECT_FALSE(builder.build());
    EXPECT_TRUE(hasError(readLog(), kBuild, kNotBuilt)) << readLog();
  }

  // Straight from the conversion, as CREATE -A does: validated by the builder.
  testing::clearLog();
  const InstrumentBuilder colour(AttributeMapUtils::convert(testing::pairsOf({"stereotype=Colour", "name=A.B"})),
                                 catalogs());
  // Already false before build() is called, so readiness can be checked without attempting a
  // build.
  EXPECT_FALSE(colour.isReady());
  EXPECT_FALSE(colour.build());
  const std::string log = readLog();
  const std::size_t undefined = log.find("Undefined stereotype (Colour), operation failed.");
  const std::size_t unable = log.find("->com.velmosoft.prefly.instruments.InstrumentBuilder.extractInfoFromMap(): "
                                      "Unable to load Attributes...");
  const std::size_t warned = log.find(std::string("WARN [main] ") + kNotReady + "\n");
  // These checks are needed beside the order checks: npos is the largest size_t, so a missing last
  // record would otherwise still count as coming after the others.
  EXPECT_NE(undefined, std::string::npos) << log;
  EXPECT_NE(unable, std::string::npos) << log;
  EXPECT_NE(warned, std::string::npos) << log;
  EXPECT_LT(undefined, unable);
  EXPECT_LT(unable, warned);

  testing::clearLog();
  // A null map is allowed as input and ends in a null instrument with a warning.
  EXPECT_FALSE(InstrumentBuilder(nullptr).build());
  EXPECT_TRUE(hasRecord(readLog(), "WARN", kNotReady));
}

TEST_F(BuilderTest, CommandLinePairsBuildThroughTheBuilderAlone) {
  const auto map = AttributeMapUtils::convert(KeyValuePairUtils::processKeyValuePairs(
      std::string_view("stereotype=Chars,name=Desktop.Panel.Title")));
  ASSERT_TRUE(map);
  const InstrumentBuilder builder(map, catalogs());
  const auto chars = builder.build();
  ASSERT_TRUE(chars);
  // Validation completed the shared map in place.
  EXPECT_EQ(map->count("uuid"), 1u);
  // Neither default nor encoding was given. The missing default reads back as the word "null",
  // while encoding is filled in with UTF-8.
  EXPECT_EQ(chars->getAttributeStringValue("default"), "null");
  EXPECT_EQ(chars->getAttributeStringValue("encoding"), "UTF-8");
}

TEST_F(BuilderTest, CatalogueChoiceMergesTheCatalogueFile) {
  write("Catalogs/Fonts.Catalog", "stereotype=Catalog\nname=Fonts\ntype=Chars\noption[1]=Theirs\noption[2]=Serif\n");
  // The DEBUG records checked below depend on this flag.
  Logger::debugMode = true;
  const auto built = load(write("Font.Choice", "stereotype=Choice\nname=A.B\ntype=Catalog\ncatalog=Fonts\n"
                                               "option[1]=Mine\ndefault=1\n"));
  ASSERT_TRUE(built);
  auto* choice = dynamic_cast<Choice*>(built.get());
  ASSERT_NE(choice, nullptr);
  // Key 1 exists in both files and the catalogue's entry wins; key 2 comes from the catalogue
  // alone. Replacing an option is worth a WARN, not an ERROR.
  EXPECT_EQ(choice->getOption("1"), "Theirs");
  EXPECT_EQ(choice->getOption("2"), "Serif");
  const std::string log = readLog();
  EXPECT_TRUE(hasRecord(log, "DEBUG", "Choice with Catalog : Fonts")) << log;
  EXPECT_TRUE(hasRecord(log, "DEBUG", "Fonts.Catalog")) << log;
  EXPECT_TRUE(hasRecord(log, "WARN", "option[1] already present 'Mine', will be overwritten with : Theirs")) << log;
  EXPECT_EQ(countRecords(log, "ERROR"), 0) << log;
}

// One way for a catalogue to fail to load, along with the file name the log must then show.
struct CatalogueFailureCase {
  const char* catalogLine;  // null: no catalog line
  const char* fileName;     // in the ERROR record
  const char* fileContent;  // written under Catalogs/<fileName> when not null
};

TEST_F(BuilderTest, ChoiceStillBuildsWhenItsCatalogueCannotBeLoaded) {
  // A catalogue that cannot be read, or one outside the catalogue folder.
  write("Outside.Catalog", "stereotype=Catalog\nname=Out\ntype=Chars\noption[5]=escaped\n");
  // The first two rows have no file, and a missing catalog line turns into the name "null". The
  // next two files exist but are invalid: one has no name, the other no options. The last three
  // names lead out of the catalogue folder. For "../Outside" the file written above does exist
  // there, so joining the paths without a check would bring in option[5].
  const CatalogueFailureCase cases[] = {
      {"catalog=Fonts", "Fonts.Catalog", nullptr},
      {nullptr, "null.Catalog", nullptr},
      {"catalog=NoName", "NoName.Catalog", "stereotype=Catalog\ntype=Chars\noption[5]=x\n"},
      {"catalog=WithDefault", "WithDefault.Catalog", "stereotype=Catalog\nname=W\ntype=Chars\ndefault=1\n"},
      {"catalog=../Outside", "../Outside.Catalog", nullptr},
      {"catalog=sub/../../Outside", "sub/../../Outside.Catalog", nullptr},
      {"catalog=/tmp/Outside", "/tmp/Outside.Catalog", nullptr},
  };
  for (const auto& c : cases) {
    if (c.fileContent) write(std::string("Catalogs/") + c.fileName, c.fileContent);
    std::string text = "stereotype=Choice\nname=A.B\ntype=Catalog\noption[0]=Own\n";
    if (c.catalogLine) text += std::string(c.catalogLine) + "\n";
    testing::clearLog();
    const auto built = load(write("Font.Choice", text));
    ASSERT_TRUE(built) << c.fileName << readLog();
    auto* choice = dynamic_cast<Choice*>(built.get());
    ASSERT_NE(choice, nullptr);
    // Just the choice's own option[0] remains, so nothing from the failed catalogue was merged.
    EXPECT_EQ(choice->getOptionAttributes().size(), 1u) << c.fileName;
    EXPECT_TRUE(hasError(readLog(), kBuild, std::string("Failed loading Catalog : ") + c.fileName))
        << c.fileName << readLog();
  }
}

TEST_F(BuilderTest, OnlyTypeCatalogReadsACatalogue) {
  write("Catalogs/Fonts.Catalog", "stereotype=Catalog\nname=Fonts\ntype=Chars\noption[1]=Theirs\n");
  // Debug records are on so that an attempt to read the catalogue would show up in the log; the
  // search for "Catalog" below relies on that.
  Logger::debugMode = true;
  // The type is compared with case, so "catalog" does not count as "Catalog" and the catalog line
  // is ignored.
  for (const char* type : {"type=catalog", "type=Chars"}) {
    testing::clearLog();
    const auto built = load(write("Font.Choice", std::string("stereotype=Choice\nname=A.B\ncatalog=Fonts\n") + type));
    ASSERT_TRUE(built);
    EXPECT_EQ(dynamic_cast<Choice*>(built.get())->getOptionAttributes().size(), 0u);
    EXPECT_EQ(readLog().find("Catalog"), std::string::npos) << readLog();
  }
}

// Definition texts of every buildable kind, as CREATE would write them.
const std::vector<std::vector<std::string>> kDefinitions = {
    {"stereotype=Chars", "name=Desktop.Panel.Title", "default=Hello", "maxLength=40"},
    {"stereotype=Number", "name=Desktop.Panel.Rows", "default=3", "value=-4"},
    {"stereotype=Decimal", "name=Desktop.Mouse.Acceleration", "default=1", "value=5"},
    {"stereotype=Logical", "name=Desktop.Panel.Visible", "default=TRUE"},
    {"stereotype=Choice", "name=Desktop.Panel.Size", "type=Chars", "option[0]=Small", "option[10]=Huge",
     "option[2]=Large", "default=2", "value=10"},
    {"stereotype=Dimension", "name=Desktop.Window.Size", "default=640x480"},
    {"stereotype=Location", "name=Desktop.Window.Place", "default=+10-20"},
    {"stereotype=Geometry", "name=Desktop.Window.Geometry", "default=80x24+0+0"},
    {"stereotype=Gauge", "name=Desktop.Sound.Volume", "minimum=0", "maximum=100", "scale=5", "default=50"},
    {"stereotype=Color", "name=Desktop.Panel.Background", "default=#203040", "colorSpace=RGB255", "alpha=0.5"},
    {"stereotype=Typeface", "name=Desktop.Panel.Font", "default=Sans", "font=Sans", "size=12", "weight=bold"},
    {"stereotype=Command", "name=Desktop.Tools.Terminal", "default=xterm", "execName=xterm", "execPath=/usr/bin",
     "execParams=-e top", "envLibraryPath=/usr/lib"},
};

// Reads each definition, serializes it, reads that text again and expects the same instrument. The
// second text is compared with the first serialized one and not with the input, because the input
// lacks entries that parsing adds, such as the uuid.
TEST_F(BuilderTest, EveryKindRoundTripsThroughItsDefinitionText) {
  for (const auto& lines : kDefinitions) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    testing::clearLog();
    const auto first = load(write("first", text));
    ASSERT_TRUE(first) << lines[0] << readLog();
    const std::string written = first->serialize();
    EXPECT_TRUE(InstrumentParser::isReadableDefinition(written)) << written << readLog();
    const auto second = load(write("second", written));
    ASSERT_TRUE(second) << written << readLog();
    // typeid on a reference to a polymorphic object gives its actual class, so a Decimal that came
    // back as a Number would be noticed.
    const Instrument& firstKind = *first;
    const Instrument& secondKind = *second;
    EXPECT_EQ(typeid(secondKind), typeid(firstKind));
    EXPECT_TRUE(second->equals(first.get()));
    EXPECT_EQ(second->getUUID(), first->getUUID());
    EXPECT_EQ(second->serialize(), written) << lines[0];
    // Compared separately because attribute equality ignores contents, so two different values
    // could still count as equal.
    EXPECT_EQ(second->getValue()->toString(), first->getValue()->toString());
    // Nothing clears the log inside an iteration after its start, so this covers both loads and
    // the readability check.
    EXPECT_EQ(countRecords(readLog(), "ERROR") + countRecords(readLog(), "WARN"), 0) << readLog();
  }
}

TEST_F(BuilderTest, DefinitionTextCheckRefusesWhatALaterReadWouldRefuse) {
  // A Dimension with an unusable default is built without one, and its text
  // then lacks the default that every read asks for.
  const auto dimension =
      InstrumentBuilder(AttributeMapUtils::convert(testing::pairsOf({"stereotype=Dimension", "name=A.B", "default=640X480"})),
                        catalogs())
          .build();
  // The default was written with a capital X, unlike the usable 640x480 in the definitions above,
  // yet the build itself still succeeds.
  ASSERT_TRUE(dimension);
  testing::clearLog();
  EXPECT_FALSE(InstrumentParser::isReadableDefinition(dimension->serialize()));
  EXPECT_TRUE(hasError(readLog(), "utils.AttributeMapUtils.isMissingAttribute",
                       "Missing mandatory attribute | Validation Rule: Missing 'default' attribute."))
      << readLog();

  const auto location =
      InstrumentBuilder(AttributeMapUtils::convert(testing::pairsOf({"stereotype=Location", "name=A.B", "default=10"})),
                        catalogs())
          .build();
  // Location behaves the same way: "10" is not a usable position like "+10-20", so the instrument
  // is built but its text cannot be read back.
  ASSERT_TRUE(location);
  EXPECT_FALSE(InstrumentParser::isReadableDefinition(location->serialize()));

  // Mixed line endings are accepted and empty text is refused. A gauge whose minimum equals its
  // maximum is refused even though its default of 1 lies on both. Byte C3 opens a two-byte UTF-8
  // sequence: followed by "(" it is malformed and refused, while C3 A9 is a valid é and passes.
  const std::pair<std::string, bool> texts[] = {
      {testing::crlf({"stereotype=Decimal", "name=A.B", "default=1.0"}), true},
      {"stereotype=Decimal\nname=A.B\rdefault=1.0", true},
      {"", false},
      {testing::crlf({"stereotype=Decimal", "name=A.B", "default=x"}), false},
      {testing::crlf({"stereotype=Gauge", "name=A.B", "minimum=1", "maximum=1", "scale=1", "default=1"}), false},
      {testing::crlf({"stereotype=Chars", "name=A.B", "default=\xC3("}), false},
      {testing::crlf({"stereotype=Chars", "name=A.B", "default=caf\xC3\xA9"}), true},
  };
  for (const auto& [text, readable] : texts) EXPECT_EQ(InstrumentParser::isReadableDefinition(text), readable) << text;
}

}  // namespace
}  // namespace prefly
