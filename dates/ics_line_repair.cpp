#include "dates/ics_line_repair.h"

#include <algorithm>
#include <vector>

#include "dates/ics_text.h"
#include "dates/libical_support.h"

namespace tarvin {
namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(separator, from);
    pieces.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return pieces;
    from = at + 1;
  }
}

std::string Joined(const std::vector<std::string>& pieces, char separator) {
  std::string text;
  for (const std::string& piece : pieces) {
    if (!text.empty()) text += separator;
    text += piece;
  }
  return text;
}

// The line with the rule `parts` as its value.
IcsPropertyLine WithRule(const IcsPropertyLine& line, const std::vector<std::string>& parts) {
  IcsPropertyLine mended = line;
  mended.Text = line.Text.substr(0, line.Text.size() - LineValue(line.Text).size()) + Joined(parts, ';');
  return mended;
}

// Whether the rule reads with `part` added to the parts kept so far.
bool ReadsWith(const IcsPropertyLine& line, std::vector<std::string> kept, const std::string& part) {
  kept.push_back(part);
  return LineReadsAlone(WithRule(line, kept));
}

// The rule part by part from FREQ on: each part that reads beside those kept is kept; of a list
// that does not, the values that do; the rest is named in the note.
std::optional<IcsLineRepair> RepairRule(const IcsPropertyLine& line) {
  std::vector<std::string> parts = Split(LineValue(line.Text), ';');
  const auto frequency =
      std::find_if(parts.begin(), parts.end(), [](const std::string& part) { return part.starts_with("FREQ="); });
  if (frequency == parts.end()) return std::nullopt;
  std::vector<std::string> kept = {*frequency};
  parts.erase(frequency);
  if (!LineReadsAlone(WithRule(line, kept))) return std::nullopt;
  std::vector<std::string> dropped;
  for (const std::string& part : parts) {
    if (ReadsWith(line, kept, part)) {
      kept.push_back(part);
      continue;
    }
    const std::size_t equals = part.find('=');
    std::vector<std::string> values;
    std::vector<std::string> badValues;
    if (equals != std::string::npos && part.find(',') != std::string::npos) {
      for (const std::string& value : Split(std::string_view(part).substr(equals + 1), ',')) {
        (ReadsWith(line, kept, part.substr(0, equals + 1) + value) ? values : badValues).push_back(value);
      }
    }
    if (!values.empty() && ReadsWith(line, kept, part.substr(0, equals + 1) + Joined(values, ','))) {
      kept.push_back(part.substr(0, equals + 1) + Joined(values, ','));
      for (const std::string& value : badValues) dropped.push_back(part.substr(0, equals + 1) + value);
    } else {
      dropped.push_back(part);
    }
  }
  // A rule whose every day part is lost would fall on other days than meant: it is not mended.
  const auto dayParts = [](const std::vector<std::string>& list) {
    return std::count_if(list.begin(), list.end(), [](const std::string& part) { return part.starts_with("BY"); });
  };
  if (dayParts(parts) > 0 && dayParts(kept) == 0) return std::nullopt;
  std::string note = "не прочитано и пропущено: ";
  for (std::size_t i = 0; i < dropped.size(); ++i) note += (i == 0 ? "«" : ", «") + ShortText(dropped[i], 40) + "»";
  return IcsLineRepair{WithRule(line, kept), note + " — остальное правило учтено"};
}

// An RDATE;VALUE=PERIOD whose values are plain dates or times, read as what they are.
std::optional<IcsLineRepair> RepairPeriodDates(const IcsPropertyLine& line) {
  const std::string_view value = LineValue(line.Text);
  const std::string head = line.Text.substr(0, line.Text.size() - value.size());
  const std::size_t period = head.find(";VALUE=PERIOD");
  if (period == std::string::npos || value.find('/') != std::string_view::npos) return std::nullopt;
  const bool dates = value.find('T') == std::string_view::npos;
  IcsPropertyLine mended = line;
  mended.Text = head.substr(0, period) + (dates ? ";VALUE=DATE" : "") + head.substr(period + 13) + std::string(value);
  if (!LineReadsAlone(mended)) return std::nullopt;
  return IcsLineRepair{mended,
                       std::string("значения без конца периода прочитаны как ") + (dates ? "даты" : "моменты времени")};
}

}  // namespace

std::optional<IcsLineRepair> RepairRecurrenceLine(const IcsPropertyLine& line) {
  if (line.Name == "RRULE" || line.Name == "EXRULE") return RepairRule(line);
  if (line.Name == "RDATE") return RepairPeriodDates(line);
  return std::nullopt;
}

}  // namespace tarvin
