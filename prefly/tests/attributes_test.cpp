/*
 * Checks how ready-made values and plain text become attributes, and what those attributes then
 * answer for name, type, text form, equality and hash. Value objects go in through
 * buildWithAttributeValue, where a stereotype decides whether the value is accepted; text goes in
 * through one builder per type. The float, integer and UUID text builders return a result holding
 * either a value or a failure message, while the string and boolean ones hand back the attribute
 * directly. The log behind the shared fixture is the second output under test, as it separates
 * silent refusals from recorded ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "LogFile.h"
#include "attributes/AttributeBuilder.h"
#include "attributes/BooleanAttribute.h"
#include "attributes/FloatAttribute.h"
#include "attributes/IntegerAttribute.h"
#include "attributes/NullNotPresentAttribute.h"
#include "attributes/StringAttribute.h"
#include "attributes/UUIDAttribute.h"
#include "attributes/values/BooleanValue.h"
#include "attributes/values/FloatValue.h"
#include "attributes/values/IntegerValue.h"
#include "attributes/values/NullValue.h"
#include "attributes/values/StringValue.h"
#include "attributes/values/UUIDValue.h"
#include "commons/Logger.h"
#include "commons/Text.h"

namespace prefly {
namespace {

class AttributesTest : public testing::LogFixture {};

IAttributeValuePtr textValue(const char* value) { return std::make_shared<StringValue>(value); }
IAttributeValuePtr whole(int value) { return std::make_shared<IntegerValue>(value); }
IAttributeValuePtr decimal(float value) { return std::make_shared<FloatValue>(value); }
IAttributeValuePtr logical(bool value) { return std::make_shared<BooleanValue>(value); }

TEST_F(AttributesTest, StereotypesTakeOnlyTheirValueTypes) {
  using S = Stereotypes;
  struct Row {
    IAttributeValuePtr value;
    std::vector<S::Value> accepting;
  };
  // Stereotypes left out of a row must refuse its value. For example, the integer 5 fits Number
  // alone, so Decimal and Gauge refuse it, while Typeface and Color take both text and floats.
  const Row rows[] = {
      {textValue("x"),
       {S::Chars, S::Dimension, S::Choice, S::Location, S::Geometry, S::Command, S::Application, S::Typeface,
        S::Color}},
      {whole(5), {S::Number}},
      {decimal(5.0f), {S::Decimal, S::Gauge, S::Typeface, S::Color}},
      {logical(true), {S::Logical}},
  };
  for (const auto& row : rows) {
    // Walking the full stereotype list means a newly added one is expected to refuse each value
    // until a row names it.
    for (const auto stereotype : Stereotypes::values()) {
      const bool accepts = std::find(row.accepting.begin(), row.accepting.end(), stereotype) != row.accepting.end();
      const IAttributePtr made = AttributeBuilder::buildWithAttributeValue("value", row.value, stereotype);
      ASSERT_EQ(made != nullptr, accepts) << Stereotypes(stereotype).name() << " " << row.value->getType().name();
      if (made) {
        EXPECT_EQ(made->getValue(), row.value) << "the value object itself is kept";
        EXPECT_EQ(made->getName(), "value");
      }
    }
  }
  // Read once after the whole loop, so a record left by any single combination fails the test.
  EXPECT_EQ(testing::readLog(), "") << "a refused text, number, float or boolean leaves no record";
}

TEST_F(AttributesTest, UuidAndNullValuesAreRefusedWithAnErrorRecord) {
  for (const IAttributeValuePtr& value : {IAttributeValuePtr(std::make_shared<UUIDValue>()),
                                          IAttributeValuePtr(std::make_shared<NullValue>())}) {
    // The log is cleared for each pair, so the count of one ERROR belongs to a single call.
    for (const auto stereotype : {Stereotypes::Chars, Stereotypes::Decimal, Stereotypes::Undefined}) {
      testing::clearLog();
      EXPECT_EQ(AttributeBuilder::buildWithAttributeValue("uuid", value, stereotype), nullptr);
      const std::string log = testing::readLog();
      EXPECT_EQ(testing::countRecords(log, "ERROR"), 1) << log;
      // Matched byte for byte, including the space before the line break, so a change to the
      // builder's wording must be made here too.
      EXPECT_NE(log.find("->com.velmosoft.prefly.attributes.AttributeBuilder.buildWithAttributeValue(): "
                         "No Match value with Stereotytpe for AttributeValue. \n"),
                std::string::npos)
          << log;
    }
  }
}

TEST_F(AttributesTest, TextFormIsNameEqualsValueText) {
  const Uuid uuid = Uuid::fromString("123e4567-e89b-42d3-a456-426614174000").value.value();
  // Several inputs are normalised on the way: "yes" reads as false instead of failing, "1" gains a
  // decimal part, "+12" loses its sign and upper-case UUID digits become lower case. The starred
  // results are dereferenced unchecked, so those texts must parse.
  const std::pair<IAttributePtr, const char*> cases[] = {
      {AttributeBuilder::buildString("name", "Desktop.Mouse.Acceleration"), "name=Desktop.Mouse.Acceleration"},
      {AttributeBuilder::buildString("default", std::nullopt), "default="},
      {AttributeBuilder::buildBoolean("value", "true"), "value=true"},
      {AttributeBuilder::buildBoolean("value", "yes"), "value=false"},
      {*AttributeBuilder::buildFloat("scale", "1").value, "scale=1.0"},
      {*AttributeBuilder::buildInteger("maxLength", "+12").value, "maxLength=12"},
      {std::make_shared<UUIDAttribute>("uuid", uuid), "uuid=123e4567-e89b-42d3-a456-426614174000"},
      {*AttributeBuilder::buildUUID("uuid", "123E4567-E89B-42D3-A456-426614174000").value,
       "uuid=123e4567-e89b-42d3-a456-426614174000"},
      {std::make_shared<NullNotPresentAttribute>(), "notPresent=null"},
  };
  for (const auto& [attribute, form] : cases) EXPECT_EQ(attribute->toString(), form);
  const NullNotPresentAttribute absent;
  EXPECT_EQ(absent.getName(), "notPresent");
  // The text form above shows "null", yet the value itself is reported as absent, not as that
  // word.
  EXPECT_EQ(absent.getValueAsString(), std::nullopt);
  EXPECT_EQ(absent.getType(), Types::Null);
}

TEST_F(AttributesTest, EqualityComparesKindNameAndValueTypeButNotContents) {
  const IAttributePtr first = AttributeBuilder::buildString("default", "a");
  const IAttributePtr second = AttributeBuilder::buildString("default", "b");
  const IAttributePtr otherName = AttributeBuilder::buildString("defaults", "a");
  const IAttributePtr asFloat = *AttributeBuilder::buildFloat("default", "1").value;
  const IAttributePtr scaleOne = *AttributeBuilder::buildFloat("scale", "1").value;
  const IAttributePtr scaleTwo = *AttributeBuilder::buildFloat("scale", "2").value;

  EXPECT_TRUE(first->equals(first.get()));
  EXPECT_TRUE(first->equals(second.get()));
  EXPECT_EQ(first->hashCode(), second->hashCode());
  EXPECT_TRUE(scaleOne->equals(scaleTwo.get()));
  EXPECT_EQ(scaleOne->hashCode(), scaleTwo->hashCode());
  EXPECT_FALSE(first->equals(otherName.get()));
  EXPECT_FALSE(first->equals(asFloat.get()));
  // Asked in both directions, because equality has to be symmetric across attribute kinds.
  EXPECT_FALSE(asFloat->equals(first.get()));
  EXPECT_FALSE(first->equals(nullptr));
  EXPECT_NE(first->hashCode(), asFloat->hashCode());
  // 31 * (31 + hash("default")) + tag, with the String tag's fixed number.
  const auto nameHash = static_cast<std::uint32_t>(text::hashCode("default"));
  // Unsigned arithmetic wraps on overflow, where the same sum in signed integers would be
  // undefined.
  const auto base = 31u * (31u + nameHash);
  // Taking the name's share out of each hash leaves just the tag, which must be the same number
  // for two string attributes with different names.
  EXPECT_EQ(static_cast<std::uint32_t>(first->hashCode()) - base,
            static_cast<std::uint32_t>(otherName->hashCode()) - 31u * (31u + static_cast<std::uint32_t>(
                                                                                 text::hashCode("defaults"))));
}

TEST_F(AttributesTest, TextBuildersHandBackWhatDoesNotRead) {
  const auto integer = AttributeBuilder::buildInteger("maxLength", "12.5");
  EXPECT_FALSE(integer);
  EXPECT_EQ(integer.failure, "For input string: \"12.5\"");
  const auto decimal = AttributeBuilder::buildFloat("scale", "1.2.3");
  EXPECT_FALSE(decimal);
  EXPECT_EQ(decimal.failure, "multiple points");
  const auto uuid = AttributeBuilder::buildUUID("uuid", "1-2-3-4");
  EXPECT_FALSE(uuid);
  EXPECT_EQ(uuid.failure, "Invalid UUID string: 1-2-3-4");
  EXPECT_EQ(testing::readLog(), "") << "the caller logs the failure, not the builder";

  // An absent UUID text is no failure: it asks for a fresh UUID, so two calls must give different
  // ones.
  const auto fresh = AttributeBuilder::buildUUID("uuid", std::nullopt);
  const auto another = AttributeBuilder::buildUUID("uuid", std::nullopt);
  ASSERT_TRUE(fresh && another);
  EXPECT_EQ((*fresh.value)->getType(), Types::UUID);
  EXPECT_NE((*fresh.value)->getValueAsString(), (*another.value)->getValueAsString());

  // Surrounding spaces are accepted for floats. 2.5 is exact in binary, so plain equality works
  // here.
  const auto scale = AttributeBuilder::buildFloat("scale", " 2.5 ");
  ASSERT_TRUE(scale);
  EXPECT_EQ((*scale.value)->getValueAsFloat(), 2.5f);
  EXPECT_EQ((*scale.value)->getType(), Types::Float);
}

}  // namespace
}  // namespace prefly
