#pragma once
// How a run speaks to whoever started it: the program in a terminal on its
// standard output and error, the program in a browser tab on its page.

#include <iosfwd>
#include <string>
#include <string_view>

namespace drawstat {

class Teller {
 public:
  virtual ~Teller() = default;
  // Gives text that was asked for (`what`: "the help", "the version");
  // empty, or a line saying why it could not be given.
  virtual std::string Answer(std::string_view text, std::string_view what) = 0;
  // One plain line: what happened and what to do. `aboutOptions` when the
  // options are what cannot be used.
  virtual void Say(std::string_view line, bool aboutOptions = false) = 0;
};

// Answers on `out`, says on `err`, each line under the program's name.
class StreamTeller : public Teller {
 public:
  StreamTeller(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
  std::string Answer(std::string_view text, std::string_view what) override;
  void Say(std::string_view line, bool aboutOptions) override;

 private:
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace drawstat
