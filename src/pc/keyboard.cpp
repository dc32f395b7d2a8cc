/*
 * Keys enter the queue from the host through Push or from the script one at a time, and both ways
 * pass Admit, which takes F1 out once help has been armed. A fired F1 only sets a flag; CheckHelp
 * turns it into an exception at the next read, before a queued key is handed out.
 */
#include "pc/keyboard.h"

#include "pc/errors.h"

namespace pc {

void NullHost::GatherKeys(Keyboard&, bool block) {
  if (block) throw ProgramEnd{ProgramEnd::kKeysRanOut};
}

bool Keyboard::Admit(Key key) {
  if (key != keys::kF1 || help_ == Help::kOrdinary) return true;
  if (help_ == Help::kArmed) {
    help_ = Help::kFired;
    helpPending_ = true;
  } else {
    helpRemembered_ = true;
  }
  return false;
}

void Keyboard::Push(Key key) {
  if (Admit(key)) queue_.push_back(key);
}

bool Keyboard::TakeFromScript() {
  while (!script_.empty()) {
    Key key = script_.front();
    script_.pop_front();
    if (Admit(key)) {
      queue_.push_back(key);
      return true;
    }
    // A fired F1 stops the script here, so the keys behind it stay for reads made after the
    // exception.
    if (helpPending_) return false;
  }
  return false;
}

std::optional<Key> Keyboard::Read() {
  CheckHelp();
  if (queue_.empty() && !TakeFromScript()) {
    CheckHelp();
    host_.GatherKeys(*this, false);
  }
  CheckHelp();
  if (queue_.empty()) return std::nullopt;
  Key key = queue_.front();
  queue_.pop_front();
  return key;
}

Key Keyboard::Wait() {
  for (;;) {
    CheckHelp();
    if (!queue_.empty()) {
      Key key = queue_.front();
      queue_.pop_front();
      return key;
    }
    if (!TakeFromScript()) {
      CheckHelp();
      host_.GatherKeys(*this, true);
    }
  }
}

void Keyboard::Flush() { queue_.clear(); }

void Keyboard::ArmHelp() {
  help_ = Help::kArmed;
  // An F1 remembered since the last firing counts now: arming goes straight to fired.
  if (helpRemembered_) {
    helpRemembered_ = false;
    help_ = Help::kFired;
    helpPending_ = true;
  }
}

void Keyboard::DisarmHelp() {
  help_ = Help::kOrdinary;
  helpPending_ = helpRemembered_ = false;
}

void Keyboard::CheckHelp() {
  if (helpPending_) {
    helpPending_ = false;
    throw HelpKeyPressed{};
  }
}

}  // namespace pc
