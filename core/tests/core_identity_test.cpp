/*
 * Checks UUID and the sole functions under it, then Identity and TypeContainers. Random
 * identifiers are tested by layout, round trip and uniqueness, while a fixed example and tables of
 * cases pin down exact bits and texts. Identity numbers its unnamed objects from a counter shared
 * by the process, so those names are compared with the count read at the start and not with fixed
 * numbers.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tavix/Identity.h"
#include "tavix/TypeContainers.h"
#include "tavix/UUID.h"
#include "tavix/sole.h"

using Tavi::Identity;
using Tavi::UUID;

namespace {
const std::string example = "a1b2c3d4-e5f6-4a7b-9c8d-7e6f5a4b3c2d";
}

TEST(UUID, RandomTextHasTheVersion4Layout) {
  // The literal 4 is the version digit, and [89ab] are the values left for a digit whose top two
  // bits are 10.
  const std::regex layout("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (int i = 0; i < 200; ++i) {
    const UUID uuid;
    const std::string text = uuid.toString();
    ASSERT_TRUE(std::regex_match(text, layout)) << text;
    EXPECT_TRUE(UUID(text).equals(uuid));
    // rfind limited to position 0 tests for a prefix without searching the rest.
    EXPECT_EQ(uuid.getPrettyString().rfind("version=4,randbits=", 0), 0u);
  }
}

TEST(UUID, DrawsAreUniqueAcrossThreads) {
  std::vector<std::vector<std::string>> drawn(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 5000; ++i) drawn[t].push_back(UUID().toString());
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<std::string> unique;
  for (const auto& list : drawn) unique.insert(list.begin(), list.end());
  // 40,000 draws must all differ; two threads given the same random state would shrink the set.
  EXPECT_EQ(unique.size(), 8u * 5000u);
}

TEST(UUID, CanonicalAndDescriptiveTextsOfTheExample) {
  const UUID uuid(example);
  EXPECT_EQ(uuid.toString(), example);
  // The version and variant bits are masked out, so 4a7b shows as 0a7b and 9c8d as 1c8d.
  EXPECT_EQ(uuid.getPrettyString(), "version=4,randbits=a1b2c3d4e5f60a7b1c8d7e6f5a4b3c2d,");
  // Upper-case digits are accepted; equality still holds because both sides are printed in lower
  // case.
  EXPECT_TRUE(UUID("A1B2C3D4-E5F6-4A7B-9C8D-7E6F5A4B3C2D").equals(uuid));
  EXPECT_FALSE(UUID().equals(uuid));
}

TEST(Sole, Rebuild) {
  struct Case {
    std::string text;
    uint64_t high;
    uint64_t low;
  };
  // Short forms are base 62, full ones hexadecimal. In "-1" the empty part reads the dash, 45 - 48
  // = -3, and in "1-" the terminating NUL, 0 - 48 = -48, both wrapped to 64 bits.
  const std::vector<Case> cases = {
      {"", 0, 0},
      {"no dashes at all", 0, 0},
      {"a-b-c", 0, 0},                                    // two dashes, too short
      {"1-1", 1, 1},
      {"z-Z", 61, 35},
      {"10-a", 62, 36},
      {example, 0xa1b2c3d4e5f64a7bULL, 0x9c8d7e6f5a4b3c2dULL},
      {example + "-trailing", 0xa1b2c3d4e5f64a7bULL, 0x9c8d7e6f5a4b3c2dULL},
      {"a1b2c3d4-e5f6-4a7b-9c8d-7e6f5a4b3cxy", 0xa1b2c3d4e5f64a7bULL, 0x9c8d7e6f5a4b3c00ULL},
      {"a1b2c3d4xe5f6x4a7bx9c8dx7e6f5a4b3c2d--", 0, 0},  // no dash at a group position
      {"a1b2c3d4-e5f6x4a7bx9c8dx7e6f5a4b3c2d-", 0xa1b2c3d4e5f64a7bULL, 0x9c8d7e6f5a4b3c2dULL},  // one is enough
      {"-1", static_cast<uint64_t>(-3), 1},               // an empty part reads its "-"
      {"1-", 1, static_cast<uint64_t>(-48)},              // or the end of the text
  };
  for (const Case& c : cases) {
    const sole::uuid value = sole::rebuild(c.text);
    EXPECT_EQ(value.high, c.high) << c.text;
    EXPECT_EQ(value.low, c.low) << c.text;
  }
  EXPECT_EQ(sole::rebuild("").str(), "00000000-0000-0000-0000-000000000000");
}

TEST(Sole, DescriptiveTextByVersion) {
  struct Case {
    sole::uuid value;
    std::string pattern;
  };
  // pid is the top 16 bits in decimal, 0x0042 = 66, and clock_seq drops the two variant bits,
  // 0x4005 & 0x3FFF = 5. The timestamp is left open because it depends on the local zone.
  const std::vector<Case> cases = {
      {{0, 0x00420000deadbeefULL}, R"(version=0,timestamp="[^"]*",mac=0000deadbeef,pid=0066,)"},
      {{0x1000, 0x4005000000000000ULL}, R"(version=1,timestamp="[^"]*",mac=000000000000,clock_seq=0005,)"},
  };
  for (const Case& c : cases) {
    const std::string text = c.value.pretty();
    EXPECT_TRUE(std::regex_match(text, std::regex(c.pattern))) << text;
  }
  // With high = 1 the lowest bit lands at bit 48 of the time, and version 0 subtracts nothing
  // before the division.
  EXPECT_EQ(sole::rebuild("1-1").pretty(), "version=0,timestamp=" + sole::printftime((uint64_t{1} << 48) / 10000000, "") +
                                               ",mac=000000000001,pid=0000,");
}

TEST(Sole, PrintftimeQuotesOrGivesTwoQuotes) {
  // One full day after the epoch, so the year stays 1970 even in zones behind UTC.
  const std::string text = sole::printftime(86400, "C");
  EXPECT_TRUE(std::regex_match(text, std::regex(R"("[A-Z][a-z]{2} [A-Z][a-z]{2} +\d+ \d\d:\d\d:\d\d 1970")"))) << text;
  EXPECT_EQ(sole::printftime(0, "no-such-locale"), "\"\"");
}

TEST(Identity, NamesAndText) {
  // Other tests may already have used numbers, so the expected names start from this reading.
  const uint32_t before = Identity::count.load();
  Identity unnamed("");
  Identity alsoUnnamed(UUID(), "");
  Identity disk(UUID(example), "disk");
  Identity fromText(UUID(example), std::string("tape"));
  EXPECT_EQ(unnamed.getName(), "Unnamed-" + std::to_string(before + 1));
  EXPECT_EQ(alsoUnnamed.getName(), "Unnamed-" + std::to_string(before + 2));
  // Only the two empty names used up a number; "disk" and "tape" left the counter alone.
  EXPECT_EQ(Identity::count.load(), before + 2);
  EXPECT_EQ(disk.getName(), "disk");
  EXPECT_EQ(fromText.getName(), "tape");
  const std::string text = disk.toString();
  EXPECT_EQ(text, "{ Identity { name: \"disk\" , uuid: \"" + example + "\" } }");
  // 35 characters before the UUID, 36 of the UUID and 5 after it.
  EXPECT_EQ(text.size(), 76u);
  EXPECT_TRUE(disk.getUUID().equals(UUID(example)));
}

TEST(Identity, NumbersNeverRepeatAcrossThreads) {
  std::vector<std::vector<std::string>> names(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) names[t].push_back(Identity(std::string()).getName());
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<std::string> unique;
  for (const auto& list : names) unique.insert(list.begin(), list.end());
  // Four threads with 500 unnamed objects each; a number given out twice would make the set
  // smaller.
  EXPECT_EQ(unique.size(), 2000u);
}

TEST(TypeContainers, PlaceholdersStoreNothing) {
  Tavi::TypeContainers containers;
  EXPECT_EQ(containers.addNumber("n", 7), 0);
  EXPECT_EQ(containers.addDecimal("d", 1.5f), 0);
  EXPECT_EQ(containers.addString("s", "text"), 0);
  EXPECT_EQ(containers.addLogical("l", true), 0);
  // Each getter asks for a key added just above, so a zero proves that the value was dropped, not
  // that the key was wrong.
  EXPECT_EQ(containers.getNumber("n"), 0u);
  EXPECT_EQ(containers.getDecimal("d"), 0.0f);
  EXPECT_FALSE(containers.getLogical("l"));
  EXPECT_THROW(containers.getString("s"), std::logic_error);
  EXPECT_TRUE(containers.getAllNumberKeys().empty());
  EXPECT_TRUE(containers.getAllDecimalKeys().empty());
  EXPECT_TRUE(containers.getLogicalKeys().empty());
  EXPECT_TRUE(containers.getAllStringKeys().empty());
  EXPECT_TRUE(containers.getAllKeys().empty());
}
