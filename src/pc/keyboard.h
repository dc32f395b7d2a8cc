#pragma once
// The keyboard: a queue of DOS key codes, a key script, and the help key.

#include <deque>
#include <optional>

#include "pc/host.h"
#include "pc/key.h"

namespace pc {

class Keyboard {
 public:
  explicit Keyboard(Host& host) : host_(host) {}

  // Keys typed by a script: each read that finds the queue empty takes the next one.
  void SetScript(std::deque<Key> script) { script_ = std::move(script); }
  void AppendScript(const std::deque<Key>& more) { script_.insert(script_.end(), more.begin(), more.end()); }
  bool scriptLeft() const { return !script_.empty(); }

  // --- the program's side ---
  std::optional<Key> Read();  // a key if one is waiting, else nothing
  Key Wait();                 // blocks until a key arrives; never spins
  void Flush();               // drops what is queued (the script is left alone)

  // The help key F1. Ordinary until first armed; once armed, F1 fires it
  // (HelpKeyPressed at the next call into the PC) and further presses are
  // remembered, one at most, until it is armed again.
  void ArmHelp();
  void DisarmHelp();
  void CheckHelp();  // throws HelpKeyPressed when the help key has fired
  bool helpArmed() const { return help_ == Help::kArmed; }
  bool helpFired() const { return helpPending_; }  // CheckHelp would throw

  // --- the front end's side ---
  void Push(Key key);
  bool queued() const { return !queue_.empty(); }

 private:
  enum class Help { kOrdinary, kArmed, kFired };
  bool Admit(Key key);  // the help-key filter: true when the key is for the program
  bool TakeFromScript();

  Host& host_;
  std::deque<Key> queue_;
  std::deque<Key> script_;
  Help help_ = Help::kOrdinary;
  bool helpPending_ = false;
  bool helpRemembered_ = false;
};

}  // namespace pc
