#include "platform/vba/Faults.h"

#include <map>
#include <utility>

#include "platform/vba/Error.h"

namespace vba::faults {

namespace {

struct Armed {
  std::string kind, member;
  Rule rule;
};

struct State {
  std::vector<Armed> armed;  // newest last; checked newest first
  bool recording = false;
  std::map<std::pair<std::string, std::string>, std::pair<int64_t, int64_t>> counts;  // gets+calls, sets
  std::vector<std::string> log;
};

State& state() {
  static State s;
  return s;
}

void Refresh() {
  auto& s = state();
  detail::active = s.recording || !s.armed.empty();
}

bool Matches(const Armed& a, const char* kind, const char* member, Access access) {
  if (a.kind != kind) return false;
  if (a.member != "*" && a.member != member) return false;
  return a.rule.access == Access::Any || a.rule.access == access;
}

}  // namespace

namespace detail {
bool active = false;

bool EnterSlow(const char* kind, const char* member, Access access) {
  auto& s = state();
  if (s.recording) {
    auto& c = s.counts[{kind, member}];
    (access == Access::Set ? c.second : c.first)++;
    std::string entry = std::string(kind) + "." + member;
    if (access == Access::Set) entry += "=";
    s.log.push_back(std::move(entry));
  }
  for (auto it = s.armed.rbegin(); it != s.armed.rend(); ++it) {
    if (!Matches(*it, kind, member, access)) continue;
    Rule& rule = it->rule;
    if (rule.skip > 0) {
      --rule.skip;
      return false;
    }
    Rule fired = rule;
    if (rule.times > 0 && --rule.times == 0) {
      s.armed.erase(std::next(it).base());
      Refresh();
    }
    if (fired.mode == Mode::Nothing) return true;
    std::string description = fired.description.empty()
                                  ? "Method '" + std::string(member) + "' of object '" + kind + "' failed"
                                  : fired.description;
    Raise(fired.number, std::move(description), kind);
  }
  return false;
}
}  // namespace detail

void Fail(const std::string& kind, const std::string& member, Rule rule) {
  if (rule.times == 0) return;
  state().armed.push_back({kind, member, std::move(rule)});
  Refresh();
}

void FailOnce(const std::string& kind, const std::string& member, Access access) {
  Rule rule;
  rule.times = 1;
  rule.access = access;
  Fail(kind, member, rule);
}

void ReturnNothing(const std::string& kind, const std::string& member, int times) {
  Rule rule;
  rule.times = times;
  rule.mode = Mode::Nothing;
  Fail(kind, member, rule);
}

void StartRecording() {
  state().recording = true;
  Refresh();
}

int64_t Calls(const std::string& kind, const std::string& member, Access access) {
  auto& s = state();
  auto it = s.counts.find({kind, member});
  if (it == s.counts.end()) return 0;
  switch (access) {
    case Access::Set: return it->second.second;
    case Access::Any: return it->second.first + it->second.second;
    default: return it->second.first;
  }
}

const std::vector<std::string>& Log() { return state().log; }

void Reset() {
  auto& s = state();
  s.armed.clear();
  s.recording = false;
  s.counts.clear();
  s.log.clear();
  Refresh();
}

}  // namespace vba::faults
