#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// Every option, in both forms of its value.
TEST(Options, TakesEachOptionWithItsValueAfterAnEqualsSignOrAsTheNextArgument) {
  using front::Colours, front::Display, front::Options, front::Pixels;
  struct Case {
    std::vector<const char*> args;
    std::function<bool(const Options&)> took;
  };
  const Case cases[] = {
      {{"--display=headless"}, [](const Options& o) { return o.display == Display::kHeadless; }},
      {{"--display", "window"}, [](const Options& o) { return o.display == Display::kWindow; }},
      {{"--display=terminal"}, [](const Options& o) { return o.display == Display::kTerminal; }},
      {{"--keys={Esc}8"}, [](const Options& o) { return o.keys == "{Esc}8"; }},
      {{"--keys", "--help"},
       [](const Options& o) { return o.keys == "--help" && !o.help; }},  // a value, whatever it is
      {{"--keys="}, [](const Options& o) { return o.keys == ""; }},
      {{"--dump=d.txt"}, [](const Options& o) { return o.dump == "d.txt"; }},
      {{"--dump", "a=b.txt"}, [](const Options& o) { return o.dump == "a=b.txt"; }},
      {{"--png", "p.png"}, [](const Options& o) { return o.png == "p.png"; }},
      {{"--clock=3600"}, [](const Options& o) { return o.clock == 3600; }},
      {{"--clock", "0.5"}, [](const Options& o) { return o.clock == 0.5; }},
      {{"--printer=/tmp/lpt"}, [](const Options& o) { return o.printer == "/tmp/lpt"; }},
      {{"--sound", "s.wav"}, [](const Options& o) { return o.sound == "s.wav"; }},
      {{"--folder=../my data"}, [](const Options& o) { return o.folder == "../my data"; }},
      {{"--colours=terminal"}, [](const Options& o) { return o.colours == Colours::kTerminal; }},
      {{"--colours", "vga"}, [](const Options& o) { return o.colours == Colours::kVga; }},
      {{"--pixels=kitty"}, [](const Options& o) { return o.pixels == Pixels::kKitty; }},
      {{"--pixels", "sixel"}, [](const Options& o) { return o.pixels == Pixels::kSixel; }},
      {{"--pixels=off"}, [](const Options& o) { return o.pixels == Pixels::kOff; }},
      {{"--help"}, [](const Options& o) { return o.help; }},
      {{"--version"}, [](const Options& o) { return o.version; }},
      {{"--display=window", "--display=headless"}, [](const Options& o) { return o.display == Display::kHeadless; }},
      {{},
       [](const Options& o) {
         return o.display == Display::kTerminal && o.colours == Colours::kVga && o.pixels == Pixels::kAuto && !o.keys &&
                !o.clock && !o.folder && !o.help && !o.version;
       }},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* arg : c.args) shown += std::string(arg) + " ";
    const auto parsed = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << shown << ": " << std::get<std::string>(parsed);
    EXPECT_TRUE(c.took(std::get<Options>(parsed))) << shown;
  }
}

TEST(Options, RefusesWhatItCannotUseAndSaysWhy) {
  struct Case {
    std::vector<const char*> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"extra"}, "unknown option \"extra\""},
      {{"--display-headless"}, "unknown option \"--display-headless\""},
      {{"--help=yes"}, "unknown option \"--help=yes\""},  // a flag takes no value
      {{"-h"}, "unknown option \"-h\""},
      {{"--display=tv"}, "unknown display \"tv\" (terminal, headless or window)"},
      {{"--display", "tv"}, "unknown display \"tv\" (terminal, headless or window)"},
      {{"--display=Headless"}, "unknown display \"Headless\" (terminal, headless or window)"},
      {{"--colours=cga"}, "unknown colours \"cga\" (vga or terminal)"},
      {{"--pixels="}, "unknown pixels \"\" (auto, kitty, sixel or off)"},
      {{"--keys"}, "option --keys needs a value"},
      {{"--display=headless", "--pixels"}, "option --pixels needs a value"},
      {{"--sound="}, "--sound needs the name of a WAV file"},
      {{"--sound", ""}, "--sound needs the name of a WAV file"},
      {{"--folder="}, "--folder needs the name of a folder"},
      {{"--dump="}, "--dump needs the name of a file"},
      {{"--png", ""}, "--png needs the name of a file"},
      {{"--printer="}, "--printer needs the name of a file or device"},
      {{"--clock", "noon"}, "--clock needs seconds since midnight (0 to 86399, digits and a point only)"},
  };
  for (const Case& c : cases) {
    const auto parsed = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.says;
    EXPECT_EQ(std::get<std::string>(parsed), c.says);
  }
}

// The usage is made from the same table as the parse: each option with what
// it takes, its text in one column, no line past 80.
TEST(Options, UsageListsEveryOptionInAColumn) {
  const std::string usage = front::UsageText();
  for (const char* line :
       {"\n  --display=terminal|headless|window  where the screen is shown (terminal)\n",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one entry of two lines
        "\n  --keys=SCRIPT      type these keys first; {Esc}, {Enter}, {F1}..{F10}, {Up},\n"
        "                     {Down}, {Left}, {Right}, {PgUp}, {PgDn}, {Home}, {End},\n",
        "\n  --colours=vga|terminal  the DOS colours", "\n  --pixels=auto|kitty|sixel|off  graphics",
        "\n  --clock=SECONDS    fix", "\n  --folder=DIR       keep", "\n  --help             show this text\n",
        "\n  --version          show the version\n\nExit status: 0"})
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  for (size_t start = 0, end; start < usage.size(); start = end + 1) {
    end = usage.find('\n', start);
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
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
