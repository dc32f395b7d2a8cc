// One run from its arguments to its exit status, on a front end that records
// what was asked of it and a teller that records what was said: what each
// refusal says and when, that the front end is given back however the run
// ends, and which of its words end up said.

#include "run/run_drawstat.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "front/headless/headless_front_end.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

struct Said {
  std::string line;
  bool aboutOptions;
  bool operator==(const Said&) const = default;
};
void PrintTo(const Said& s, std::ostream* os) { *os << '"' << s.line << '"' << (s.aboutOptions ? " (options)" : ""); }

class RecordingTeller : public drawstat::Teller {
 public:
  std::string answerFails;  // the line Answer gives back
  std::string answered;
  std::vector<Said> said;
  std::string Answer(std::string_view text, std::string_view) override {
    answered += text;
    return answerFails;
  }
  void Say(std::string_view line, bool aboutOptions) override { said.push_back({std::string(line), aboutOptions}); }
};

// The headless front end, with what it was asked and a fault it may have.
struct Record {
  int attached = 0, finished = 0;
};
class RecordingFrontEnd : public front::HeadlessFrontEnd {
 public:
  RecordingFrontEnd(Record& record, pc::DisplayKind display, std::string problem, std::string note, bool fails)
      : HeadlessFrontEnd(display),
        record_(record),
        problem_(std::move(problem)),
        note_(std::move(note)),
        fails_(fails) {}
  std::string displayProblem() const override { return problem_; }
  std::string endNote() const override { return note_; }
  void Attach(pc::Video&) override { ++record_.attached; }
  void Finish() override { ++record_.finished; }
  void GatherKeys(pc::Keyboard& keyboard, bool block) override {
    if (fails_) throw std::runtime_error("the keyboard caught fire");
    HeadlessFrontEnd::GatherKeys(keyboard, block);
  }

 private:
  Record& record_;
  std::string problem_, note_;
  bool fails_;
};

struct Case {
  const char* what;
  std::vector<std::string> args;  // after --folder=the installed folder
  int status;
  std::vector<Said> said;  // empty lines: any words
  bool chosen = true;      // the front end was asked for
  std::optional<drawstat::Refusal> refusal = {};
  pc::DisplayKind display = pc::DisplayKind::kVga;
  std::string problem = {}, note = {};
  bool fails = false;
};

TEST(RunDrawstatTest, EachEndSaysWhatItMustAndGivesTheFrontEndBack) {
  const Case cases[] = {
      {"options it cannot use", {"--colours=pink"}, 2, {{"", true}}, false},
      {"a key name it does not know", {"--keys={Nope}"}, 2, {{"", true}}, false},
      {"an output it can never write", {"--dump=/nonexistent/folder/dump.txt"}, 2, {{"", false}}, false},
      {"a front end that cannot be had", {}, 2, {{"no window here", true}}, true, drawstat::Refusal{"no window here"}},
      {"a terminal that cannot read keys",
       {},
       2,
       {{"stdin is a file", false}},
       true,
       drawstat::Refusal{"stdin is a file", false}},
      {"the keys of a script run out", {"--display=headless", "--keys=x"}, 3, {}},
      {"the keys typed into a terminal run out: it has gone away",
       {},
       3,
       {{"standard input ended while the program waited for a key", false}}},
      {"a failure the program did not expect",
       {},
       1,
       {{"the keyboard caught fire", false}},
       true,
       {},
       {},
       {},
       {},
       true},
      {"a display the program refuses, in the front end's words",
       {},
       1,
       {{"the terminal has no colours", false}},
       true,
       {},
       pc::DisplayKind::kMda,
       "the terminal has no colours"},
      {"the front end's note comes last",
       {"--display=headless"},
       3,
       {{"a richer TERM", false}},
       true,
       {},
       {},
       {},
       "a richer TERM"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Install();
    std::vector<std::string> args = {"drawstat", "--folder=" + dir.path().string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    Record record;
    bool chosen = false;
    RecordingTeller teller;
    const int status = drawstat::RunDrawstat(
        int(argv.size()), argv.data(),
        [&](const front::Options&) -> drawstat::FrontEndOrRefusal {
          chosen = true;
          if (c.refusal) return *c.refusal;
          return std::make_unique<RecordingFrontEnd>(record, c.display, c.problem, c.note, c.fails);
        },
        teller);
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(chosen, c.chosen) << c.what;
    ASSERT_EQ(teller.said.size(), c.said.size()) << c.what << ": " << testing::PrintToString(teller.said);
    for (size_t i = 0; i < c.said.size(); ++i) {
      if (!c.said[i].line.empty()) {
        EXPECT_EQ(teller.said[i].line, c.said[i].line) << c.what;
      }
      EXPECT_EQ(teller.said[i].aboutOptions, c.said[i].aboutOptions) << c.what;
    }
    const int ran = c.chosen && !c.refusal;
    EXPECT_EQ(record.attached, ran) << c.what;
    EXPECT_EQ(record.finished, ran) << c.what;  // once, however it ended
  }
}

TEST(RunDrawstatTest, TheHelpAndTheVersionAreAnsweredWithoutARun) {
  for (const char* option : {"--help", "--version"}) {
    for (const std::string fails : {"", "cannot write it"}) {
      RecordingTeller teller;
      teller.answerFails = fails;
      const char* argv[] = {"drawstat", option};
      bool chosen = false;
      const int status = drawstat::RunDrawstat(
          2, argv,
          [&](const front::Options&) -> drawstat::FrontEndOrRefusal { return chosen = true, drawstat::Refusal{}; },
          teller);
      EXPECT_FALSE(chosen) << option;
      EXPECT_NE(teller.answered.find("drawstat"), std::string::npos) << option;
      EXPECT_EQ(status, fails.empty() ? 0 : 2) << option;
      const std::vector<Said> said = fails.empty() ? std::vector<Said>{} : std::vector<Said>{{fails, false}};
      EXPECT_EQ(teller.said, said) << option;
    }
  }
}

}  // namespace
