/*
 * Builds Decimal, Number and Gauge instruments from attribute maps and checks what each one
 * derives from them: name parts, hashes, definition text, values and equality. Most maps come from
 * "key=value" lines through validatedOf; a map that validation would refuse comes from convertedOf
 * or is written by hand. Problems surface in two places, so the tests watch both: a bad name goes
 * to standard error and is captured around the constructor, while refused values and missing
 * extensions go to the log that readLog returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "Definitions.h"
#include "attributes/AttributeBuilder.h"
#include "attributes/values/FloatValue.h"
#include "attributes/values/IntegerValue.h"
#include "attributes/values/StringValue.h"
#include "commons/Text.h"
#include "instruments/Decimal.h"
#include "instruments/Number.h"
#include "instruments/complex/Gauge.h"
#include "utils/HasherUtility.h"

namespace prefly {
namespace {

using testing::countRecords;
using testing::crlf;
using testing::readLog;
using testing::validatedOf;

// Fixed so that serialized text can be compared whole; without a uuid line two instruments get
// different UUIDs.
const char* const kUuid = "uuid=0f8fad5b-d9cb-469f-a165-70867728950e";

class InstrumentTest : public testing::LogFixture {};

TEST_F(InstrumentTest, DottedNameGivesGroupSectionAndHashFolder) {
  const auto map = validatedOf({"stereotype=Decimal", "name=Desktop.Mouse.Acceleration"});
  ASSERT_TRUE(map);
  ::testing::internal::CaptureStderr();
  const Decimal decimal(*map);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(decimal.getGroup(), "Desktop");
  EXPECT_EQ(decimal.getSection(), "Mouse");
  EXPECT_EQ(decimal.getFullName(), "Desktop.Mouse.Acceleration");
  EXPECT_EQ(decimal.getHashDir(), "/3b/2a/d4/d6");
  // The name hash is taken from the lower-cased name, while getFullName keeps the letters as they
  // were given.
  EXPECT_EQ(decimal.getNameHash(), text::hashCode("desktop.mouse.acceleration"));
}

struct NameCase {
  std::string name;
  const char* group;  // null: none, and the standard-error line
  const char* section;
};

TEST_F(InstrumentTest, NameOfFewerThanTwoPiecesIsReportedAndStillHashed) {
  // Empty pieces do not count: "Desktop..Mouse" still has two pieces, ".Desktop" has one and ".."
  // has none. The last name needs its explicit length, 5 + 1 + 7 = 13, because a plain literal
  // would end at the NUL.
  const NameCase cases[] = {
      {"Desktop..Mouse", "Desktop", "Mouse"},
      {".Desktop.Mouse.", "Desktop", "Mouse"},
      {"Acceleration", nullptr, nullptr},
      {".Desktop", nullptr, nullptr},
      {"..", nullptr, nullptr},
      {std::string("Accel\0eration", 13), nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const auto map = validatedOf({"stereotype=Number", "name=" + c.name});
    ASSERT_TRUE(map);
    ::testing::internal::CaptureStderr();
    // Constructed between the start and the end of the capture, so the captured text holds what
    // the constructor itself reports.
    const Number number(*map);
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    if (c.group) {
      EXPECT_EQ(stderrText, "") << c.name;
      EXPECT_EQ(number.getGroup(), c.group);
      EXPECT_EQ(number.getSection(), c.section);
    } else {
      EXPECT_EQ(stderrText, "error: Failed to initialize Instrument '" + c.name +
                                "'. Bad name format. Must be like : Desktop.Mouse.Acceleration.\n");
      EXPECT_FALSE(number.getGroup()) << c.name;
      EXPECT_FALSE(number.getSection()) << c.name;
    }
    // Checked for good and bad names alike: the folder comes from the whole lower-cased name, dots
    // and NUL included, not from its pieces.
    EXPECT_EQ(number.getHashDir(), HasherUtility::generateDirectoryHash(text::toLowerEnglish(c.name))) << c.name;
  }
  // The name report reaches standard error only and leaves no log record.
  EXPECT_EQ(readLog(), "");
}

TEST_F(InstrumentTest, DefinitionTextHasTheFixedLineOrder) {
  // The lines are given out of order on purpose, since the output order must not depend on them.
  // Decimal also rewrites its numbers, so "5" comes back as "5.0".
  const auto map = validatedOf({"value=5", "default=1", "name=Desktop.Mouse.Acceleration", kUuid, "stereotype=Decimal"});
  ASSERT_TRUE(map);
  const Decimal decimal(*map);
  EXPECT_EQ(decimal.serialize(), crlf({"version=1.0", kUuid, "stereotype=Decimal", "name=Desktop.Mouse.Acceleration",
                                       "default=1.0", "value=5.0"}));

  const auto versioned = validatedOf({"stereotype=Decimal", "name=A.B", kUuid, "version=2.3"});
  ASSERT_TRUE(versioned);
  // A given version replaces 1.0. An absent default is written as 0.0, but an absent value gets no
  // line at all.
  EXPECT_EQ(Decimal(*versioned).serialize(), crlf({"version=2.3", kUuid, "stereotype=Decimal", "name=A.B", "default=0.0"}));
  EXPECT_EQ(readLog(), "");
}

TEST_F(InstrumentTest, ValueIsReadAndSetThroughTheStereotype) {
  const auto map = validatedOf({"stereotype=Decimal", "name=A.B"});
  ASSERT_TRUE(map);
  Decimal decimal(*map);
  // A missing value is still an object that can be called; it prints "notPresent=null" and has no
  // string form.
  const auto absent = decimal.getValue();
  EXPECT_EQ(absent->toString(), "notPresent=null");
  EXPECT_FALSE(absent->getValueAsString());

  EXPECT_TRUE(decimal.setValue(std::make_shared<FloatValue>(5.0f)));
  EXPECT_EQ(decimal.getValue()->toString(), "value=5.0");
  // A refused value leaves the stored one alone, so 5.0 remains and the log gains one WARN record.
  EXPECT_FALSE(decimal.setValue(std::make_shared<StringValue>("7")));
  EXPECT_EQ(decimal.getValue()->toString(), "value=5.0");
  EXPECT_EQ(countRecords(readLog(), "WARN"), 1);

  testing::clearLog();
  const auto numberMap = validatedOf({"stereotype=Number", "name=A.B"});
  Number number(*numberMap);
  EXPECT_FALSE(number.setValue(std::make_shared<FloatValue>(5.0f)));
  EXPECT_EQ(number.getValue()->toString(), "notPresent=null");
  const std::string log = readLog();
  EXPECT_EQ(countRecords(log, "WARN"), 1);
  EXPECT_TRUE(testing::hasRecord(
      log, "WARN", "Failed to set Value for Attribute 'value'. Possible mismatch between the Stereotype and Value Type."))
      << log;
  EXPECT_TRUE(number.setValue(std::make_shared<IntegerValue>(-3)));
  EXPECT_EQ(number.getValue()->toString(), "value=-3");
  // Null is refused in the same way and keeps -3. The log was read before this call, so the count
  // above does not include it.
  EXPECT_FALSE(number.setValue(nullptr));
  EXPECT_EQ(number.getValue()->toString(), "value=-3");
}

TEST_F(InstrumentTest, MissingExtensionIsOneErrorPerKeyAndOnlyThatLineIsLeftOut) {
  // Validation would refuse this gauge; a hand-made map reaches the kind as it is.
  AttributeMap map = *testing::convertedOf({"stereotype=Gauge", "name=A.B", kUuid, "maximum=20"});
  const Gauge gauge(map);
  // The missing minimum and scale lines are dropped while maximum is still written, so the text
  // stays usable; each missing key adds one ERROR record.
  EXPECT_EQ(gauge.serialize(), crlf({"version=1.0", kUuid, "stereotype=Gauge", "name=A.B", "maximum=20.0"}));
  const std::string log = readLog();
  EXPECT_EQ(countRecords(log, "ERROR"), 2) << log;
  EXPECT_TRUE(testing::hasError(log, "instruments.Instrument.serialize", "A.B 'minimum' Attribute Extension is missing"))
      << log;
  EXPECT_TRUE(testing::hasError(log, "instruments.Instrument.serialize", "A.B 'scale' Attribute Extension is missing"))
      << log;
}

TEST_F(InstrumentTest, EqualityIsByKindAndName) {
  const auto first = validatedOf({"stereotype=Decimal", "name=A.B"});
  const auto second = validatedOf({"stereotype=Decimal", "name=A.B"});
  const auto other = validatedOf({"stereotype=Decimal", "name=A.C"});
  const auto gaugeMap = validatedOf({"stereotype=Gauge", "name=A.B", "minimum=1", "maximum=10", "scale=1"});
  const Decimal a(*first), b(*second), c(*other);
  const Gauge gauge(*gaugeMap);
  // Neither map has a uuid line, so the UUIDs differ although the instruments are equal below:
  // identity by UUID plays no part in equals.
  EXPECT_NE(a.getUUID(), b.getUUID());
  EXPECT_TRUE(a.equals(&a));
  EXPECT_TRUE(a.equals(&b));
  EXPECT_TRUE(b.equals(&a));
  EXPECT_FALSE(a.equals(&c));
  // The same name under another kind is not equal, and the answer must be the same from both
  // sides.
  EXPECT_FALSE(a.equals(&gauge));
  EXPECT_FALSE(gauge.equals(&a));
  EXPECT_FALSE(a.equals(nullptr));
}

TEST_F(InstrumentTest, HandMadeMapWithoutIdentityFallsBackToSchemaDefaults) {
  ::testing::internal::CaptureStderr();
  const Decimal bare(AttributeMap{});
  EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(bare.getName(), "");
  // The map holds no stereotype, so this one comes from the class being built.
  EXPECT_EQ(bare.getStereotype(), Stereotypes::Decimal);
  EXPECT_TRUE(bare.getUUID());
  EXPECT_EQ(bare.getHashDir(), "/00/00/00/00");

  // An unreadable uuid text is no UUID: a random one stands in.
  AttributeMap odd = {{"uuid", AttributeBuilder::buildString("uuid", "nonsense")},
                      {"name", AttributeBuilder::buildString("name", "A.B")}};
  const Decimal made(odd);
  EXPECT_TRUE(made.getUUID());
  EXPECT_EQ(made.getName(), "A.B");
}

}  // namespace
}  // namespace prefly
