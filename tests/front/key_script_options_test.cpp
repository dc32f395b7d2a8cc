/*
 * Checks how key scripts and command-line options are read, and how a key is written back as
 * script text. Both parsers return a variant that holds either the result or an error message. The
 * tests ask which one it is before taking it out, since std::get throws on the wrong one.
 */
#include <gtest/gtest.h>

#include "front/common/key_script.h"
#include "front/common/options.h"
#include "support/key_print.h"

namespace {

using pc::Key;
namespace keys = pc::keys;

struct ScriptCase {
  const char* name;
  const char* script;
  std::deque<Key> keys;
};

// GoogleTest finds this by its name and prints the case readably instead of as raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name << ": " << c.script; }

class KeyScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScriptTest, Parses) {
  auto parsed = front::ParseKeyScript(GetParam().script);
  ASSERT_TRUE(std::holds_alternative<std::deque<Key>>(parsed)) << std::get<std::string>(parsed);
  EXPECT_EQ(std::get<std::deque<Key>>(parsed), GetParam().keys);
}

// In "{{}}" the first three characters are the name for an opening brace, and the closing brace
// left over stands for itself. The names become parts of test names, so they have to be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyScriptTest,
    ::testing::Values(
        ScriptCase{"Characters", "5735", {Key::Char('5'), Key::Char('7'), Key::Char('3'), Key::Char('5')}},
        ScriptCase{
            "NamesInAnyCase", "{Esc}{enter}{TAB}{Backspace}", {keys::kEsc, keys::kEnter, keys::kTab, keys::kBackspace}},
        ScriptCase{"FunctionKeys", "{F1}{f10}", {keys::kF1, Key::Extended(68)}},
        ScriptCase{"Arrows", "{Up}{Down}{Left}{Right}", {keys::kUp, keys::kDown, keys::kLeft, keys::kRight}},
        ScriptCase{"MovingKeys",
                   "{PgUp}{PgDn}{Home}{End}{Ins}{Del}",
                   {keys::kPgUp, keys::kPgDn, keys::kHome, keys::kEnd, keys::kIns, keys::kDel}},
        ScriptCase{"Braces", "{{}}", {Key::Char('{'), Key::Char('}')}},
        ScriptCase{"CodePage437", "é", {Key::Char(130)}}, ScriptCase{"Empty", "", {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(KeyScript, RefusesWhatItCannotType) {
  // F-key numbers are read with their range: none may crash the parse.
  for (const char* bad : {"{Bogus}", "{F11}", "{F0}", "{F00}", "{F011}", "{F99999999999}", "{F-1}", "{F+1}", "{F 1}",
                          "{F}", "{F1x}", "{Esc", "a{", "\xff", "€"}) {
    auto parsed = front::ParseKeyScript(bad);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << bad;
    // The message has to name the option, so that the user can tell which argument was refused.
    EXPECT_NE(std::get<std::string>(parsed).find("--keys"), std::string::npos) << bad;
  }
}

// Takes its own copy of the list because the program's name goes in front: ParseOptions gets its
// arguments as main does, with the name at index 0.
std::variant<front::Options, std::string> Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "drawstat");
  return front::ParseOptions(int(args.size()), args.data());
}

TEST(Options, TakesEveryOptionOfThePc) {
  // A value may follow an equals sign or come as the next argument, as with --png.
  auto parsed = Parse({"--display=headless", "--keys={Esc}8", "--dump=d.txt", "--png", "p.png", "--clock=3600",
                       "--printer=/tmp/lpt", "--colours=terminal"});
  ASSERT_TRUE(std::holds_alternative<front::Options>(parsed)) << std::get<std::string>(parsed);
  const auto& o = std::get<front::Options>(parsed);
  EXPECT_EQ(o.display, "headless");
  EXPECT_EQ(o.keys, "{Esc}8");
  EXPECT_EQ(o.dump, "d.txt");
  EXPECT_EQ(o.png, "p.png");
  EXPECT_EQ(o.clock, 3600);
  EXPECT_EQ(o.printer, "/tmp/lpt");
  EXPECT_EQ(o.colours, "terminal");
}

TEST(Options, DefaultsToTheTerminal) {
  auto parsed = Parse({});
  EXPECT_EQ(std::get<front::Options>(parsed).display, "terminal");
}

TEST(Options, RefusesWhatItCannotUse) {
  // "--keys" stands last, so there is no next argument to take its value from.
  for (auto args : std::vector<std::vector<const char*>>{{"--bogus"}, {"--display=tv"}, {"--keys"}, {"extra"}}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(Parse(args))) << args[0];
  }
}

TEST(Options, ClockIsPlainSecondsWithinADay) {
  for (const char* good : {"0", "86399", "3600.5", "00042"}) {
    // The temporary string lives to the end of this statement, long enough for Parse to read it.
    auto parsed = Parse({(std::string("--clock=") + good).c_str()});
    ASSERT_TRUE(std::holds_alternative<front::Options>(parsed)) << good;
    EXPECT_EQ(std::get<front::Options>(parsed).clock, std::stod(good)) << good;
  }
  // A day has 86,400 seconds, so 86399 is the last whole second taken and 86400 is refused. The
  // rest are forms a general number parser might let through, such as signs, spaces, exponents,
  // hex, inf and nan.
  for (const char* bad : {"abc", "", "86400", "90000", "-1", "+5", " 5", "5 ", "1e3", "0x10", "inf", "nan", "1.", ".5",
                          "1.2.3", "99999999999999999999", "1.0000000001"}) {
    const std::string arg = std::string("--clock=") + bad;
    auto parsed = Parse({arg.c_str()});
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << arg;
    EXPECT_NE(std::get<std::string>(parsed).find("--clock"), std::string::npos) << arg;
  }
}

}  // namespace

namespace {

TEST(KeyScriptName, WritesEachKeyAsTheScriptWouldTypeIt) {
  // Each script is one key in the spelling KeyScriptName uses. "{esc}" would parse too but come
  // back as "{Esc}", so other spellings do not belong here.
  for (const char* script : {"a", "{Esc}", "{Enter}", "{F1}", "{F10}", "{PgUp}", "{Del}", "{{}", "é"}) {
    auto keys = front::ParseKeyScript(script);
    ASSERT_TRUE(std::holds_alternative<std::deque<pc::Key>>(keys)) << script;
    const auto& parsed = std::get<std::deque<pc::Key>>(keys);
    ASSERT_EQ(parsed.size(), 1u) << script;
    EXPECT_EQ(front::KeyScriptName(parsed[0]), script);
  }
}

}  // namespace
