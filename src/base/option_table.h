#pragma once
// Command-line options from a table: each option's name, what it takes, its
// lines in the usage text and what it does with its value. A value follows
// its option after "=" (--name=value) or as the next argument (--name
// value); a flag takes none. The usage's list of options is made from the
// same table, so that what a program takes and what its help says agree.

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace base {

// What an option made of its value: nothing wrong, or the message why not.
using Refusal = std::optional<std::string>;

// One of the names an option takes, and what it stands for.
template <class E>
struct Choice {
  std::string_view name;
  E value;
  std::string_view help = {};  // its own line in the usage, where each name has one
};

template <class E>
std::optional<E> Chosen(std::span<const Choice<E>> choices, std::string_view name) {
  for (const Choice<E>& c : choices)
    if (c.name == name) return c.value;
  return std::nullopt;
}

// The names as a sentence lists them: "a, b or c".
template <class E>
std::string Listed(std::span<const Choice<E>> choices) {
  std::string text;
  for (size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) text += i + 1 == choices.size() ? " or " : ", ";
    text += choices[i].name;
  }
  return text;
}

template <class Target>
struct Option {
  using Take = std::function<Refusal(Target&, std::string_view)>;
  Option(std::string_view called, std::string takes, std::string_view text, Take taker)
      : name(called), value(std::move(takes)), help(text), take(std::move(taker)) {}

  std::string_view name;  // with its dashes: "--keys"
  std::string value;      // what it takes, as the usage names it ("SCRIPT", "a|b|c"); empty for a flag
  std::string_view help;  // its lines in the usage, '\n' between them
  Take take;              // given the value; "" for a flag
  // Where each of its names has a line of its own in the usage: the names and their lines.
  std::vector<std::pair<std::string_view, std::string_view>> namedLines;

  bool flag() const { return value.empty(); }
};

// An option that takes one of `choices`: `set` is given what it stands for,
// `refused` words a value that is none of them.
template <class Target, class E>
Option<Target> ChoiceOption(std::string_view name, std::span<const Choice<E>> choices, std::string_view help,
                            std::function<void(Target&, E)> set, std::function<std::string(std::string_view)> refused) {
  Option<Target> option(name, {}, help, {});
  for (const Choice<E>& c : choices) {
    option.value += (option.value.empty() ? "" : "|") + std::string(c.name);
    if (!c.help.empty()) option.namedLines.emplace_back(c.name, c.help);
  }
  option.take = [choices, set = std::move(set), refused = std::move(refused)](Target& t,
                                                                              std::string_view v) -> Refusal {
    const std::optional<E> chosen = Chosen(choices, v);
    if (!chosen) return refused(v);
    set(t, *chosen);
    return std::nullopt;
  };
  return option;
}

// A flag that sets `slot`.
template <class Target>
Option<Target> FlagOption(std::string_view name, std::string_view help, bool Target::*slot) {
  return {name, {}, help, [slot](Target& t, std::string_view) -> Refusal {
            t.*slot = true;
            return std::nullopt;
          }};
}

template <class Target>
class OptionTable {
 public:
  explicit OptionTable(std::vector<Option<Target>> options) : options_(std::move(options)) {}

  // The option that `arg` gives, alone or with "=value"; none for an
  // argument that is no option of the table, or a flag given a value.
  const Option<Target>* Find(std::string_view arg) const {
    const size_t equals = arg.find('=');
    for (const Option<Target>& o : options_)
      if (o.name == arg.substr(0, equals)) return equals != arg.npos && o.flag() ? nullptr : &o;
    return nullptr;
  }

  // Takes args[at], an option that Find knows, with its value: after "=",
  // or else the next argument, and `at` then moves on to it.
  Refusal Take(Target& target, std::span<const std::string_view> args, size_t& at) const {
    const std::string_view arg = args[at];
    const Option<Target>& option = *Find(arg);
    if (option.flag()) return option.take(target, {});
    if (const size_t equals = arg.find('='); equals != arg.npos) return option.take(target, arg.substr(equals + 1));
    if (at + 1 >= args.size()) return "option " + std::string(option.name) + " needs a value";
    return option.take(target, args[++at]);
  }

  // The usage's lines of the options: each name and what it takes, and its
  // text from `column` on (further along, two blanks after a long name).
  std::string Usage(size_t column) const {
    std::string text;
    const auto line = [&](std::string left, std::string_view help) {
      text += "  " + left;
      text.append(std::max(column, left.size() + 4) - 2 - left.size(), ' ');
      const std::vector<std::string_view> lines = Split(help, '\n');
      for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text.append(column, ' ');
        text += lines[i];
        text += '\n';
      }
    };
    for (const Option<Target>& o : options_) {
      if (!o.namedLines.empty()) {
        for (const auto& [name, help] : o.namedLines) line(std::string(o.name) + "=" + std::string(name), help);
      } else {
        line(std::string(o.name) + (o.flag() ? "" : "=" + o.value), o.help);
      }
    }
    return text;
  }

 private:
  std::vector<Option<Target>> options_;
};

}  // namespace base
