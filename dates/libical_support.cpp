/*
 * Feeds a block's lines from memory to libical's parser and reads back what it built. ParseBlock
 * parses one block, ParseProblemOf names the first property libical could not read, and
 * LineReadsAlone runs both on a single line wrapped in a VEVENT.
 */
#include "dates/libical_support.h"

#include <cstdlib>
#include <cstring>

#include "dates/ics_blocks.h"
#include "dates/ics_errors.h"

namespace tarvin {
namespace {

// icalparser_parse asks for text in pieces of its own size, as fgets would give them.
struct BlockFeed {
  const IcsBlock* Block;
  std::size_t Line = 0;
  std::size_t Offset = 0;
};

// Gives at most size - 1 characters and a '\0'. A longer line goes out over several calls, resumed
// at Offset, and its '\n' ends the call that reaches its end. With size 4 and the text ABCDEF the
// calls give ABC, then DEF, then a lone newline.
char* FeedLine(char* out, std::size_t size, void* data) {
  auto* feed = static_cast<BlockFeed*>(data);
  if (feed->Line >= feed->Block->Lines.size() || size < 2) return nullptr;
  const std::string& text = feed->Block->Lines[feed->Line].Text;
  std::size_t taken = 0;
  while (taken + 1 < size) {
    if (feed->Offset < text.size()) {
      out[taken++] = text[feed->Offset++];
      continue;
    }
    out[taken++] = '\n';
    ++feed->Line;
    feed->Offset = 0;
    break;
  }
  out[taken] = '\0';
  return out;
}

}  // namespace

void PrepareLibical() { icalerror_set_errors_are_fatal(0); }

ComponentPtr ParseBlock(const IcsBlock& block) {
  struct ParserFree {
    void operator()(icalparser* parser) const { icalparser_free(parser); }
  };
  const std::unique_ptr<icalparser, ParserFree> parser(icalparser_new());
  if (!parser) return nullptr;
  BlockFeed feed{&block};
  icalparser_set_gen_data(parser.get(), &feed);
  icalerror_clear_errno();
  // The feed on the stack outlives every read, since the parser holding its address is freed when
  // this function returns.
  ComponentPtr component(icalparser_parse(parser.get(), FeedLine));
  // Whatever a broken block left half-built in the parser is freed with it.
  if (component && icalcomponent_isa(component.get()) == ICAL_XROOT_COMPONENT) return nullptr;
  return component;
}

std::string TzidOf(icalproperty* property) {
  icalparameter* parameter = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
  const char* tzid = parameter ? icalparameter_get_tzid(parameter) : nullptr;
  return tzid ? tzid : "";
}

std::string ParseProblemOf(icalcomponent* component, const IcsBlock& block) {
  // Only the first X-LIC-ERROR of a component is read. Where a property name occurs on several
  // lines, the first of them in the block is the one named.
  if (icalproperty* error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY)) {
    // libical's text says "... in RRULE property. ..." when it knows the property.
    const char* text = icalproperty_get_xlicerror(error);
    const std::string message = text ? text : "";
    for (const IcsPropertyLine& line : block.Lines) {
      if (line.Name == "BEGIN" || line.Name == "END") continue;
      if (message.find(" " + line.Name + " property") != std::string::npos) {
        return std::string(NotParsedText) + " " + line.Name + " " + LineNote(line.Number);
      }
    }
    return "libical не разобрал одно из свойств";
  }
  // With no error on the component itself, its children are searched depth first and the first
  // problem found is returned.
  for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
       child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    if (std::string problem = ParseProblemOf(child, block); !problem.empty()) return problem;
  }
  return "";
}

bool LineReadsAlone(const IcsPropertyLine& line) {
  IcsBlock alone;
  alone.Lines = {{"BEGIN", "BEGIN:VEVENT", line.Number}, line, {"END", "END:VEVENT", line.Number}};
  const ComponentPtr component = ParseBlock(alone);
  return component && ParseProblemOf(component.get(), alone).empty();
}

RecurrenceRule::RecurrenceRule(const std::string& text) : Rule() {
  // A rule is invalid when it has no FREQ as well as when its parse set an error.
  icalerror_clear_errno();
  Rule = icalrecurrencetype_from_string(text.c_str());
  Valid = Rule.freq != ICAL_NO_RECURRENCE && icalerrno == ICAL_NO_ERROR;
}

RecurrenceRule::~RecurrenceRule() {
  // The rule owns its RSCALE name once read from text.
  std::free(Rule.rscale);
}

}  // namespace tarvin
