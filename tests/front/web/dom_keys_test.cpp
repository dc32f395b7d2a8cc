// The page's keydown events as DOS keys, the window's codes for the same keys.

#include "front/web/dom_keys.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/key_print.h"

namespace {

using front::kDomAlt;
using front::kDomCtrl;
using front::kDomMeta;
using front::kDomShift;

TEST(DomKeys, KeysAsDosDeliversThem) {
  const struct {
    const char* key;
    const char* code;
    int modifiers;
    std::optional<pc::Key> expected;
  } cases[] = {
      {"F1", "F1", 0, pc::keys::kF1},
      {"F10", "F10", 0, pc::keys::F(10)},
      {"F11", "F11", kDomShift, pc::keys::F(11)},
      {"F12", "F12", kDomCtrl, pc::keys::F(12)},  // the page keeps every function key
      {"F13", "F13", 0, std::nullopt},
      {"F0", "F0", 0, std::nullopt},
      {"F1/", "", 0, std::nullopt},
      {"ArrowUp", "ArrowUp", 0, pc::keys::kUp},
      {"ArrowLeft", "Numpad4", 0, pc::keys::kLeft},  // the keypad without Num Lock
      {"PageDown", "PageDown", kDomAlt, pc::keys::kPgDn},
      {"Home", "Home", 0, pc::keys::kHome},
      {"Delete", "Delete", 0, pc::keys::kDel},
      {"Escape", "Escape", 0, pc::keys::kEsc},
      {"Enter", "NumpadEnter", 0, pc::keys::kEnter},
      {"Backspace", "Backspace", 0, pc::keys::kBackspace},
      {"Tab", "Tab", 0, pc::keys::kTab},
      {"Tab", "Tab", kDomShift, pc::Key::Extended(15)},  // back tab
      {"a", "KeyA", 0, pc::Key::Char('a')},
      {"A", "KeyA", kDomShift, pc::Key::Char('A')},
      {" ", "Space", 0, pc::keys::kSpace},
      {"5", "Numpad5", 0, pc::Key::Char('5')},
      {"\xC3\xA9", "Digit2", 0, pc::Key::Char(0x82)},  // e acute on a French keyboard
      {"\xE2\x82\xAC", "KeyE", 0, std::nullopt},       // the euro sign is not in the code page
      {"a", "KeyA", kDomAlt, pc::Key::Extended(30)},
      {"q", "KeyQ", kDomAlt, pc::Key::Extended(16)},
      {"m", "KeyM", kDomAlt, pc::Key::Extended(50)},
      {"y", "KeyZ", kDomAlt, pc::Key::Extended(44)},  // by where the key sits: German Z
      {"1", "Digit1", kDomAlt, pc::Key::Extended(120)},
      {"0", "Digit0", kDomAlt, pc::Key::Extended(129)},
      {"-", "Minus", kDomAlt, pc::Key::Extended(130)},  // as the terminal and the window give it
      {"=", "Equal", kDomAlt, pc::Key::Extended(131)},
      {"/", "Slash", kDomAlt, std::nullopt},
      {"c", "KeyC", kDomCtrl, std::nullopt},  // the browser's
      {"r", "KeyR", kDomMeta, std::nullopt},
      {"Dead", "BracketLeft", 0, std::nullopt},
      {"Unidentified", "", 0, std::nullopt},
      {"Shift", "ShiftLeft", kDomShift, std::nullopt},
      {"", "", 0, std::nullopt},
      {"ab", "", 0, std::nullopt},
      {"\xC3", "", 0, std::nullopt},  // cut short
  };
  for (const auto& c : cases)
    EXPECT_EQ(front::KeyFromDom(c.key, c.code, c.modifiers), c.expected)
        << c.key << " " << c.code << " " << c.modifiers;
}

// The page types the keys of its choices and its key bar as keydowns of
// these names: each must come back as the same DOS key.
TEST(DomKeysTest, ThePagesOwnKeysComeBackAsTheKeysTheyName) {
  namespace keys = pc::keys;
  const pc::Key typed[] = {
      keys::kEnter, keys::kEsc,         keys::kBackspace,   keys::kSpace,       keys::kF1,          keys::F(12),
      keys::kUp,    keys::kDown,        keys::kPgUp,        keys::kPgDn,        keys::kHome,        keys::kEnd,
      keys::kTab,   pc::Key::Char('1'), pc::Key::Char('p'), pc::Key::Char('-'), pc::Key::Char(0x82)};
  for (const pc::Key& k : typed) {
    const std::optional<std::string> name = front::DomKeyOf(k);
    ASSERT_TRUE(name) << int(k.ch) << " " << int(k.scan);
    EXPECT_EQ(front::KeyFromDom(*name, "", 0), k) << *name;
  }
  EXPECT_EQ(front::DomKeyOf(pc::Key::Extended(50)), std::nullopt);  // Alt+M
  EXPECT_EQ(front::DomKeyOf(pc::Key::Extended(15)), std::nullopt);  // Shift+Tab
  EXPECT_EQ(front::DomKeyOf(pc::Key::Char(3)), std::nullopt);
}

}  // namespace
