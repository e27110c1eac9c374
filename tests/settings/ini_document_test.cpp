/*
 * Tests IniDocument, an in-memory INI text. Parse takes raw bytes, IniReadString and
 * IniReadStrings look up a key in the first section of the given name and ignore ASCII case, and
 * IniWriteString replaces the first matching key in place or appends a new key or section. Bytes
 * gives the text back with every line ended by CR LF. The last test feeds very large or random
 * inputs and requires parsing, reading and writing to finish within a fixed time.
 */
#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvin {
namespace {

using namespace std::string_literals;

// One lookup case: the raw bytes, the section and key asked for, and the text expected when the
// default is DEFAULT.
struct ReadCase {
  const char* Name;
  std::string Bytes;
  const char* Section;
  const char* Key;
  const char* Expected;
};

TEST(IniDocument, ReadsLikeAPrivateProfileFile) {
  const ReadCase cases[] = {
      {"plain CR LF file", "[colors]\r\ncolor1=clRed\r\n", "colors", "color1", "clRed"},
      {"LF file", "[colors]\ncolor1=clRed\n", "colors", "color1", "clRed"},
      {"no final line end", "[colors]\r\ncolor1=clRed", "colors", "color1", "clRed"},
      {"section name in other case", "[COLORS]\r\ncolor1=clRed\r\n", "colors", "color1", "clRed"},
      {"key name in other case", "[colors]\r\nCoLoR1=clRed\r\n", "colors", "color1", "clRed"},
      {"blanks around everything", "  [ colors ]  \r\n \t color1 \t=  clRed \t\r\n", "colors", "color1", "clRed"},
      {"blanks inside a value stay", "[s]\r\nk= a  b \r\n", "s", "k", "a  b"},
      {"value holding =", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
      {"empty value is not the default", "[s]\r\nk=\r\n", "s", "k", ""},
      {"missing key gives the default", "[s]\r\nother=1\r\n", "s", "k", "DEFAULT"},
      {"missing section gives the default", "[t]\r\nk=1\r\n", "s", "k", "DEFAULT"},
      {"empty document", "", "s", "k", "DEFAULT"},
      {"key of a later section is not found", "[s]\r\na=1\r\n[t]\r\nk=2\r\n", "s", "k", "DEFAULT"},
      {"key before any section belongs to none", "k=0\r\n[s]\r\n", "s", "k", "DEFAULT"},
      {"line without = is ignored", "[s]\r\nk\r\nk=1\r\n", "s", "k", "1"},
      {"repeated key: the first counts", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", "1"},
      {"repeated section: only the first counts", "[s]\r\na=1\r\n[s]\r\nk=2\r\n", "s", "k", "DEFAULT"},
      {"repeated section: first section's key", "[s]\r\nk=1\r\n[s]\r\nk=2\r\n", "s", "k", "1"},
      {"text after the closing bracket", "[s] ; note\r\nk=1\r\n", "s", "k", "1"},
      {"unclosed header is no section of that name", "[s\r\nk=1\r\n", "s", "k", "DEFAULT"},
      {"unclosed header ends the section above", "[s]\r\n[t\r\nk=1\r\n", "s", "k", "DEFAULT"},
      {"semicolon line is no key of that name", "[s]\r\n;k=1\r\n", "s", "k", "DEFAULT"},
      {"non-ASCII letters are not folded", "[\xC3\x84]\r\nk=1\r\n", "\xC3\xA4", "k", "DEFAULT"},
      {"blank lines between keys", "[s]\r\n\r\n\r\nk=1\r\n", "s", "k", "1"},
      {"lone CR stays inside the line", "[s]\rk=1\r\n", "s", "k", "DEFAULT"},
      {"NUL bytes elsewhere do no harm", "\0\0[x]\0\r\n[s]\r\nk=1\r\n\0"s, "s", "k", "1"},
      {"invalid UTF-8 elsewhere", "\xFF\xFE\x80\r\n[s]\r\nk=\xC3\x28\r\n", "s", "k", "\xC3\x28"},
  };
  // Each case parses its own bytes and reads with the default DEFAULT, so an empty value can be
  // told apart from a missing one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(IniDocument::Parse(c.Bytes).IniReadString(c.Section, c.Key, "DEFAULT"), c.Expected);
  }
}

// The batch read must match one single read per key, in request order.
TEST(IniDocument, ReadStringsGivesWhatSingleReadsGive) {
  const auto document = IniDocument::Parse("[s]\r\nb=2\r\nA=1\r\nb=3\r\n[t]\r\nc=4\r\n");
  // A upper-case "B" and a repeated "a" check that batch lookups fold case and may repeat a key;
  // "c" lives in [t] and must fall back.
  const std::vector<IniKeyRead> reads = {{"a", "x"}, {"b", "y"}, {"c", "z"}, {"B", "w"}, {"a", "v"}};
  // Section "S" matches [s] despite the case, and the repeated b gives its first value, 2.
  const auto texts = document.IniReadStrings("S", reads);
  ASSERT_EQ(texts.size(), reads.size());
  for (std::size_t i = 0; i < reads.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i], document.IniReadString("S", reads[i].Key, reads[i].Default));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "z", "2", "1"}));
}

