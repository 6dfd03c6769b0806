/*
 * Exercises Schema through a minimal subclass: what a new schema contains, how it is written out,
 * how its file name is formed and how attributes are replaced or refused. Attributes are held by
 * name, and adding one under an existing name replaces it, which several tests use to change the
 * identity of a schema after construction. Refused additions return nothing to the caller and show
 * up as WARN records, so those tests clear the log first and then count records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "LogFile.h"
#include "attributes/AttributeBuilder.h"
#include "attributes/values/FloatValue.h"
#include "attributes/values/IntegerValue.h"
#include "attributes/values/StringValue.h"
#include "commons/Logger.h"
#include "schema/Schema.h"

namespace prefly {
namespace {

// Schema is only ever a base; this is the smallest kind of it.
class PlainSchema : public Schema {
 public:
  PlainSchema(std::optional<Uuid> uuid, std::optional<std::string_view> name, Stereotypes stereotype,
              std::optional<std::string_view> version)
      : Schema(uuid, name, stereotype, version) {}
};

class SchemaTest : public testing::LogFixture {
 protected:
  // A fixed identifier lets the serialized text be compared literally. The second value() throws
  // if the text did not parse, so a broken parser stops the test before its body.
  const Uuid uuid = Uuid::fromString("123e4567-e89b-42d3-a456-426614174000").value.value();
};

TEST_F(SchemaTest, IdentityAttributesExistFromConstruction) {
  // With no uuid given the schema makes one itself. An absent name or version becomes an empty
  // text and not a missing attribute, so the count is still four.
  const PlainSchema schema(std::nullopt, std::nullopt, Stereotypes::Decimal, std::nullopt);
  EXPECT_EQ(schema.getAttributes().size(), 4u);
  EXPECT_EQ(schema.getAttribute("uuid")->getType(), Types::UUID);
  EXPECT_EQ(schema.getAttributeStringValue("uuid")->size(), 36u);
  ASSERT_TRUE(schema.getUUID().has_value());
  EXPECT_EQ(schema.getUUID()->toString(), schema.getAttributeStringValue("uuid"));
  EXPECT_EQ(schema.getName(), "");
  EXPECT_EQ(schema.getAttributeStringValue("version"), "");
  EXPECT_EQ(schema.getAttributeStringValue("stereotype"), "Decimal");
  EXPECT_EQ(schema.getStereotype(), Stereotypes::Decimal);
  // Asking for an unknown name is not an error: the attribute reads as a null pointer and its text
  // as no value, which differs from the empty text of an unset version.
  EXPECT_EQ(schema.getAttribute("missing"), nullptr);
  EXPECT_EQ(schema.getAttributeStringValue("missing"), std::nullopt);
  // A second schema shows that the generated identifier is fresh for each object.
  const PlainSchema other(std::nullopt, std::nullopt, Stereotypes::Decimal, std::nullopt);
  EXPECT_NE(other.getUUID(), schema.getUUID());
}

TEST_F(SchemaTest, SerializeWritesTheFourIdentityLinesInFixedOrder) {
  PlainSchema schema(uuid, "Desktop.Mouse.Acceleration", Stereotypes::Decimal, "1.0");
  // CR LF stands between the lines and not after the last one.
  EXPECT_EQ(schema.serialize(),
            "version=1.0\r\nuuid=123e4567-e89b-42d3-a456-426614174000\r\nstereotype=Decimal\r\n"
            "name=Desktop.Mouse.Acceleration");
  // Replacing the version changes its text but not its place in the output.
  schema.addAttribute(AttributeBuilder::buildString("version", "2.3"));
  // Stored and readable, yet absent from the serialized text, which covers the four identity
  // attributes here.
  schema.addAttribute(AttributeBuilder::buildString("default", "1.0"));
  // A null pointer must be ignored without disturbing what is stored.
  schema.addAttribute(IAttributePtr());
  EXPECT_EQ(schema.serialize(),
            "version=2.3\r\nuuid=123e4567-e89b-42d3-a456-426614174000\r\nstereotype=Decimal\r\n"
            "name=Desktop.Mouse.Acceleration");
  EXPECT_EQ(schema.getAttributeStringValue("default"), "1.0");
  // An empty name still has its line; only the text's own ends are trimmed.
  const PlainSchema unnamed(uuid, std::nullopt, Stereotypes::Chars, std::nullopt);
  EXPECT_EQ(unnamed.serialize(),
            "version=\r\nuuid=123e4567-e89b-42d3-a456-426614174000\r\nstereotype=Chars\r\nname=");
}

TEST_F(SchemaTest, FilenameIsTheLastNameSegmentAndTheStereotype) {
  // The file name takes what follows the last dot of the name. "Desktop.Mouse." has nothing there,
  // so the result starts with the dot before the stereotype, as it does for an empty name; a name
  // without dots is used whole.
  const std::tuple<const char*, Stereotypes::Value, const char*> cases[] = {
      {"Desktop.Mouse.Acceleration", Stereotypes::Decimal, "Acceleration.Decimal"},
      {"Acceleration", Stereotypes::Decimal, "Acceleration.Decimal"},
      {"Desktop.Mouse.", Stereotypes::Number, ".Number"},
      {"", Stereotypes::Chars, ".Chars"},
  };
  for (const auto& [name, stereotype, file] : cases) {
    EXPECT_EQ(PlainSchema(uuid, name, stereotype, "1.0").getFilename(), file) << name;
  }
}

TEST_F(SchemaTest, AddingAValueGoesThroughTheStereotype) {
  PlainSchema schema(uuid, "Desktop.Mouse.Acceleration", Stereotypes::Number, "1.0");
  schema.addAttribute("value", std::make_shared<IntegerValue>(3), Stereotypes::Number);
  ASSERT_EQ(schema.getAttributeStringValue("value"), "3");

  testing::clearLog();
  // Number takes an integer value, so this float is refused with one warning.
  schema.addAttribute("value", std::make_shared<FloatValue>(5.0f), Stereotypes::Number);
  std::string log = testing::readLog();
  EXPECT_EQ(schema.getAttributeStringValue("value"), "3") << "the earlier value stays";
  EXPECT_EQ(testing::countRecords(log, "WARN"), 1) << log;
  EXPECT_NE(log.find("WARN [main] Failed to set Value for Attribute 'value'. Possible mismatch between the "
                     "Stereotype and Value Type.\n"),
            std::string::npos)
      << log;

  testing::clearLog();
  // Each of the three calls lacks a different argument: name, value, stereotype. Each is refused
  // with its own record, and the absent name is logged as 'null'.
  schema.addAttribute(std::nullopt, std::make_shared<IntegerValue>(1), Stereotypes::Number);
  schema.addAttribute("scale", nullptr, Stereotypes::Number);
  schema.addAttribute("scale", std::make_shared<IntegerValue>(1), std::nullopt);
  log = testing::readLog();
  EXPECT_EQ(testing::countRecords(log, "WARN"), 3) << log;
  EXPECT_NE(log.find("Failed to add Attribute 'null'. Null parameter."), std::string::npos) << log;
  EXPECT_NE(log.find("Failed to add Attribute 'scale'. Null parameter."), std::string::npos) << log;
  EXPECT_EQ(schema.getAttribute("scale"), nullptr);

  // Cleared so that the check at the end can show that a good replacement logs nothing.
  testing::clearLog();
  schema.addAttribute("value", std::make_shared<IntegerValue>(7), Stereotypes::Number);
  EXPECT_EQ(schema.getAttributeStringValue("value"), "7");
  EXPECT_EQ(testing::readLog(), "");
}

TEST_F(SchemaTest, FloatReadingsUseTheFallbackOnlyForMissingKeys) {
  PlainSchema schema(uuid, "A.B", Stereotypes::Gauge, "1.0");
  schema.addAttribute(AttributeBuilder::buildString("label", "abc"));
  schema.addAttribute(*AttributeBuilder::buildFloat("scale", "0.5").value);
  EXPECT_EQ(schema.getAttributeFloatValue("missing", 1.0f), 1.0f);
  EXPECT_EQ(schema.getAttributeFloatValue("missing", std::nullopt), std::nullopt);
  // The attribute exists, so the fallback of 1.0 is not used; a string value reads as 0.0 whatever
  // its text.
  EXPECT_EQ(schema.getAttributeFloatValue("label", 1.0f), 0.0f);
  EXPECT_EQ(schema.getAttributeFloatValue("scale", 1.0f), 0.5f);
}

TEST_F(SchemaTest, StereotypeIsReadFromTheAttributeByExactName) {
  PlainSchema schema(uuid, "A.B", Stereotypes::Decimal, "1.0");
  // From here on the attribute and the constructor argument disagree, which shows which of them
  // each getter uses.
  schema.addAttribute(AttributeBuilder::buildString("stereotype", "Gauge"));
  EXPECT_EQ(schema.getStereotype(), Stereotypes::Gauge);
  EXPECT_EQ(schema.getFilename(), "B.Decimal") << "the file name keeps the constructed stereotype";
  // The leading blank is not trimmed on this path, so the text matches no stereotype and reads as
  // Undefined.
  schema.addAttribute(AttributeBuilder::buildString("stereotype", " Gauge"));
  EXPECT_EQ(schema.getStereotype(), Stereotypes::Undefined);
  // A text that is no UUID gives an empty result and must not throw.
  schema.addAttribute(AttributeBuilder::buildString("uuid", "not a uuid"));
  EXPECT_EQ(schema.getUUID(), std::nullopt);
}

}  // namespace
}  // namespace prefly
