/*
 * Parses version text into a Version and orders two of them. parse_version cuts off build
 * metadata, splits the rest into core and pre-release, and returns nullopt as soon as a part
 * breaks the rules. The comparison looks at the core numbers first and turns to the pre-release
 * identifiers only when those tie.
 */
#include "host/update/version_order.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace velmora::update {
namespace {

bool is_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::uint64_t> parse_number(std::string_view text) {
  // Leading zeros are not allowed in version numbers.
  if (!is_digits(text) || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number that does not fit 64 bits, such as 99999999999999999999, is reported as an error here
  // and refused instead of wrapping.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Empty parts are kept, so "beta..1" gives "beta", "" and "1", which lets callers refuse the gap.
// The parts are views into the given text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool is_identifier(std::string_view part) {
  return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// Numeric identifiers sort below alphanumeric ones and among themselves by value.
std::strong_ordering compare_identifiers(std::string_view left, std::string_view right) {
  const bool left_numeric = is_digits(left);
  const bool right_numeric = is_digits(right);
  if (left_numeric && right_numeric) {
    // Comparing length before text needs no integer conversion, so long identifiers cannot
    // overflow: 2 sorts below 11 because it has fewer digits.
    if (left.size() != right.size()) return left.size() <=> right.size();
    return left.compare(right) <=> 0;
  }
  if (left_numeric != right_numeric) return left_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return left.compare(right) <=> 0;
}

}  // namespace

std::strong_ordering Version::operator<=>(const Version& other) const {
  if (auto order = std::tie(major, minor, patch) <=> std::tie(other.major, other.minor, other.patch); order != 0) {
    return order;
  }
  // A release sorts above its pre-releases.
  if (pre_release.empty() || other.pre_release.empty()) return other.pre_release.size() <=> pre_release.size();
  const size_t common = std::min(pre_release.size(), other.pre_release.size());
  for (size_t i = 0; i < common; ++i) {
    if (auto order = compare_identifiers(pre_release[i], other.pre_release[i]); order != 0) return order;
  }
  // With all shared identifiers equal, the longer list is greater: alpha sorts below alpha.1.
  return pre_release.size() <=> other.pre_release.size();
}

std::optional<Version> parse_version(std::string_view text) {
  // This must come before the search for a dash, since build metadata may itself contain one.
  text = text.substr(0, text.find('+'));
  const size_t dash = text.find('-');
  const auto core = split(text.substr(0, dash), '.');
  if (core.size() != 3) return std::nullopt;
  Version version;
  std::uint64_t* fields[] = {&version.major, &version.minor, &version.patch};
  for (size_t i = 0; i < core.size(); ++i) {
    const auto number = parse_number(core[i]);
    if (!number) return std::nullopt;
    *fields[i] = *number;
  }
  // A trailing dash, as in "0.2.56-", does not return here; it yields one empty identifier, which
  // is refused below.
  if (dash == std::string_view::npos) return version;
  for (const auto part : split(text.substr(dash + 1), '.')) {
    if (!is_identifier(part)) return std::nullopt;
    version.pre_release.emplace_back(part);
  }
  return version;
}

}  // namespace velmora::update