// Writes holds triples of section, key and text, applied in order to the parsed Before bytes.
struct WriteCase {
  const char* Name;
  std::string Before;
  std::vector<std::array<const char*, 3>> Writes;
  std::string After;
};

TEST(IniDocument, WritesNewSectionsAtTheEndAndNewKeysAtTheEndOfTheirSection) {
  const WriteCase cases[] = {
      {"empty document", "", {{"colors", "color1", "clBlack"}}, "[colors]\r\ncolor1=clBlack\r\n"},
      {"keys in the order written", "", {{"s", "a", "1"}, {"s", "b", "2"}}, "[s]\r\na=1\r\nb=2\r\n"},
      {"second section after the first",
       "",
       {{"s", "a", "1"}, {"t", "b", "2"}, {"s", "c", "3"}},
       "[s]\r\na=1\r\nc=3\r\n[t]\r\nb=2\r\n"},
      {"new key before the next section",
       "[s]\r\na=1\r\n[t]\r\nb=2\r\n",
       {{"S", "c", "3"}},
       "[s]\r\na=1\r\nc=3\r\n[t]\r\nb=2\r\n"},
      {"new key before the blank lines that end a section",
       "[s]\r\na=1\r\n\r\n[t]\r\n",
       {{"s", "c", "3"}},
       "[s]\r\na=1\r\nc=3\r\n\r\n[t]\r\n"},
      {"new key into a section without keys", "[s]\r\n\r\n[t]\r\n", {{"s", "c", "3"}}, "[s]\r\nc=3\r\n\r\n[t]\r\n"},
      {"present key replaced in place, any case",
       "[s]\r\nA = 1\r\nb=2\r\n",
       {{"s", "a", "9"}},
       "[s]\r\na=9\r\nb=2\r\n"},
      {"only the first of repeated keys", "[s]\r\nk=1\r\nk=2\r\n", {{"s", "k", "9"}}, "[s]\r\nk=9\r\nk=2\r\n"},
      {"only the first of repeated sections", "[s]\r\n[s]\r\n", {{"s", "k", "1"}}, "[s]\r\nk=1\r\n[s]\r\n"},
      {"LF lines come out as CR LF", "[t]\nx=1\n", {{"s", "k", "1"}}, "[t]\r\nx=1\r\n[s]\r\nk=1\r\n"},
      {"last line without its end", "[t]\r\nx=1", {{"t", "k", "1"}}, "[t]\r\nx=1\r\nk=1\r\n"},
      {"unclosed header gets a proper section", "[s\r\nk=1\r\n", {{"s", "k", "2"}}, "[s\r\nk=1\r\n[s]\r\nk=2\r\n"},
      {"other lines kept as they are",
       "; note\r\n\x01\x02\r\n[s]\r\njunk\r\n",
       {{"s", "k", "1"}},
       "; note\r\n\x01\x02\r\n[s]\r\njunk\r\nk=1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = IniDocument::Parse(c.Before);
    // Writes apply one by one, so later cases see sections and keys made by earlier ones.
    for (const auto& [section, key, text] : c.Writes) document.IniWriteString(section, key, text);
    EXPECT_EQ(document.Bytes(), c.After);
  }
}

// Since the first of repeated keys is the one read, reading 6 shows that the second month write
// replaced the key instead of adding another.
TEST(IniDocument, WrittenKeysReadBack) {
  IniDocument document;
  document.IniWriteString("date", "month", "5");
  document.IniWriteString("backcolors", "bcolorDAY3", "clRed");
  document.IniWriteString("date", "month", "6");
  const auto reread = IniDocument::Parse(document.Bytes());
  EXPECT_EQ(reread.IniReadString("date", "month", ""), "6");
  EXPECT_EQ(reread.IniReadString("backcolors", "bcolorDAY3", ""), "clRed");
}

// A CR or LF in a section, key or value would start a new line in the text; "a\r\nb=c" would add a
// key b. Each such call throws.
TEST(IniDocument, RefusesLineBreaksInNamesAndValues) {
  IniDocument document;
  EXPECT_THROW(document.IniWriteString("s", "k", "a\r\nb=c"), std::invalid_argument);
  EXPECT_THROW(document.IniWriteString("s\n", "k", "v"), std::invalid_argument);
  EXPECT_THROW(document.IniWriteString("s", "k\r", "v"), std::invalid_argument);
  // The refused writes left no trace, not even the section header.
  EXPECT_EQ(document.Bytes(), "");
}

// Parses, reads a few keys and writes one, all within a generous time that only a pass of worse
// than linear cost would exceed.
void ExpectReadableQuickly(const std::string& bytes) {
  // The 20-second limit is loose, so only a pass of worse than linear cost should exceed it.
  const auto start = std::chrono::steady_clock::now();
  auto document = IniDocument::Parse(bytes);
  const std::vector<IniKeyRead> reads = {{"color1", "clblack"}, {"color2", "clwhite"}, {"month", "5"}};
  // Section "s" has no keys in most cases, so reads there also exercise the fallback to defaults.
  for (const char* section : {"colors", "date", "s"}) {
    const auto texts = document.IniReadStrings(section, reads);
    EXPECT_EQ(texts.size(), reads.size());
    document.IniReadString(section, "color1", "clblack");
  }
  document.IniWriteString("colors", "color9", "clRed");
  // The written key must survive a reparse, whatever garbage surrounds it.
  EXPECT_EQ(IniDocument::Parse(document.Bytes()).IniReadString("colors", "color9", ""), "clRed");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

std::string RandomBytes(std::size_t size, unsigned seed) {
  // A fixed seed gives the same bytes on every run, so a failure can be reproduced.
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  // Only the low 8 bits of each draw are kept, giving every byte value from 0 to 255.
  for (char& c : bytes) c = static_cast<char>(random() & 0xFFu);
  return bytes;
}

// Appends whole pieces, so the result may pass size by up to one piece less one byte.
std::string Repeated(const std::string& piece, std::size_t size) {
  std::string text;
  while (text.size() < size) text += piece;
  return text;
}

struct GarbageCase {
  const char* Name;
  std::string Bytes;
};

TEST(IniDocument, AnyBytesParseAndReadWithoutHarm) {
  // One key name of 1 MiB inside [colors], the section the reads search, so each lookup compares
  // against a very long key.
  const std::string lineOfKeys = "[colors]\r\n" + std::string(1 << 20, 'k') + "=v\r\n";
  // Each case pushes one extreme: no structure, one huge line, millions of empty or CR-only lines,
  // section headers, short keys, or unclosed brackets.
  const GarbageCase cases[] = {
      {"random bytes", RandomBytes(1 << 20, 1)},
      {"random bytes, 8 MB", RandomBytes(8u << 20, 2)},
      {"NUL bytes only", std::string(2u << 20, '\0')},
      {"one 1 MB line", std::string(1 << 20, 'x')},
      {"one 1 MB key line in the section read", lineOfKeys},
      {"2 MB of empty lines", std::string(2u << 20, '\n')},
      {"2 MB of CR LF", Repeated("\r\n", 2u << 20)},
      {"2 MB of CR only", std::string(2u << 20, '\r')},
      {"2 MB of section lines", Repeated("[colors]\n", 2u << 20)},
      {"2 MB of short keys in the section read", "[colors]\n" + Repeated("a=\n", 2u << 20)},
      {"2 MB of brackets", std::string(2u << 20, '[')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectReadableQuickly(c.Bytes);
  }
}

}  // namespace
}  // namespace tarvin
