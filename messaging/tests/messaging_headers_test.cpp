/*
 * Checks the header map through its return values and through the exact text it leaves on standard
 * output. A StdoutCapture is created just before the calls whose output matters, and a
 * LoggerSettings precedes it in the tests that expect a log record.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "LoggerSettings.h"
#include "StdoutCapture.h"
#include "tavix/MessageHeaders.h"

using Tavi::MessageHeaders;

TEST(MessageHeaders, EmptyMapHasNoHeaders) {
  std::map<std::string, std::string> none;
  MessageHeaders headers(none);
  EXPECT_FALSE(headers.contains("Content-Type"));
  StdoutCapture capture;
  EXPECT_EQ(headers.getHeader("Content-Type"), "NOT_FOUND");
  EXPECT_EQ(capture.text(), "");  // the logger is off by default
}

TEST(MessageHeaders, StartsWithACopy) {
  std::map<std::string, std::string> initial = {{"From", "me"}};
  MessageHeaders headers(initial);
  EXPECT_TRUE(headers.setHeader("To", "you"));
  // The new header went into the object's copy, so the caller's map still has one entry.
  EXPECT_EQ(initial.size(), 1u);
  // Writing through the reference adds a third header, after From and To, without going through
  // setHeader.
  headers.getHeaders()["Via"] = "relay";
  EXPECT_TRUE(headers.contains("Via"));
  EXPECT_EQ(headers.getHeaders().size(), 3u);
}

TEST(MessageHeaders, InsertOnce) {
  LoggerSettings settings(true, 1);
  std::map<std::string, std::string> none;
  MessageHeaders headers(none);
  EXPECT_TRUE(headers.setHeader("Content-Type", "text/plain"));
  StdoutCapture capture;
  EXPECT_FALSE(headers.setHeader("Content-Type", "text/html"));
  // Only the end is compared because a log record carries a prefix before the bar.
  EXPECT_TRUE(capture.text().ends_with(
      "| MessageHeaders::put() name [Content-Type] already present, can't overwrite.\n"));
  EXPECT_EQ(headers.getHeaders().at("Content-Type"), "text/plain");
}

TEST(MessageHeaders, ReadingPrintsTheNameTwice) {
  std::map<std::string, std::string> initial = {{"Content-Type", "text/plain"}};
  MessageHeaders headers(initial);
  StdoutCapture capture;
  EXPECT_EQ(headers.getHeader("Content-Type"), "text/plain");
  EXPECT_EQ(capture.text(), "Content-Type = [Content-Type]\n");
}

// Names full of percent signs must reach printf as arguments. Used as a format, %n would write to
// memory and %s would read an argument that is not there.
TEST(MessageHeaders, NamesAreNeverFormats) {
  LoggerSettings settings(true, 1);
  std::map<std::string, std::string> initial = {{"%s%n%d", "v"}};
  MessageHeaders headers(initial);
  StdoutCapture capture;
  EXPECT_EQ(headers.getHeader("%s%n%d"), "v");
  EXPECT_EQ(headers.getHeader("%x%s"), "NOT_FOUND");
  const std::string text = capture.text();
  // The found header's line comes first and the log record last, so the two ends are checked and
  // the record's prefix between them is ignored.
  EXPECT_TRUE(text.starts_with("%s%n%d = [%s%n%d]\n")) << text;
  EXPECT_TRUE(text.ends_with("| MessageHeaders::get() failed, ItemPart with partName [%x%s] not present.\n")) << text;
}

TEST(MessageHeaders, CaseMatters) {
  std::map<std::string, std::string> none;
  MessageHeaders headers(none);
  EXPECT_TRUE(headers.setHeader("Content-Type", "a"));
  EXPECT_TRUE(headers.setHeader("content-type", "b"));
  EXPECT_FALSE(headers.contains("CONTENT-TYPE"));
  StdoutCapture capture;
  EXPECT_EQ(headers.getHeader("content-type"), "b");
}
