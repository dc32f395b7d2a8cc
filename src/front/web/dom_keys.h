#pragma once
// The keys of the page's keydown events as DOS delivers them, the window's
// codes for the same keys.

#include <optional>
#include <string>
#include <string_view>

#include "pc/key.h"

namespace front {

// The modifier keys held, as the page reports them.
enum DomModifier : int { kDomShift = 1, kDomCtrl = 2, kDomAlt = 4, kDomMeta = 8 };

// A keydown's `key` (what it types or names: "a", "F1", "ArrowUp") and
// `code` (where it sits: "KeyA", "Digit1") with the modifiers held. The
// function and cursor keys are theirs whatever is held, as in the window;
// Alt with a letter or digit gives the DOS Alt code of that key; other keys
// with Ctrl or Meta belong to the browser; keys DOS has no code for give nothing.
std::optional<pc::Key> KeyFromDom(std::string_view key, std::string_view code, int modifiers);

// The `key` of a keydown that gives `key` back through KeyFromDom (with no
// modifier held): how the page types a DOS key itself. Nothing for keys
// that need a modifier (the Alt codes, Shift+Tab).
std::optional<std::string> DomKeyOf(pc::Key key);

}  // namespace front
